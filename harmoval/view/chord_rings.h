#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>
#include <vector>

namespace harmoval {

// The rings that mark the nodes of the chord now sounding, laid over the lattice. It takes no
// mouse events, so presses and tooltips reach the nodes below it, and with no ring it paints
// nothing at all: the window looks exactly as without it.
class ChordRings : public QWidget {
    Q_OBJECT
  public:
    // A colour that no pitch class's node and no preset uses.
    static const QColor kRingColour;
    // How far the ring lies outside the node's ellipse, in pixels.
    static constexpr int kRingGap = 3;

    explicit ChordRings(QWidget* parent);

    // Rings around these node rectangles (in the parent's coordinates); an empty list removes them.
    void setRings(std::vector<QRect> nodeRects);
    const std::vector<QRect>& rings() const { return nodeRects_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<QRect> nodeRects_;
};

}  // namespace harmoval
