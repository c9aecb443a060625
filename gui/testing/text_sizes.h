#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>

namespace gui::testing {

// Every text a widget draws, as the screen shows it: the widget rendered into a device that
// draws nothing and writes down, for each piece of text, its font's pixel size multiplied by the
// painter's scale at that moment (what a scaled view puts on the screen).
class TextSizes final : public QPaintDevice {
  public:
    struct Text {
        QString text;
        double pixels = 0;
    };

    // Renders widget with its children (as it paints now) and records its texts.
    explicit TextSizes(QWidget& widget) : engine_(*this) {
        QPainter painter(this);
        widget.render(&painter, QPoint(), QRegion(),
                      QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }

    const std::vector<Text>& texts() const { return texts_; }
    // The smallest text drawn (blank texts left out); infinity when none was.
    Text smallest() const {
        Text found{QString(), std::numeric_limits<double>::infinity()};
        for (const Text& text : texts_) {
            if (!text.text.trimmed().isEmpty() && text.pixels < found.pixels)
                found = text;
        }
        return found;
    }

    QPaintEngine* paintEngine() const override { return &engine_; }

  protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
            case PdmHeight:
                return 10000;
            case PdmWidthMM:
            case PdmHeightMM:
                return 2646;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return std::numeric_limits<int>::max();
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

  private:
    class Engine final : public QPaintEngine {
      public:
        explicit Engine(TextSizes& owner) : QPaintEngine(AllFeatures), owner_(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override {
            if (state.state() & DirtyTransform)
                transform_ = state.transform();
        }
        // Everything but text is left undrawn (and never falls back on another primitive).
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&,
                       Qt::ImageConversionFlags) override {}
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        void drawRects(const QRectF*, int) override {}
        void drawRects(const QRect*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawLines(const QLine*, int) override {}
        void drawEllipse(const QRectF&) override {}
        void drawEllipse(const QRect&) override {}
        void drawPoints(const QPointF*, int) override {}
        void drawPoints(const QPoint*, int) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override {
            const QFont font = item.font();
            const double size =
                font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
            // The scale along the text's height, whatever the rotation.
            const double scale = std::hypot(transform_.m21(), transform_.m22());
            owner_.texts_.push_back({item.text(), size * scale});
        }
        Type type() const override { return User; }

      private:
        TextSizes& owner_;
        QTransform transform_;
    };

    mutable Engine engine_;
    std::vector<Text> texts_;
};

}  // namespace gui::testing
