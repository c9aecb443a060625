#pragma once

#include <QColor>
#include <QWidget>
#include <optional>
#include <vector>

// The shapes the lattice is drawn with.
namespace harmoval {

// A lattice node: an ellipse filled with its pitch class's colour, with a black outline whose
// width shows whether it is selected.
//
// From the keyboard: the node that has the focus shows a dotted frame; Enter, Return or Space
// press it as the left mouse button does, and the arrow keys ask for a neighbouring node. To a
// screen reader it is a button whose press action is that same press.
class NodeShape : public QWidget {
    Q_OBJECT
  public:
    NodeShape(QColor brush, QWidget* parent);

    int penWidth() const { return penWidth_; }
    void setPenWidth(int width);
    QColor brushColour() const { return brush_; }
    // What Enter, Space and a screen reader's press do: a left-button press.
    void press();

  signals:
    // Any mouse button pressed on the node.
    void pressed(Qt::MouseButton button);
    // The context-menu request of a right-button press, delivered right after pressed().
    void contextMenuRequested();
    // An arrow key on the focused node: one slot left (-1) or right (1), one row down (-1) or up
    // (1).
    void stepRequested(int slotSteps, int rows);
    // The left button, held since a press on the node, moved pixelsUp pixels up (negative: down)
    // since the last report; fine while Shift is held.
    void dragged(int pixelsUp, bool fine);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QColor brush_;
    int penWidth_ = 1;
    // Where on the screen the drag was last reported, while the left button is held; on the
    // screen because the node itself moves as it is tuned.
    std::optional<qreal> dragScreenY_;
};

// A rail: a filled rectangle with a one-pixel outline, along which a node moves.
class RailShape : public QWidget {
    Q_OBJECT
  public:
    RailShape(QColor fill, QColor outline, QWidget* parent);

    QColor fillColour() const { return fill_; }
    QColor outlineColour() const { return outline_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor fill_;
    QColor outline_;
};

// The red dotted reference lines, laid over the nodes and rails. It takes no mouse events, so
// presses and tooltips reach the shapes below it. Its geometry spans the lines; each line is a
// row in its own coordinates.
class ReferenceLines : public QWidget {
    Q_OBJECT
  public:
    ReferenceLines(std::vector<int> rows, QWidget* parent);

    // Paintings so far; every repaint draws the lines again.
    int paintCount() const { return paintCount_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<int> rows_;
    int paintCount_ = 0;
};

}  // namespace harmoval
