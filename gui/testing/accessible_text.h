#pragma once

#include <QAccessible>
#include <QString>
#include <QWidget>

namespace gui::testing {

// What a screen reader reads of a control: its name, and the description read after it. Empty
// for a widget without an accessible interface.
inline QString accessibleName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}
inline QString accessibleDescription(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Description) : QString();
}

}  // namespace gui::testing
