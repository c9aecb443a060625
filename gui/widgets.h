#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <string>

#include "gui/look.h"

class QLabel;
class QObject;
class QPushButton;
class QRadioButton;
class QTimer;
class QWidget;

// Small helpers with which both windows build their controls at the pixels they were laid out
// with. Every control is named (its objectName), so that tests find it by its given name.
namespace gui {

// Sets the colour of the widget's text (WindowText of its palette).
void setTextColour(QWidget* widget, const QColor& colour);

// Sets a label's caption and sizes the label to it, as captions that are centred or placed by
// their width expect.
void setCaption(QLabel* label, const QString& text);

// Sets the pixel size of the widget's font; family, weight and stretch stay.
void setFontPixels(QWidget* widget, int pixels);

// setFontPixels, and the label sized to its caption again.
void setCaptionPixels(QLabel* label, int pixels);

// A label named `name` with its caption, font and text colour, sized to its caption, with its
// top-left corner at `at` (in the parent's coordinates).
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, QPoint at,
                  const QFont& font, const QColor& colour = style::kWindowText);

// A push button named `name` with its caption at `geometry` (in the parent's coordinates).
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text,
                        const QRect& geometry);

// Lets Enter and Return press the focused push button of `window`, as Space does, the way a
// pupil expects a button to answer the keyboard. Covers the push buttons the window holds when
// it is called (call it once the window has made its controls).
void pressButtonsOnEnter(QWidget* window);

// A radio button named `name`, sized to its caption, with its top-left corner at `at`.
QRadioButton* makeRadioButton(QWidget* parent, const QString& name, const QString& text, QPoint at);

// The Left of a control `width` pixels wide centred on x: x - width / 2, where the halves of odd
// widths round half to even (x = 100, width 25: 88; width 27: 86).
int centredLeft(int x, int width);

// Gives a top-level window the palette the windows were laid out with (window and buttons in the
// button face, black text) and lets it fill its background with it.
void applyWindowPalette(QWidget* window);

// A timer named `name` with its interval in milliseconds, owned by parent. It is not started:
// "enabled" is isActive(), and the window starts it where it should run.
QTimer* makeTimer(QObject* parent, const QString& name, int intervalMs, bool singleShot = false);

// The most characters a field for one number keeps: room to spare for any number a pupil types
// or the window writes ("-1.23456789012345E+308" is 22), and a paste of more is cut there rather
// than kept whole.
inline constexpr int kNumberFieldMaxLength = 32;

// The user's decimal separator as the widget's locale has it (Danish: ","), for the number
// texts of the core.
std::string decimalSeparator(const QWidget& widget);

}  // namespace gui
