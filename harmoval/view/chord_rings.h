#pragma once

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

namespace harmoval {

// The rings that mark the nodes of the chord now sounding, laid over the lattice. It takes no
// mouse events, so presses and tooltips reach the nodes below it, and with no ring it paints
// nothing at all: the window looks exactly as without it. A ring belongs to its node, not to a
// place: when the node moves (a retuning, the other arrangement) the ring moves with it.
class ChordRings : public QWidget {
    Q_OBJECT
  public:
    // A colour that no pitch class's node and no preset uses.
    static const QColor kRingColour;
    // How far the ring lies outside the node's ellipse, in pixels.
    static constexpr int kRingGap = 3;

    explicit ChordRings(QWidget* parent);

    // Rings around these nodes (siblings of the rings, in the same parent); an empty list removes
    // them.
    void setRings(const std::vector<QWidget*>& nodes);
    // The rectangles of the ringed nodes as they stand now, in the parent's coordinates.
    std::vector<QRect> rings() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Repaints where the rings were last drawn and where they stand now.
    void follow();

    std::vector<QPointer<QWidget>> nodes_;
    std::vector<QRect> drawn_;
};

}  // namespace harmoval
