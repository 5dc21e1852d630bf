#pragma once

// Window tests reach a page's controls as the user finds them, by name: every control's object
// name is its member name (punoti, xp_, Button3, ...), and the controls stay the pages' own.

#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>

namespace testsupport {

// The one control of type T named name under root (a window, a page or a dialog). A control
// that is missing or named twice is a fault of the window or of the test: the test program stops
// with a message that names it.
// Example: Control<QLineEdit>(form, "xp_")->setText("1000.5").
template <typename T>
T* Control(const QObject* root, const char* name) {
    const QList<T*> found = root->findChildren<T*>(QString::fromLatin1(name));
    if (found.size() != 1) {
        qFatal("%d controls named %s of type %s under %s, not one", static_cast<int>(found.size()),
               name, T::staticMetaObject.className(), qPrintable(root->objectName()));
    }
    return found.front();
}

}  // namespace testsupport
