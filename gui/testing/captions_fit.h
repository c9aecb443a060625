#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace gui::testing {

// The shown controls of window whose one-line caption does not fit the room its style gives it,
// by the metrics of the control's own font at the screen's scale: "Label2: 'text' needs 130 px
// of 120". Pictures, empty captions and captions that wrap are left out.
inline QStringList captionsThatDoNotFit(QWidget* window) {
    QStringList overflowing;
    const auto check = [&](QWidget* w, const QString& text, const QRect& room) {
        if (text.isEmpty() || text.contains(QLatin1Char('\n')))
            return;
        const QFontMetrics metrics(w->font(), w);
        const int needed = metrics.horizontalAdvance(text);
        if (needed > room.width() || metrics.height() > room.height() + 2) {
            overflowing << QStringLiteral("%1: '%2' needs %3 x %4 px of %5 x %6")
                               .arg(w->objectName(), text)
                               .arg(needed)
                               .arg(metrics.height())
                               .arg(room.width())
                               .arg(room.height());
        }
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->wordWrap() || label->textFormat() == Qt::RichText ||
                !label->pixmap().isNull())
                continue;
            check(label, label->text(), label->contentsRect());
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            check(button, button->text(),
                  button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button));
        } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            QStyleOptionButton option;
            option.initFrom(radio);
            option.text = radio->text();
            check(radio, radio->text(),
                  radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio));
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
            // The title runs along the top edge, inside the box's width.
            check(box, box->title(), QRect(0, 0, box->width() - 16, box->height()));
        }
    }
    return overflowing;
}

}  // namespace gui::testing
