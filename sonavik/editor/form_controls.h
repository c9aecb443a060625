#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The kinds of control Sonavik's window is made of, as its boxes need them.
namespace sonavik::editor {

// A field for one number.
QLineEdit* makeNumberField(QWidget* parent, const QString& name, const QRect& geometry);

// A read-only memo on the button face, one line per entry (translated in the window's context),
// wrapping what is wider than it, with a scroll bar only for text taller than the memo.
QPlainTextEdit* makeMemo(QWidget* parent, const QString& name, const QStringList& lines,
                         const QRect& geometry, const QString& accessibleName);

// A group box that hides what lies under it, as an unfolded box covers the boxes below it.
QGroupBox* makeBox(QWidget* parent, const QString& name, const QString& caption,
                   const QRect& geometry);

// A picture, stretched to its place or drawn at its own size from the top left.
QLabel* makePicture(QWidget* parent, const QString& name, const QPixmap& pixmap,
                    const QRect& geometry, bool stretched);
// A picture drawn when it is first painted, for one that lies outside the folded-in boxes.
void makePicture(QWidget* parent, const QString& name, QPixmap (*draw)(), const QRect& geometry);

// The texts of the envelope's memo and of the frequency modulation's memo, in Danish.
const QStringList& envelopeMemoLines();
const QStringList& modulationMemoLines();

}  // namespace sonavik::editor
