/*
 * Tests the Qt side of the user interface. FileDialog turns a filter of "label | pattern" entries
 * joined by '|' into Qt's ";;" form, and picks the extension that a typed name receives.
 * WithAccessKeys places one '&' access key in each button caption. ScriptedUserInterface answers
 * file dialogs, questions and text prompts from queues filled beforehand, and records every item
 * it shows in History. RunHandler runs a callable, shows any UserMessage or platform error it
 * throws through that interface, and returns false in that case.
 */
#include "platform/qt/user_interface.h"

#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/qt/handler.h"

#include <gtest/gtest.h>

namespace platform::qt {
namespace {

TEST(FileDialog, TranslatesTheFilterIntoQtsForm) {
    FileDialog d;
    // Each "label | pattern" entry keeps only its label, and the labels are joined with ";;", so
    // the patterns after each '|' are dropped.
    d.filter = QStringLiteral("Libretto SDR (*.sdr) | *.sdr|Libretto Pregeo (*.dat) | *.dat");
    EXPECT_EQ(d.QtFilter(), QStringLiteral("Libretto SDR (*.sdr);;Libretto Pregeo (*.dat)"));
    // A label without a parenthesised pattern gets one built from its pattern, so "File di testo |
    // *.txt" becomes "File di testo (*.txt)".
    d.filter = QStringLiteral("File di testo | *.txt");
    EXPECT_EQ(d.QtFilter(), QStringLiteral("File di testo (*.txt)"));
    // Suffix drops the leading "*." of defaultExt, leaving "not".
    d.defaultExt = QStringLiteral("*.not");
    EXPECT_EQ(d.Suffix(), QStringLiteral("not"));
}

// Every button of a question gets a letter of its own, a word's first where it is free.
TEST(WithAccessKeys, GivesEachCaptionALetterOfItsOwn) {
    // Each row pairs the captions with the captions as keyed. In "nothing left", the first "ab"
    // takes 'a' and "ba" takes 'b', so the third "ab" has no free letter and stays without a key.
    const struct {
        const char* name;
        QStringList captions;
        QStringList keyed;
    } rows[] = {
        {"first letters",
         {QStringLiteral("Salva"), QStringLiteral("Non salvare"), QStringLiteral("Annulla")},
         {QStringLiteral("&Salva"), QStringLiteral("&Non salvare"), QStringLiteral("&Annulla")}},
        {"a taken first letter moves on",
         {QStringLiteral("Aggiungi la costante"), QStringLiteral("Lascia cos\u00ec"),
          QStringLiteral("Annulla")},
         {QStringLiteral("&Aggiungi la costante"), QStringLiteral("&Lascia cos\u00ec"),
          QStringLiteral("A&nnulla")}},
        {"a later word's first letter before an inner one",
         {QStringLiteral("Salva"), QStringLiteral("Salva cos\u00ec")},
         {QStringLiteral("&Salva"), QStringLiteral("Salva &cos\u00ec")}},
        {"a key given is kept and not taken again",
         {QStringLiteral("Ricalcola"), QStringLiteral("&Ripeti")},
         {QStringLiteral("R&icalcola"), QStringLiteral("&Ripeti")}},
        {"no free letter",
         {QStringLiteral("Ok"), QStringLiteral("ko")},
         {QStringLiteral("&Ok"), QStringLiteral("&ko")}},
        {"nothing left",
         {QStringLiteral("ab"), QStringLiteral("ba"), QStringLiteral("ab")},
         {QStringLiteral("&ab"), QStringLiteral("&ba"), QStringLiteral("ab")}},
    };
    for (const auto& row : rows) {
        // The row's name marks which case failed.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WithAccessKeys(row.captions), row.keyed);
    }
}

TEST(ScriptedUserInterface, AnswersDialogsFromItsQueue) {
    ScriptedUserInterface ui;
    FileDialog d;
    d.defaultExt = QStringLiteral("*.not");
    d.title = QStringLiteral("Carica un File di punti noti");
    // One file and one cancel are queued, and three Execute calls follow: the file, the queued
    // cancel, and a call on an empty queue.
    ui.QueueFile(QStringLiteral("/tmp/a"));
    ui.QueueCancel();
    EXPECT_TRUE(ui.Execute(d));
    // "/tmp/a" has no extension, so the suffix of defaultExt is appended.
    EXPECT_EQ(d.fileName, QStringLiteral("/tmp/a.not"));
    EXPECT_FALSE(ui.Execute(d));
    EXPECT_FALSE(ui.Execute(d));  // nothing queued: cancelled
    // History keeps every dialog shown, cancelled ones included, in the order shown.
    ASSERT_EQ(ui.History().size(), 3u);
    EXPECT_EQ(ui.History()[0].title, QStringLiteral("Carica un File di punti noti"));
}

// A name typed without extension gets the extension of the entry chosen when that entry names
// one; an entry of several patterns, or none, leaves the default extension.
TEST(FileDialog, ANameWithoutExtensionTakesTheChosenEntrys) {
    FileDialog d;
    d.defaultExt = QStringLiteral("*.asp");
    d.filter = QStringLiteral(
        "Coordinate (*.asp) | *.asp|CSV (*.csv) | *.csv|Libretti | *.sdr;*.gsi|Tutti | *|DXF | "
        "*.DXF");
    // Entries 2 and 3 list several patterns or only '*', and 5 and -1 are out of range, so each
    // falls back to "asp" from defaultExt; entry 4 keeps its pattern's case, "DXF".
    const struct {
        int entry;
        const char* suffix;
    } rows[] = {{0, "asp"}, {1, "csv"}, {2, "asp"}, {3, "asp"},
                {4, "DXF"}, {5, "asp"}, {-1, "asp"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.entry);
        EXPECT_EQ(d.SuffixOf(row.entry), QString::fromLatin1(row.suffix));
    }

    ScriptedUserInterface ui;
    // The second argument chooses filter entry 1, the CSV one.
    ui.QueueFile(QStringLiteral("/tmp/punti"), 1);
    ui.QueueFile(QStringLiteral("/tmp/punti.dxf"), 1);
    // No entry is given here, so the entry chosen by the previous Execute stays in filterIndex.
    ui.QueueFile(QStringLiteral("/tmp/altri"));
    EXPECT_TRUE(ui.Execute(d));
    EXPECT_EQ(d.fileName, QStringLiteral("/tmp/punti.csv"));
    EXPECT_EQ(d.filterIndex, 1);
    // An extension typed stays as typed, whatever the entry.
    EXPECT_TRUE(ui.Execute(d));
    // The typed ".dxf" is kept even though entry 1 names csv.
    EXPECT_EQ(d.fileName, QStringLiteral("/tmp/punti.dxf"));
    // No choice made: the entry shown, the last one chosen, stays chosen.
    EXPECT_TRUE(ui.Execute(d));
    EXPECT_EQ(d.fileName, QStringLiteral("/tmp/altri.csv"));
    EXPECT_EQ(d.filterIndex, 1);
}

TEST(ScriptedUserInterface, AnswersQuestionsByCaptionAndCancelsWithoutAnAnswer) {
    ScriptedUserInterface ui;
    const QStringList buttons = {QStringLiteral("Salva"), QStringLiteral("Non salvare"),
                                 QStringLiteral("Annulla")};
    // Answers are matched by caption, and Ask returns the index of the matching button.
    ui.QueueAnswer(QStringLiteral("Non salvare"));
    ui.QueueAnswer(QStringLiteral("Esci"));  // not offered: the question counts as cancelled
    EXPECT_EQ(ui.Ask({}, QStringLiteral("Salvare le modifiche?"), buttons, 0, 2), 1);
    // "Esci" is not among the buttons, so Ask returns 2, the value passed last, which is also
    // Annulla's index.
    EXPECT_EQ(ui.Ask({}, QStringLiteral("Salvare le modifiche?"), buttons, 0, 2), 2);
    // The queue is empty by now, so this call gets the same cancel index.
    EXPECT_EQ(ui.Ask({}, QStringLiteral("Salvare le modifiche?"), buttons, 0, 2), 2);
    ASSERT_EQ(ui.History().size(), 3U);
    EXPECT_EQ(ui.History()[0].kind, ScriptedUserInterface::Shown::Kind::Question);
    EXPECT_EQ(ui.History()[0].buttons, buttons);
    // Questions add nothing to Texts, which collects only the texts of messages and errors.
    EXPECT_TRUE(ui.Texts().isEmpty());
}

TEST(ScriptedUserInterface, AnswersTextQuestionsFromItsQueue) {
    ScriptedUserInterface ui;
    ui.QueueText(QStringLiteral("100"));
    EXPECT_EQ(ui.AskText({}, QStringLiteral("Nome della stazione:"), {}), QStringLiteral("100"));
    // With nothing queued, AskText gives no value, as a cancelled prompt would.
    EXPECT_EQ(ui.AskText({}, QStringLiteral("Nome della stazione:"), {}), std::nullopt);
    ASSERT_EQ(ui.History().size(), 2u);
    EXPECT_EQ(ui.History()[0].kind, ScriptedUserInterface::Shown::Kind::TextQuestion);
    EXPECT_EQ(ui.History()[0].text, QStringLiteral("Nome della stazione:"));
}

TEST(RunHandler, ShowsUserMessagesAndPlatformErrorsAndStops) {
    ScriptedUserInterface ui;
    int reached = 0;
    // A handler that returns normally gives true and shows nothing.
    EXPECT_TRUE(RunHandler(ui, [&] { ++reached; }));
    EXPECT_FALSE(RunHandler(ui, [&] {
        throw UserMessage("Inserisci i dati per il calcolo!!");
        // The throw leaves the lambda first, so this increment never runs and reached ends at 1.
        ++reached;
    }));
    // StrToFloat rejects "12,5" by throwing, and RunHandler shows that error.
    EXPECT_FALSE(RunHandler(ui, [&] { StrToFloat("12,5"); }));
    EXPECT_FALSE(RunHandler(
        ui, [&] { throw FileError(FileError::Kind::CannotOpen, "/x/citt\xc3\xa0.not"); }));
    EXPECT_FALSE(RunHandler(ui, [&] {
        throw UserMessage("Un lato \xe8 Maggiore", "Impossibile continuare",
                          UserMessage::Icon::Exclamation);
    }));
    EXPECT_EQ(reached, 1);
    // Four failing handlers give four shown items; the handler that succeeded adds none.
    ASSERT_EQ(ui.History().size(), 4u);
    EXPECT_EQ(ui.History()[0].kind, ScriptedUserInterface::Shown::Kind::Message);
    // The UserMessage is shown as a Message, while the platform error from StrToFloat is shown as
    // an Error.
    EXPECT_EQ(ui.History()[1].kind, ScriptedUserInterface::Shown::Kind::Error);
    EXPECT_EQ(ui.Texts(), (QStringList{QStringLiteral("Inserisci i dati per il calcolo!!"),
                                       QStringLiteral("'12,5' is not a valid floating point value"),
                                       QString::fromUtf8("Cannot open file /x/citt\xc3\xa0.not"),
                                       QString::fromUtf8("Un lato \xc3\xa8 Maggiore")}));
    // The title and icon passed to UserMessage reach the shown item.
    EXPECT_EQ(ui.History()[3].title, QStringLiteral("Impossibile continuare"));
    EXPECT_EQ(ui.History()[3].icon, UserMessage::Icon::Exclamation);
}

TEST(RunHandler, ShowsEveryFileErrorWithItsOwnTextAndThePathAsTheSystemNamesIt) {
    ScriptedUserInterface ui;
    const std::string path = "/x/citt\xc3\xa0.not";  // a UTF-8 file name
    EXPECT_FALSE(RunHandler(ui, [&] { throw LineTooLongError(3, path); }));
    EXPECT_FALSE(RunHandler(ui, [&] { throw FileError(FileError::Kind::ReadOnly, path); }));
    // 1u << 30 bytes appears in the text as 1024 MB.
    EXPECT_FALSE(RunHandler(ui, [&] { throw FileTooLargeError(1u << 30, path); }));
    EXPECT_EQ(ui.Texts(),
              (QStringList{
                  QString::fromUtf8("Riga 3 troppo lunga nel file /x/citt\xc3\xa0.not"),
                  QString::fromUtf8("Il file \xc3\xa8 di sola lettura: /x/citt\xc3\xa0.not"),
                  QString::fromUtf8("File troppo grande (oltre 1024 MB): /x/citt\xc3\xa0.not")}));
}

}  // namespace
}  // namespace platform::qt
