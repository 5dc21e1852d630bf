#pragma once

// A window's save over a read-only file: refused by the writer, it becomes a question, and the
// save is repeated over the file only when the user confirms.

#include "platform/qt/user_interface.h"
#include "platform/textfile.h"

#include <functional>

namespace platform::qt {

// The question and its two buttons, in order: overwrite, keep the file.
QString ReadOnlyQuestion(const QString& path);
inline constexpr const char* kOverwriteButton = "Sovrascrivi";
inline constexpr const char* kKeepFileButton = "Annulla";

// Runs save with the default options. When the writer refuses the file because it is read-only
// (FileError::Kind::ReadOnly), asks "Il file NOME è di sola lettura. Sovrascriverlo?" with
// "Sovrascrivi" / "Annulla"; "Sovrascrivi" runs save again with replaceReadOnly (the file is
// replaced and stays read-only). Returns true once saved, false when the user kept the file.
// Every other error goes to the caller as it came.
// Example: SaveWithReadOnlyPrompt(ui, [&](SaveOptions o) { WriteLines(path, lines, o); }).
bool SaveWithReadOnlyPrompt(UserInterface& ui, const std::function<void(SaveOptions)>& save);

}  // namespace platform::qt
