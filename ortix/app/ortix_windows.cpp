/*
 * Applies the settings for the whole process and builds the three windows. SetUpApplication needs
 * the QApplication to exist and runs before CreateOrtixWindows, which hands both dialogs to the
 * main window.
 */
#include "ortix/app/ortix_windows.h"

#include "platform/qt/application.h"

#include <QApplication>
#include <QLocale>

#include <clocale>

namespace ortix {

void SetUpApplication() {
    // The C library is set to the C locale as well as Qt, so both print and read numbers with '.'
    // as the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
    QApplication::setApplicationName(QStringLiteral("ortix"));
    QGuiApplication::setDesktopFileName(QStringLiteral("ortix"));
    platform::qt::SetApplicationTitle(QString::fromLatin1(kApplicationTitle));
    if (auto* app = QCoreApplication::instance(); app != nullptr) {
        platform::qt::InstallItalianTranslations(*app);
    }
}

OrtixWindows CreateOrtixWindows(platform::qt::UserInterface* ui) {
    OrtixWindows w;
    w.Form1 = std::make_unique<TForm1>(ui);
    // Centred on the screen, owned here rather than by the main window.
    w.AboutBox = std::make_unique<TAboutBox>();
    w.OKRightDlg = std::make_unique<TOKRightDlg>();
    w.Form1->SetDialogs(w.AboutBox.get(), w.OKRightDlg.get());
    return w;
}

}  // namespace ortix
