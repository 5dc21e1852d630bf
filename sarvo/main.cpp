// Sarvo: solves a plane triangle from three of its elements.

#include "platform/qt/application.h"
#include "platform/qt/handler.h"
#include "sarvo/sarvo1.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("sarvo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("sarvo"));
    platform::qt::SetApplicationTitle(QStringLiteral("Sarvo"));
    platform::qt::InstallItalianTranslations(app);
    try {
        sarvo::Sarvo1 window;
        window.show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, platform::qt::ApplicationTitle(),
                              platform::qt::ErrorText(error));
        return 1;
    }
}
