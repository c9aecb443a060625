#include "gui/look.h"

#include <qdrawutil.h>

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRegion>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <functional>
#include <utility>

namespace gui::style {
namespace {

// An icon that is made when it is first drawn, measured or asked about.
class IconOnFirstUse final : public QIconEngine {
  public:
    explicit IconOnFirstUse(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    bool isNull() override { return icon().isNull(); }
    QIconEngine* clone() const override { return new IconOnFirstUse(*this); }

  private:
    const QIcon& icon() {
        if (make_) {
            icon_ = make_();
            make_ = nullptr;
        }
        return icon_;
    }

    std::function<QIcon()> make_;
    QIcon icon_;
};

// Fusion draws a group box's frame below its caption, 18 px under the box's top at the windows'
// text size, through the controls laid out at 16 px. This style draws the classic box instead.
class ClassicGroupBoxStyle final : public QProxyStyle {
  public:
    ClassicGroupBoxStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    // Every menu bar asks for the icon of its overflow button, which a window as wide as its
    // menus never shows, and finding it loads the desktop's icon theme and scans Qt's icon
    // plugins; the window's first paint need not wait for that.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (icon != SP_ToolBarHorizontalExtensionButton || option)
            return QProxyStyle::standardIcon(icon, option, widget);
        const QPointer<const ClassicGroupBoxStyle> style(this);
        const QPointer<const QWidget> asking(widget);
        auto make = [icon, style, asking] {
            if (!style)  // the application has another style by now
                return QApplication::style()->standardIcon(icon, nullptr, asking);
            return style->QProxyStyle::standardIcon(icon, nullptr, asking);
        };
        return QIcon(new IconOnFirstUse(make));
    }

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
