/*
 * Runs a save once with default options. When it fails only because the target is read-only, it
 * asks the user and, on confirmation, repeats the save with replaceReadOnly set.
 */
#include "platform/qt/save_prompt.h"

#include "platform/errors.h"
#include "platform/qt/qtext.h"

namespace platform::qt {

QString ReadOnlyQuestion(const QString& path) {
    return QStringLiteral("Il file %1 \u00e8 di sola lettura. Sovrascriverlo?").arg(path);
}

bool SaveWithReadOnlyPrompt(UserInterface& ui, const std::function<void(SaveOptions)>& save) {
    // Filled only inside the catch, so the question names the path the writer reported.
    std::string refused;
    try {
        save(SaveOptions{});
        return true;
    } catch (const FileError& error) {
        if (error.FaultKind() != FileError::Kind::ReadOnly) {
            // Every other file fault is rethrown unchanged, before any question is asked.
            throw;
        }
        refused = error.Path();
    }
    const QStringList buttons{QString::fromLatin1(kOverwriteButton),
                              QString::fromLatin1(kKeepFileButton)};
    // Index 1, "Annulla", is both the default and the cancel button. Enter, Escape or closing the
    // box keeps the file; only index 0 overwrites it.
    if (ui.Ask(QString(), ReadOnlyQuestion(PathToQString(refused)), buttons, 1, 1) != 0) {
        return false;
    }
    SaveOptions options;
    options.replaceReadOnly = true;
    // Any error of this second attempt reaches the caller, including another refusal.
    save(options);
    return true;
}

}  // namespace platform::qt
