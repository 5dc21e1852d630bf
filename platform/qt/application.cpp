/*
 * Keeps one process-wide title, which ApplicationTitle reads back with the application's name as
 * the fallback. It also installs Qt's own Italian catalogue on a QCoreApplication.
 */
#include "platform/qt/application.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform::qt {
namespace {

// A function-local static is built on its first call, so the title exists before any caller sets
// or reads it.
QString& StoredTitle() {
    static QString title;
    return title;
}

}  // namespace

void SetApplicationTitle(const QString& title) {
    StoredTitle() = title;
}

QString ApplicationTitle() {
    // An empty stored title falls back to the application's name, and so does one explicitly set
    // to empty.
    return StoredTitle().isEmpty() ? QCoreApplication::applicationName() : StoredTitle();
}

bool InstallItalianTranslations(QCoreApplication& app) {
    // The application is the parent and owns the translator. On failure it is deleted here, so a
    // translator that was never installed does not linger until the application ends.
    auto* translator = new QTranslator(&app);
    // Searches Qt's translations folder for the catalogue named from the prefix "qt", the
    // separator "_" and the Italian locale.
    if (!translator->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qt"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

}  // namespace platform::qt
