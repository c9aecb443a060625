/*
 * Draws dashed ellipses where a second temperament would put the thirds and fifths, with a legend
 * naming it. setCompared stores the choice and its tuning, hands the name to the legend and asks
 * for a repaint; paintEvent then takes each x from the live node and each top from tuning_. The
 * nodes must already be children of the window at construction, since only there are they found
 * and watched.
 */
#include "harmoval/view/comparison_outlines.h"

#include <QEvent>
#include <QPainter>
#include <QPen>

#include "gui/look.h"
#include "gui/translation.h"
#include "harmoval/model/comparison.h"
#include "harmoval/view/lattice.h"
#include "harmoval/view/lattice_shapes.h"

namespace harmoval {

const QColor ComparisonOutlines::kOutlineColour{0x00, 0x66, 0xCC};  // a steel blue

ComparisonOutlines::ComparisonOutlines(const Lattice& lattice, QRect area, QWidget* window)
    : QWidget(window), lattice_(lattice) {
    setObjectName(QStringLiteral("comparisonOutlines"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(area);
    // Right under the lowest node, so over every rail and under every node; and told when a node
    // moves sideways with the arrangement switch.
    NodeShape* lowest = nullptr;
    // Qt keeps child widgets in stacking order, bottom first, so the first NodeShape met is the
    // lowest. The loop still runs to the end because each node needs the filter.
    for (QObject* child : window->children()) {
        if (auto* node = qobject_cast<NodeShape*>(child)) {
            lowest = lowest ? lowest : node;
            node->installEventFilter(this);
        }
    }
    if (lowest)
        stackUnder(lowest);
    legend_ = new ComparisonLegend(window);
}

ComparisonLegend::ComparisonLegend(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("comparisonLegend"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(kArea);
    setFont(gui::style::font(gui::style::kDefaultPixels));
    hide();
}

void ComparisonLegend::setName(const QString& name) {
    name_ = name;
    setAccessibleName(name);
    setVisible(!name.isEmpty());
    update();
}

void ComparisonLegend::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ComparisonOutlines::kOutlineColour, ComparisonOutlines::kOutlinePenWidth,
                        ComparisonOutlines::kOutlineDash));
    const qreal middle = height() / 2.0;
    painter.drawLine(QPointF(1, middle), QPointF(kDashLength, middle));
    painter.setPen(gui::style::kWindowText);
    // With the 320-pixel area and a dash of 26, the text starts at 32 and has 288 pixels left.
    painter.drawText(QRect(kDashLength + 6, 0, width() - kDashLength - 6, height()),
                     Qt::AlignLeft | Qt::AlignVCenter, name_);
}

void ComparisonOutlines::setCompared(std::optional<Preset> preset) {
    compared_ = preset;
    // With no preset tuning_ keeps its former values; compared_ is what tells whether they count.
    // The empty name hides the legend.
    if (preset)
        tuning_ = presetTuning(*preset);
    legend_->setName(preset ? gui::coreText("harmoval::core", temperamentName(*preset)).trimmed()
                            : QString());
    update();
}

QRect ComparisonOutlines::outlineRect(int column, int row) const {
    // Read afresh at each call, so an arrangement switch needs only a repaint and no stored
    // positions.
    const QRect node = lattice_.node(column, row)->geometry();
    const int top = row == kThirdRow ? thirdNodeTop(tuning_.thirdCents[column])
                                     : fifthNodeTop(tuning_.fifthCents[column]);
    return QRect(QPoint(node.x(), top), node.size());
}

void ComparisonOutlines::paintEvent(QPaintEvent*) {
    if (!compared_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(kOutlineColour, kOutlinePenWidth, kOutlineDash);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Half the pen width keeps the stroke inside the node's rectangle: a 20-pixel-wide outline
    // gets an 18-pixel ellipse, and the pen adds 1 on either side.
    const qreal inset = kOutlinePenWidth / 2.0;
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        for (const int row : {kThirdRow, kFifthRow}) {
            const QRectF outline = QRectF(outlineRect(c, row).translated(-pos()));
            painter.drawEllipse(outline.adjusted(inset, inset, -inset, -inset));
        }
    }
}

bool ComparisonOutlines::eventFilter(QObject* watched, QEvent* event) {
    // The base class returns false, so the node still gets its own event.
    if (compared_ && event->type() == QEvent::Move)
        update();
    return QWidget::eventFilter(watched, event);
}

}  // namespace harmoval
