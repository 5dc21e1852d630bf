#pragma once

// The modal parts of a window: message boxes, the error box and the file dialogs.
//
// Windows reach them only through UserInterface, so a test installs a ScriptedUserInterface and
// never blocks on a modal dialog.

#include "platform/errors.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QDialog;
class QWidget;

namespace platform::qt {

// A shared file dialog as a window keeps it: each command sets extension, filter and title
// before it shows the dialog.
struct FileDialog {
    enum class Mode { Open, Save };

    Mode mode = Mode::Open;
    QString defaultExt;  // "*.not": a name typed without extension gets ".not"
    QString filter;      // "File di punti noti (*.not) | *.not", description and pattern pairs
    QString title;
    bool overwritePrompt = false;  // a save asks before it replaces a file
    QString fileName;              // the name chosen by the last confirmed Execute
    // The entry of the filter chosen, 0-based: shown chosen when the dialog opens, and the
    // user's choice after a confirmed Execute. The caller of a dialog of several entries reads
    // it when the entries differ in more than the extension (two kinds of CSV).
    int filterIndex = 0;

    // Qt's form of the filter: "File di punti noti (*.not)" entries joined by ";;".
    QString QtFilter() const;
    // The extension to add, without "*." ("not"), or empty.
    QString Suffix() const;
    // The extension a name typed without one gets once the user chose the entry: the entry's
    // own when its pattern is one "*.ext", else Suffix(). Example: entry 1 of
    // "PNG | *.png|SVG | *.svg" gives "svg".
    QString SuffixOf(int entry) const;
};

// The progress of one long operation, shown while it lives.
class ProgressReport {
  public:
    virtual ~ProgressReport() = default;
    // The fraction done, in [0, 1]; false when the user asked to cancel.
    virtual bool Update(double fraction) = 0;
};

class UserInterface {
  public:
    virtual ~UserInterface() = default;

    // A modal message with an OK button; an empty title means the application's title.
    virtual void ShowMessage(const QString& title, const QString& text, UserMessage::Icon icon) = 0;
    // The standard error box.
    virtual void ShowError(const QString& text) = 0;
    // A question with the given buttons (their captions, in order); returns the index of the
    // button chosen, or `cancel` when the box is closed or Escape is pressed. `defaultButton` is
    // the one Enter presses.
    // Example: Ask("", "Salvare le modifiche?", {"Salva", "Non salvare", "Annulla"}, 0, 2).
    virtual int Ask(const QString& title, const QString& text, const QStringList& buttons,
                    int defaultButton, int cancel) = 0;
    // A question answered by a line of text, `text` its initial content; nullopt when the user
    // cancels. Example: AskText("", "Nome della stazione:", "") = "100".
    virtual std::optional<QString> AskText(const QString& title, const QString& label,
                                           const QString& text) = 0;
    // Shows the dialog; true and dialog.fileName set when the user confirms a file.
    virtual bool Execute(FileDialog& dialog) = 0;
    // Shows a window's own dialog modally; returns its result code.
    virtual int ShowModal(QDialog& dialog) = 0;
    // Starts reporting the progress of a long operation under the label; a short one never
    // shows anything.
    virtual std::unique_ptr<ProgressReport> StartProgress(const QString& label) = 0;
};

// The captions with an access key each, as the real boxes show them: the first letter of a word
// that no earlier caption took, else the first such letter anywhere; a caption that has one
// ("&Salva") keeps it, and a caption left with no free letter stays as it was. Letters are
// compared without case.
// Example: {"Salva", "Non salvare", "Annulla"} gives {"&Salva", "&Non salvare", "&Annulla"};
// {"Aggiungi la costante", "Lascia cos\u00ec", "Annulla"} gives {"&Aggiungi la costante",
// "&Lascia cos\u00ec", "A&nnulla"}.
QStringList WithAccessKeys(const QStringList& captions);

// The real boxes and dialogs, modal over a parent window. A question's buttons get access keys
// (WithAccessKeys).
class QtUserInterface : public UserInterface {
  public:
    explicit QtUserInterface(QWidget* parent = nullptr) : parent_(parent) {}

    void ShowMessage(const QString& title, const QString& text, UserMessage::Icon icon) override;
    void ShowError(const QString& text) override;
    int Ask(const QString& title, const QString& text, const QStringList& buttons,
            int defaultButton, int cancel) override;
    std::optional<QString> AskText(const QString& title, const QString& label,
                                   const QString& text) override;
    bool Execute(FileDialog& dialog) override;
    int ShowModal(QDialog& dialog) override;
    // A progress dialog with a cancel button, shown once the operation has taken half a second.
    std::unique_ptr<ProgressReport> StartProgress(const QString& label) override;

  private:
    QWidget* parent_;
};

// For tests and batch rendering: answers file dialogs from a queue and records what was shown.
class ScriptedUserInterface : public UserInterface {
  public:
    struct Shown {
        enum class Kind { Message, Error, Question, TextQuestion, Dialog, Modal, Progress };
        Kind kind;
        QString title;
        QString text;  // message, error or question text (a text question's label); for a file
                       // dialog its filter
        UserMessage::Icon icon = UserMessage::Icon::Information;
        FileDialog dialog;    // the dialog as shown, for Kind::Dialog
        QStringList buttons;  // a question's buttons, for Kind::Question
    };

    // The next Execute confirms this path (an encoded file-system name), with the entry of the
    // filter shown chosen.
    void QueueFile(const QString& path) { answers_.push_back(FileAnswer{path, -1}); }
    // The next Execute confirms this path with the user's choice of the filter's entry
    // (0-based): a name without extension gets that entry's (FileDialog::SuffixOf).
    void QueueFile(const QString& path, int filterIndex) {
        answers_.push_back(FileAnswer{path, filterIndex});
    }
    // The next Execute is cancelled.
    void QueueCancel() { answers_.push_back(std::nullopt); }
    // The next Ask chooses the button with this caption; with none queued, Ask returns its
    // cancel index. A queued caption that the question does not offer fails the question
    // (it returns the cancel index), so a test notices a changed button.
    void QueueAnswer(const QString& button) { questionAnswers_.push_back(button); }
    // The next AskText returns this text; with none queued, AskText is cancelled.
    void QueueText(const QString& text) { textAnswers_.push_back(text); }
    // The next ShowModal runs `act` on the dialog instead of returning at once, as the user would
    // fill and close it, and returns what `act` returns (QDialog::Accepted or Rejected).
    void QueueModal(std::function<int(QDialog&)> act) { modalActs_.push_back(std::move(act)); }

    void ShowMessage(const QString& title, const QString& text, UserMessage::Icon icon) override;
    void ShowError(const QString& text) override;
    int Ask(const QString& title, const QString& text, const QStringList& buttons,
            int defaultButton, int cancel) override;
    std::optional<QString> AskText(const QString& title, const QString& label,
                                   const QString& text) override;
    // With no queued answer the dialog counts as cancelled.
    bool Execute(FileDialog& dialog) override;
    // Records the dialog's title and returns at once with QDialog::Accepted (or runs the act
    // queued with QueueModal); the dialog is not shown, so its state can be read afterwards.
    int ShowModal(QDialog& dialog) override;
    // Records the label; the operation is cancelled at its n-th update after CancelProgressAt(n).
    std::unique_ptr<ProgressReport> StartProgress(const QString& label) override;
    void CancelProgressAt(int update) { cancelAt_ = update; }
    // Updates received by the progress reports so far.
    int ProgressUpdates() const { return progressUpdates_; }

    const std::vector<Shown>& History() const { return shown_; }
    // Texts of the messages and errors shown so far, in order (questions are in History()).
    QStringList Texts() const;
    void Clear() { shown_.clear(); }

  private:
    struct FileAnswer {
        QString path;
        int filterIndex = -1;  // -1: the entry shown
    };
    std::deque<std::optional<FileAnswer>> answers_;
    std::deque<QString> questionAnswers_;
    std::deque<QString> textAnswers_;
    std::deque<std::function<int(QDialog&)>> modalActs_;
    std::vector<Shown> shown_;
    int cancelAt_ = 0;
    int progressUpdates_ = 0;
};

}  // namespace platform::qt
