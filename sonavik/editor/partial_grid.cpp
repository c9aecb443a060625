/*
 * Creates the sliders, value panels and row labels of the partials box, lays them out for the
 * folded-in and the unfolded box, and writes the values into them. The constructor gives the
 * sliders and panels object names, and GivNavnClick finds them by those names to fill the two
 * tables. Layout, values and slider positions go through these tables, whose entries are null
 * until then, so GivNavnClick must run first. A moved slider reports to the change handler, and
 * the numbers come back through showValues.
 */
#include "sonavik/editor/partial_grid.h"

#include <QLabel>

#include "gui/keyboard_scroll_bar.h"
#include "gui/look.h"
#include "gui/widgets.h"

namespace sonavik::editor {
namespace {

constexpr int kSliderWidth = 15;
constexpr int kSliderTopEnd = -100;  // position of a full positive amplitude
constexpr int kSliderBottomEnd = 100;
constexpr QSize kPanelSize{41, 25};

// Column k of the grid: the sliders at 40 k + 60, their panels centred under them.
constexpr int sliderLeft(int partial) {
    return 40 * partial + 60;
}
// Partial 1 has its slider at 100 and its panel at 88. Panels are 41 wide but 40 apart, so
// neighbours share one pixel column.
constexpr int panelLeft(int partial) {
    return 40 * partial + 48;
}

struct RowPlacement {
    int sineTop, cosineTop, sliderHeight;
};
// Folded in, the sine sliders end at 20 + 77 = 97 and the cosine sliders begin at 122, which
// leaves the gap for the magnitude panels at 96 to 121.
constexpr RowPlacement kFoldedIn{20, 122, 77};
constexpr RowPlacement kUnfolded{20, 168, 113};
constexpr int kFoldedMagnitudeTop = 96;
constexpr int kMagnitudeRowSpacing = 76;
constexpr int kUnfoldedSineTop = 133;
constexpr int kUnfoldedCosineTop = 280;
constexpr int kUnfoldedMagnitudeTop = 335;
// The row labels stay at the right of the sliders in every layout.
constexpr QPoint kSineLabelPlace{496, 72};
constexpr QPoint kCosineLabelPlace{496, 216};

QString sliderName(int partial, int column) {
    // The column is a single digit, so the last digit is always the column and the names stay
    // distinct: partial 10, column 1 gives pt101.
    return QStringLiteral("pt%1%2").arg(partial).arg(column);
}
QString panelName(int partial, int column) {
    return QStringLiteral("pl%1%2").arg(partial).arg(column);
}

}  // namespace

PartialGrid::PartialGrid(QWidget* box) : QObject(box), box_(box) {
    for (int k = 1; k <= kPartialCount; ++k) {
        for (int c = kSine; c <= kCosine; ++c) {
            auto* slider = new gui::KeyboardScrollBar(Qt::Vertical, box);
            slider->setObjectName(sliderName(k, c));
            slider->setAccessibleName(c == kSine ? tr("Deltone %1, sinus").arg(k)
                                                 : tr("Deltone %1, cosinus").arg(k));
            // Only the fundamental's sine starts at the top; the others get their upper end
            // from the first placement.
            const bool fundamentalSine = k == 1 && c == kSine;
            slider->setRange(fundamentalSine ? kSliderTopEnd : 0, kSliderBottomEnd);
            slider->setSingleStep(1);
            slider->setPageStep(1);
            // Set before the signal is connected, so the starting values never reach the change
            // handler.
            slider->setValue(fundamentalSine ? kSliderTopEnd : 0);
            const RowPlacement& row = kFoldedIn;
            slider->setGeometry(sliderLeft(k), c == kSine ? row.sineTop : row.cosineTop,
                                kSliderWidth, row.sliderHeight);
            // The handler is looked up at each change, so it may be set after the grid is built.
            connect(slider, &QScrollBar::valueChanged, this, [this, k, c](int position) {
                if (onChange_)
                    onChange_(k, c, position);
            });
        }
    }
    for (int k = 1; k <= kPartialCount; ++k) {
        for (int c = kSine; c <= kMagnitude; ++c) {
            auto* panel = new QLabel(box);
            panel->setObjectName(panelName(k, c));
            panel->setAlignment(Qt::AlignCenter);
            panel->setFrameStyle(QFrame::NoFrame);
            panel->resize(kPanelSize);
            panel->move(panelLeft(k), c == kMagnitude ? kFoldedMagnitudeTop : kUnfoldedSineTop);
            // The sine and cosine panels stay hidden at a common height until place gives each row
            // its own.
            panel->setVisible(c == kMagnitude);
        }
    }
    const QFont font = gui::style::font(gui::style::kDefaultPixels);
    sineLabel_ = gui::makeLabel(box, QStringLiteral("lbsinus"), tr("sinus"), kSineLabelPlace, font);
    cosineLabel_ =
        gui::makeLabel(box, QStringLiteral("lbcos"), tr("cosinus"), kCosineLabelPlace, font);
}

void PartialGrid::GivNavnClick() {
    for (int k = 1; k <= kPartialCount; ++k) {
        for (int c = kSine; c <= kCosine; ++c)
            sliders_[k][c] = box_->findChild<QScrollBar*>(sliderName(k, c));
        for (int c = kSine; c <= kMagnitude; ++c)
            panels_[k][c] = box_->findChild<QLabel*>(panelName(k, c));
    }
}

// The row counts from 1 and matters only when folded in: row 1 puts the magnitude panels at 96,
// row 2 at 96 + 76 = 172.
void PartialGrid::place(int foldMode, int magnitudePanelRow) {
    if (foldMode != 0 && foldMode != 1)
        return;
    const bool unfolded = foldMode == 1;
    const RowPlacement& row = unfolded ? kUnfolded : kFoldedIn;
    for (int k = 1; k <= kPartialCount; ++k) {
        for (int c = kSine; c <= kCosine; ++c) {
            QScrollBar* slider = sliders_[k][c];
            slider->setGeometry(sliderLeft(k), c == kSine ? row.sineTop : row.cosineTop,
                                kSliderWidth, row.sliderHeight);
            // Lowering the bound from 0 to -100 leaves the position as it is, so no change is
            // reported.
            slider->setMinimum(kSliderTopEnd);
        }
        panels_[k][kSine]->setVisible(unfolded);
        panels_[k][kCosine]->setVisible(unfolded);
        panels_[k][kSine]->move(panelLeft(k), kUnfoldedSineTop);
        panels_[k][kCosine]->move(panelLeft(k), kUnfoldedCosineTop);
        const int magnitudeTop =
            unfolded ? kUnfoldedMagnitudeTop
                     : kFoldedMagnitudeTop + kMagnitudeRowSpacing * (magnitudePanelRow - 1);
        panels_[k][kMagnitude]->move(panelLeft(k), magnitudeTop);
        panels_[k][kMagnitude]->show();
    }
}

void PartialGrid::placeRowLabels() {
    sineLabel_->move(kSineLabelPlace);
    cosineLabel_->move(kCosineLabelPlace);
}

void PartialGrid::showValues(const PartialPanelValues& values) {
    for (int k = 1; k <= kPartialCount; ++k) {
        for (int c = kSine; c <= kMagnitude; ++c) {
            const QString value = QString::number(values[k][c]);
            panels_[k][c]->setText(value);
            // The panel by what it shows, and the slider above it by the value it stands for.
            const QString name = c == kSine     ? tr("Deltone %1, sinus: %2").arg(k).arg(value)
                                 : c == kCosine ? tr("Deltone %1, cosinus: %2").arg(k).arg(value)
                                                : tr("Deltone %1, styrke: %2").arg(k).arg(value);
            panels_[k][c]->setAccessibleName(name);
            // The magnitude has a panel but no slider, and the slider table has no third column.
            if (c != kMagnitude)
                sliders_[k][c]->setAccessibleDescription(tr("Værdi %1").arg(value));
        }
    }
}

int PartialGrid::partialSliderPosition(int partial, int column) const {
    return sliders_[partial][column]->value();
}

// The scroll bar clamps the position to its range, so before the first place most sliders turn a
// negative position into 0. A real change runs the handler before this returns; setting the
// present position again does not.
void PartialGrid::setPartialSliderPosition(int partial, int column, int position) {
    sliders_[partial][column]->setValue(position);
}

}  // namespace sonavik::editor
