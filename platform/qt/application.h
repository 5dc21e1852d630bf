#pragma once

// What both programs set up once their QApplication exists: the title of their message boxes,
// and Qt's own Italian texts for the dialogs Qt draws itself (file dialogs, message box buttons).

#include <QString>

class QCoreApplication;

namespace platform::qt {

// The title of message and error boxes shown without one of their own. The window titles are
// the windows' own: the application display name is left unset, because Qt would append it to
// every window title ("COMPENSAZIONE ... - Compensazione Planimetrica di Punto isolato").
// Example: SetApplicationTitle("Sarvo"); ApplicationTitle() == "Sarvo".
void SetApplicationTitle(const QString& title);
// The title set, or the application's name when none was set.
QString ApplicationTitle();

// Installs Qt's Italian translations (the "qt_it" catalogue of the Qt translations folder, from
// the Debian package qt6-translations-l10n) on the application, so "Cancel" reads "Annulla" and
// "Look in" "Cerca in". Returns false, changing nothing, when the catalogue is not installed.
bool InstallItalianTranslations(QCoreApplication& app);

}  // namespace platform::qt
