#include "gui/look.h"

#include <qdrawutil.h>

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QRegion>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>

namespace gui::style {
namespace {

// Fusion draws a group box's frame below its caption, 18 px under the box's top at the windows'
// text size, through the controls laid out at 16 px. This style draws the classic box instead.
class ClassicGroupBoxStyle final : public QProxyStyle {
  public:
    ClassicGroupBoxStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box || (box->features & QStyleOptionFrame::Flat))
            return rect;
        if (part == SC_GroupBoxLabel || part == SC_GroupBoxCheckBox) {
            if ((box->textAlignment & Qt::AlignHorizontal_Mask) != Qt::AlignRight &&
                (box->textAlignment & Qt::AlignHorizontal_Mask) != Qt::AlignHCenter &&
                rect.right() + kGroupBoxCaptionIndent < box->rect.right())
                rect.translate(kGroupBoxCaptionIndent, 0);
        } else if (part == SC_GroupBoxFrame && !box->text.isEmpty()) {
            // The etched line's two rows, dark over light, straddle the caption's middle.
            const QRect caption = subControlRect(control, option, SC_GroupBoxLabel, widget);
            rect.setTop(caption.top() + caption.height() / 2 - 2);
        }
        return rect;
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box || (box->features & QStyleOptionFrame::Flat)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        if (box->subControls & SC_GroupBoxFrame) {
            // The line stops short of the caption on both sides.
            QRegion open(box->rect);
            if (!box->text.isEmpty()) {
                open -= subControlRect(control, option, SC_GroupBoxLabel, widget)
                            .adjusted(-kGroupBoxCaptionGap, 0, kGroupBoxCaptionGap, 0);
            }
            if (box->subControls & SC_GroupBoxCheckBox)
                open -= subControlRect(control, option, SC_GroupBoxCheckBox, widget);
            painter->save();
            painter->setClipRegion(open, Qt::IntersectClip);
            qDrawShadeRect(painter, subControlRect(control, option, SC_GroupBoxFrame, widget),
                           box->palette, true, 1, 0);
            painter->restore();
        }
        QStyleOptionGroupBox rest(*box);
        rest.subControls &= ~SC_GroupBoxFrame;
        QProxyStyle::drawComplexControl(control, &rest, painter, widget);
    }
};

}  // namespace

QFont font(int pixelSize, bool bold) {
    QFont f(QString::fromLatin1(kFontFamily));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

void applyApplicationLook() {
    QApplication::setStyle(new ClassicGroupBoxStyle);
    QApplication::setFont(font(kDefaultPixels));
}

}  // namespace gui::style
