#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace gui::testing {

// The child of root (at any depth) of type T named `name`. A control that is missing or of
// another type ends the test run at once, naming the control: every later check on it would
// fail anyway, and a null pointer would crash the run without saying why.
template <typename T>
T* findOrFail(const QObject* root, const QString& name) {
    T* child = root->findChild<T*>(name);
    if (!child)
        qFatal("no control named %s", qPrintable(name));
    return child;
}

}  // namespace gui::testing
