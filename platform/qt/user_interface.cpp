/*
 * Implements the modal interface twice. QtUserInterface shows real Qt boxes and dialogs over a
 * parent window. ScriptedUserInterface records each request in a history and answers it from
 * queues a test fills beforehand. Both share the FileDialog helpers, which turn the pipe-separated
 * filter into Qt's form and pick the extension a name typed without one receives. Progress goes
 * through ProgressReport objects: a dialog that appears only after half a second, or a counter
 * kept by the scripted interface.
 */
#include "platform/qt/user_interface.h"

#include "platform/qt/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

namespace platform::qt {
namespace {

// An empty title means the application's title, as ShowMessage, Ask and AskText promise.
QString TitleOrApp(const QString& title) {
    return title.isEmpty() ? ApplicationTitle() : title;
}

}  // namespace

QString FileDialog::QtFilter() const {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Parts are read two at a time, description then pattern, and an unpaired trailing part is
    // dropped. Example: "PNG | *.png|SVG | *.svg" gives "PNG (*.png);;SVG (*.svg)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString pattern = parts[i + 1].trimmed();
        // A description that already contains "(pattern)" is kept as it is, so "File di punti noti
        // (*.not)" does not repeat its pattern.
        entries << (description.contains(QLatin1Char('(') + pattern + QLatin1Char(')'))
                        ? description
                        : description + QStringLiteral(" (") + pattern + QLatin1Char(')'));
    }
    return entries.join(QStringLiteral(";;"));
}

QString FileDialog::Suffix() const {
    // Strips one leading '*' and then one leading '.', so "*.not", ".not" and "not" all give
    // "not".
    QString ext = defaultExt.trimmed();
    if (ext.startsWith(QLatin1Char('*'))) {
        ext.remove(0, 1);
    }
    if (ext.startsWith(QLatin1Char('.'))) {
        ext.remove(0, 1);
    }
    return ext;
}

QString FileDialog::SuffixOf(int entry) const {
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Entry k's pattern is part 2k+1 of the filter. Entry 1 of "PNG | *.png|SVG | *.svg" is part
    // 3, "*.svg".
    const qsizetype at = 2 * static_cast<qsizetype>(entry) + 1;
    // A negative entry, such as -1 from indexOf of an unknown filter, or one past the last entry
    // falls back to Suffix().
    if (entry >= 0 && at < parts.size()) {
        const QString pattern = parts[at].trimmed();
        // Only a single plain "*.ext" qualifies. "*.csv;*.txt", "*.*", a pattern with a space, or
        // a bare "*." gives the default instead.
        if (pattern.startsWith(QStringLiteral("*.")) && pattern.size() > 2 &&
            !pattern.contains(QLatin1Char(' ')) && !pattern.contains(QLatin1Char(';')) &&
            !pattern.mid(2).contains(QLatin1Char('*'))) {
            return pattern.mid(2);
        }
    }
    return Suffix();
}

QStringList WithAccessKeys(const QStringList& captions) {
    QSet<QChar> used;
    // The letter after a single '&', or a null QChar.
    auto ownKey = [](const QString& caption) {
        for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
            if (caption[i] == QLatin1Char('&')) {
                if (caption[i + 1] != QLatin1Char('&')) {
                    return caption[i + 1].toLower();
                }
                ++i;
            }
        }
        return QChar();
    };
    // A first pass collects the keys captions already carry, so a generated key never takes one,
    // even when the caption holding it comes later in the list.
    for (const QString& caption : captions) {
        const QChar key = ownKey(caption);
        if (!key.isNull()) {
            used.insert(key);
        }
    }
    QStringList keyed;
    keyed.reserve(captions.size());
    for (const QString& caption : captions) {
        // A caption with its own key, or with any '&' at all (an escaped "&&" included), is passed
        // through untouched.
        if (!ownKey(caption).isNull() || caption.contains(QLatin1Char('&'))) {
            keyed << caption;
            continue;
        }
        auto free = [&](qsizetype i) {
            return caption[i].isLetterOrNumber() && !used.contains(caption[i].toLower());
        };
        qsizetype at = -1;
        // The first try looks for a free letter or digit that starts a word. For {"Aggiungi la
        // costante", "Lascia così", "Annulla"}, 'a' and 'l' are taken first, so "Annulla" has no
        // free word start and the second loop gives it 'n'.
        for (qsizetype i = 0; i < caption.size() && at < 0; ++i) {
            const bool wordStart = i == 0 || !caption[i - 1].isLetterOrNumber();
            if (wordStart && free(i)) {
                at = i;
            }
        }
        for (qsizetype i = 0; i < caption.size() && at < 0; ++i) {
            if (free(i)) {
                at = i;
            }
        }
        // With no free letter anywhere, the caption goes without a key rather than sharing one.
        if (at < 0) {
            keyed << caption;
            continue;
        }
        // Recorded lower-case, so later captions see 'S' and 's' as the same taken key.
        used.insert(caption[at].toLower());
        keyed << caption.left(at) + QLatin1Char('&') + caption.mid(at);
    }
    return keyed;
}

void QtUserInterface::ShowMessage(const QString& title, const QString& text,
                                  UserMessage::Icon icon) {
    QMessageBox box(parent_);
    box.setWindowTitle(TitleOrApp(title));
    box.setText(text);
    // Any icon other than Critical and Exclamation shows as Information.
    box.setIcon(icon == UserMessage::Icon::Critical      ? QMessageBox::Critical
                : icon == UserMessage::Icon::Exclamation ? QMessageBox::Warning
                                                         : QMessageBox::Information);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

void QtUserInterface::ShowError(const QString& text) {
    QMessageBox box(parent_);
    // Always the application's title; the error box takes no title of its own.
    box.setWindowTitle(ApplicationTitle());
    box.setIcon(QMessageBox::Critical);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

int QtUserInterface::Ask(const QString& title, const QString& text, const QStringList& buttons,
                         int defaultButton, int cancel) {
    QMessageBox box(parent_);
    box.setWindowTitle(TitleOrApp(title));
    box.setIcon(QMessageBox::Question);
    box.setText(text);
    std::vector<QAbstractButton*> added;
    const QStringList keyed = WithAccessKeys(buttons);
    for (qsizetype i = 0; i < keyed.size(); ++i) {
        // Only the cancel index gets RejectRole. Every button is stored in caption order, so the
        // index returned is the caption's position in the list.
        const auto role = i == cancel ? QMessageBox::RejectRole : QMessageBox::ActionRole;
        added.push_back(box.addButton(keyed[i], role));
    }
    // An index outside the buttons, such as -1, sets no default or escape button and leaves Qt's
    // own choice.
    if (defaultButton >= 0 && defaultButton < static_cast<int>(added.size())) {
        box.setDefaultButton(qobject_cast<QPushButton*>(added[static_cast<size_t>(defaultButton)]));
    }
    if (cancel >= 0 && cancel < static_cast<int>(added.size())) {
        box.setEscapeButton(added[static_cast<size_t>(cancel)]);
    }
    box.exec();
    const auto chosen = std::find(added.begin(), added.end(), box.clickedButton());
    // When the box closes without a click on one of the added buttons, clickedButton matches none
    // of them and the cancel index is returned.
    return chosen == added.end() ? cancel : static_cast<int>(chosen - added.begin());
}

std::optional<QString> QtUserInterface::AskText(const QString& title, const QString& label,
                                                const QString& text) {
    QInputDialog box(parent_);
    box.setWindowTitle(TitleOrApp(title));
    box.setLabelText(label);
    box.setTextValue(text);
    // Fixed captions, so the buttons read "OK" and "Annulla" whatever Qt translations are
    // installed.
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(QStringLiteral("Annulla"));
    if (box.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return box.textValue();
}

bool QtUserInterface::Execute(FileDialog& dialog) {
    QFileDialog box(parent_, dialog.title);
    // Splits the entries back out, so filterIndex can address them and indexOf can map the chosen
    // entry back to an index.
    const QStringList entries = dialog.QtFilter().split(QStringLiteral(";;"));
    box.setNameFilters(entries);
    // Entry 0 is Qt's first entry anyway, and an index past the entries is ignored.
    if (dialog.filterIndex > 0 && dialog.filterIndex < entries.size()) {
        box.selectNameFilter(entries[dialog.filterIndex]);
    }
    // Only an entry other than the first uses its own extension; entry 0 uses defaultExt.
    box.setDefaultSuffix(dialog.filterIndex > 0 ? dialog.SuffixOf(dialog.filterIndex)
                                                : dialog.Suffix());
    // Another entry chosen: a name typed without extension gets that entry's.
    QObject::connect(
        &box, &QFileDialog::filterSelected, &box, [&box, &dialog, &entries](const QString& chosen) {
            // An entry that indexOf does not find gives -1, so SuffixOf falls back to Suffix().
            box.setDefaultSuffix(dialog.SuffixOf(static_cast<int>(entries.indexOf(chosen))));
        });
    if (!dialog.fileName.isEmpty()) {
        box.selectFile(dialog.fileName);
    }
    if (dialog.mode == FileDialog::Mode::Open) {
        box.setAcceptMode(QFileDialog::AcceptOpen);
        box.setFileMode(QFileDialog::ExistingFile);
    } else {
        box.setAcceptMode(QFileDialog::AcceptSave);
        box.setFileMode(QFileDialog::AnyFile);
        if (!dialog.overwritePrompt) {
            box.setOption(QFileDialog::DontConfirmOverwrite);
        }
    }
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) {
        return false;
    }
    dialog.fileName = box.selectedFiles().constFirst();
    // An unknown selected filter gives -1 from indexOf, which max turns into 0.
    dialog.filterIndex = std::max(0, static_cast<int>(entries.indexOf(box.selectedNameFilter())));
    return true;
}

int QtUserInterface::ShowModal(QDialog& dialog) {
    return dialog.exec();
}

namespace {

// Creates its dialog only when needed. Updates in the first 500 ms return at once, so an operation
// that ends sooner never shows a dialog.
class DialogProgress : public ProgressReport {
  public:
    DialogProgress(QWidget* parent, QString label) : parent_(parent), label_(std::move(label)) {
        clock_.start();
    }

    bool Update(double fraction) override {
        if (dialog_ == nullptr) {
            if (clock_.elapsed() < 500) {
                return true;
            }
            // The range 0..1000 holds the fraction in thousandths: 0.4375 shows as 437.
            dialog_ = std::make_unique<QProgressDialog>(label_, QStringLiteral("Annulla"), 0, 1000,
                                                        parent_);
            dialog_->setWindowModality(Qt::WindowModal);
            // The half-second wait has already happened here, so the dialog shows with its first
            // value.
            dialog_->setMinimumDuration(0);
        }
        dialog_->setValue(static_cast<int>(std::clamp(fraction, 0.0, 1.0) * 1000));
        // Lets the dialog paint and receive a click on Annulla while the operation runs on this
        // thread.
        QCoreApplication::processEvents();
        return !dialog_->wasCanceled();
    }

  private:
    QWidget* parent_;
    QString label_;
    QElapsedTimer clock_;
    std::unique_ptr<QProgressDialog> dialog_;
};

// Counts updates in the scripted interface's counter, so the count goes on across reports. With
// cancelAt n > 0, the n-th update and every later one return false; with n = 3 the updates return
// true, true, false. A cancelAt of 0 never cancels.
class CountingProgress : public ProgressReport {
  public:
    CountingProgress(int& updates, int cancelAt) : updates_(updates), cancelAt_(cancelAt) {}
    bool Update(double) override {
        ++updates_;
        return cancelAt_ == 0 || updates_ < cancelAt_;
    }

  private:
    int& updates_;
    int cancelAt_;
};

}  // namespace

std::unique_ptr<ProgressReport> QtUserInterface::StartProgress(const QString& label) {
    return std::make_unique<DialogProgress>(parent_, label);
}

void ScriptedUserInterface::ShowMessage(const QString& title, const QString& text,
                                        UserMessage::Icon icon) {
    shown_.push_back({Shown::Kind::Message, title, text, icon, {}, {}});
}

void ScriptedUserInterface::ShowError(const QString& text) {
    shown_.push_back({Shown::Kind::Error, {}, text, UserMessage::Icon::Critical, {}, {}});
}

int ScriptedUserInterface::Ask(const QString& title, const QString& text,
                               const QStringList& buttons, int, int cancel) {
    shown_.push_back(
        {Shown::Kind::Question, title, text, UserMessage::Icon::Information, {}, buttons});
    if (questionAnswers_.empty()) {
        return cancel;
    }
    // Each question consumes one queued answer, whether or not it matches a button.
    const QString answer = questionAnswers_.front();
    questionAnswers_.pop_front();
    // Compared with the captions as passed, without access keys, so a test queues "Salva", not
    // "&Salva".
    const qsizetype index = buttons.indexOf(answer);
    return index < 0 ? cancel : static_cast<int>(index);
}

std::optional<QString> ScriptedUserInterface::AskText(const QString& title, const QString& label,
                                                      const QString&) {
    // The label is stored in the text field, and the initial text is ignored.
    shown_.push_back(
        {Shown::Kind::TextQuestion, title, label, UserMessage::Icon::Information, {}, {}});
    if (textAnswers_.empty()) {
        return std::nullopt;
    }
    QString answer = textAnswers_.front();
    textAnswers_.pop_front();
    return answer;
}

bool ScriptedUserInterface::Execute(FileDialog& dialog) {
    // The dialog is recorded as it stood before the answer changes its fileName and filterIndex.
    shown_.push_back({Shown::Kind::Dialog,
                      dialog.title,
                      dialog.filter,
                      UserMessage::Icon::Information,
                      dialog,
                      {}});
    // A queued cancel (nullopt) is consumed and an empty queue consumes nothing. Both leave the
    // dialog unchanged.
    if (answers_.empty() || !answers_.front().has_value()) {
        if (!answers_.empty()) {
            answers_.pop_front();
        }
        return false;
    }
    const FileAnswer answer = *answers_.front();
    answers_.pop_front();
    QString path = answer.path;
    // An index of -1 keeps the entry the dialog showed.
    if (answer.filterIndex >= 0) {
        dialog.filterIndex = answer.filterIndex;
    }
    const QString suffix =
        dialog.filterIndex > 0 ? dialog.SuffixOf(dialog.filterIndex) : dialog.Suffix();
    // As the real dialog does: a name typed without extension gets the default one, or the one
    // of the entry chosen.
    if (QFileInfo(path).suffix().isEmpty() && !suffix.isEmpty()) {
        // Example: with defaultExt "*.not", "/tmp/punti" becomes "/tmp/punti.not", while
        // "/tmp/punti.txt" is kept as it is.
        path += QLatin1Char('.') + suffix;
    }
    dialog.fileName = path;
    return true;
}

int ScriptedUserInterface::ShowModal(QDialog& dialog) {
    shown_.push_back(
        {Shown::Kind::Modal, dialog.windowTitle(), {}, UserMessage::Icon::Information, {}, {}});
    if (modalActs_.empty()) {
        return QDialog::Accepted;
    }
    // Moved out before the pop, so the callable outlives its removal from the queue.
    const std::function<int(QDialog&)> act = std::move(modalActs_.front());
    modalActs_.pop_front();
    return act(dialog);
}

std::unique_ptr<ProgressReport> ScriptedUserInterface::StartProgress(const QString& label) {
    shown_.push_back({Shown::Kind::Progress, label, {}, UserMessage::Icon::Information, {}, {}});
    // Each report shares progressUpdates_ but copies cancelAt_ as it is now, so a later
    // CancelProgressAt leaves reports already started unchanged.
    return std::make_unique<CountingProgress>(progressUpdates_, cancelAt_);
}

QStringList ScriptedUserInterface::Texts() const {
    QStringList texts;
    for (const Shown& s : shown_) {
        // Questions, text questions, file dialogs, modals and progress labels are left out.
        if (s.kind == Shown::Kind::Message || s.kind == Shown::Kind::Error) {
            texts << s.text;
        }
    }
    return texts;
}

}  // namespace platform::qt
