// Ortix: least-squares plane adjustment of an isolated point.
//
// ortix [FILE]: FILE (a known-points file, a field book or a coordinate list) opens as its menu
// command would open it.

#include "ortix/app/ortix_windows.h"
#include "platform/qt/application.h"
#include "platform/qt/handler.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    try {
        ortix::SetUpApplication();
        const ortix::OrtixWindows windows = ortix::CreateOrtixWindows();
        windows.Form1->RestoreLayout();
        windows.Form1->show();
        const QStringList arguments = QApplication::arguments();
        for (qsizetype i = 1; i < arguments.size(); ++i) {
            windows.Form1->OpenFile(arguments[i]);
        }
        return QApplication::exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, platform::qt::ApplicationTitle(),
                              platform::qt::ErrorText(error));
        return 1;
    }
}
