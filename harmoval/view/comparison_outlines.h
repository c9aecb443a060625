#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>
#include <optional>

#include "harmoval/model/presets.h"
#include "harmoval/model/tuning.h"
#include "platform/indexed_table.h"

namespace harmoval {

class ComparisonLegend;
class Lattice;

// The thirds and fifths of a second temperament, drawn beside the current tuning as dashed
// outlines of the nodes at the heights that temperament gives them. Each outline stands at the
// Left of the current node of its column and row, so it follows the arrangement switch; the roots
// stand at the same height in every temperament and have none.
//
// The widget lies under the nodes and over the rails, and takes no mouse events: presses and
// tooltips reach the nodes as before. With no temperament to compare, it paints nothing.
class ComparisonOutlines : public QWidget {
    Q_OBJECT
  public:
    // A colour and a dash that no node, rail, ring or line of the lattice uses.
    static const QColor kOutlineColour;
    static constexpr Qt::PenStyle kOutlineDash = Qt::DashLine;
    static constexpr int kOutlinePenWidth = 2;

    // Covers area of window (the lattice's nodes), stacked right under the lattice's nodes.
    ComparisonOutlines(const Lattice& lattice, QRect area, QWidget* window);

    // The temperament to draw, or none.
    void setCompared(std::optional<Preset> preset);
    std::optional<Preset> compared() const { return compared_; }
    // The compared temperament's tuning (its interval sizes); meaningful while one is compared.
    const TuningState& comparedTuning() const { return tuning_; }

    // The outline of a column's third or fifth (kThirdRow, kFifthRow), in the window's
    // coordinates: the node's own size and Left, the compared temperament's top.
    QRect outlineRect(int column, int row) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    const Lattice& lattice_;
    std::optional<Preset> compared_;
    TuningState tuning_;
    ComparisonLegend* legend_ = nullptr;
};

// What the outlines stand for, above the lattice while a temperament is compared: a dash of the
// outlines' colour and the temperament's name («- - - Ren stemning»).
class ComparisonLegend : public QWidget {
    Q_OBJECT
  public:
    // Where it stands in the window: above the lattice's rails, under the menu bar.
    static constexpr QRect kArea{16, 1, 320, 14};
    static constexpr int kDashLength = 26;

    explicit ComparisonLegend(QWidget* window);
    // The compared temperament's name as the window shows it; empty: none, and hidden.
    void setName(const QString& name);
    const QString& name() const { return name_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString name_;
};

}  // namespace harmoval
