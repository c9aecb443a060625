#include "harmoval/view/lattice.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>

#include "gui/look.h"
#include "gui/widgets.h"
#include "harmoval/view/lattice_shapes.h"

namespace harmoval {
namespace {

// The nodes, as laid out: their size, and the tops they are created at (those of equal
// temperament for the third and the fifth; the roots of columns 12 and 13 a pixel lower).
constexpr QSize kNodeSize{25, 17};
constexpr int kRootTop = 264;
constexpr int kRootTopRight = 265;
constexpr int kFirstRootRightColumn = 12;
constexpr int kThirdDesignTop = 160;
constexpr int kFifthDesignTop = 48;

// A rail stands with its Left on its slot's centre; the nodes are centred over its middle.
constexpr QSize kRailSize{4, 89};
constexpr int kRailMiddle = kRailSize.width() / 2;
constexpr int kThirdRailTop = 128;
constexpr int kFifthRailTop = 16;
// The rail of H's fifth in each arrangement: at H's own slot, and in the fifth arrangement at
// H's slot there, over the rail (hidden) of the fixed C's fifth.
constexpr int kHColumn = 12;
constexpr int kHFifthRailChromaticLeft = slotCentre(kHColumn);
constexpr int kHFifthRailFifthLeft = slotCentre(fifthArrangementSlot(kHColumn));

// The dotted lines run from x = 120 to 640 at the centres of a pure fifth, of a pure third and
// of the roots.
constexpr int kLinesLeft = 120;
constexpr int kLinesRight = 640;
constexpr int kPureFifthLineY = 54;
constexpr int kPureThirdLineY = 183;
constexpr int kRootLineY = 272;

// The labels start 8 pixels left of their slot's centre with their design captions.
constexpr int kLabelDesignInset = 8;
constexpr int kValueLabelTop = 56;

// The key buttons, created 4 pixels left of their slot's centre and 4 pixels lower than they
// stand once placed; placed, each stands 4 pixels right of its column's name.
constexpr QSize kKeyButtonSize{17, 17};
constexpr int kKeyButtonDesignInset = 4;
constexpr int kKeyButtonDesignTop = 304;
constexpr int kKeyButtonTop = 300;
constexpr int kKeyButtonIndent = 4;

// The brush of each pitch class's nodes (1 = C ... 12 = H).
QColor pitchClassColour(int pitchClass) {
    switch (pitchClass) {
        case 1:
            return gui::style::kWhite;
        case 3:
            return gui::style::kBackground;
        case 5:
            return gui::style::kGreen;
        case 6:
            return gui::style::kYellow;
        case 8:
            return gui::style::kRed;
        case 10:
            return gui::style::kFuchsia;
        case 12:
            return gui::style::kPurple;
        default:
            return gui::style::kButtonFace;  // the black keys
    }
}

}  // namespace

void Lattice::createShapes(QWidget* window) {
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        for (int row = kThirdRow; row <= kFifthRow; ++row) {
            // The rails behind the fixed C's third and fifth are drawn in the window's own colour,
            // so that a fixed tone shows no rail.
            const bool hidden = pitchClassOfNode(c, row) == kFixedPitchClass;
            auto* rail =
                hidden ? new RailShape(gui::style::kButtonFace, gui::style::kButtonFace, window)
                       : new RailShape(gui::style::kWhite, gui::style::kWindowText, window);
            rail->setObjectName(QStringLiteral("linie%1%2").arg(c).arg(row));
            rail->setGeometry(
                QRect(QPoint(slotCentre(c), row == kThirdRow ? kThirdRailTop : kFifthRailTop),
                      kRailSize));
            rails_[c][row] = rail;
        }
    }
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        for (int row = kRootRow; row <= kFifthRow; ++row) {
            const int pitchClass = pitchClassOfNode(c, row);
            auto* node = new NodeShape(pitchClassColour(pitchClass), window);
            node->setObjectName(QStringLiteral("knap%1%2").arg(c).arg(row));
            node->setPenWidth(kDesignPenWidth);
            const int rootTop = c >= kFirstRootRightColumn ? kRootTopRight : kRootTop;
            const int top = row == kRootRow    ? rootTop
                            : row == kThirdRow ? kThirdDesignTop
                                               : kFifthDesignTop;
            const int left = gui::centredLeft(slotCentre(c) + kRailMiddle, kNodeSize.width());
            node->setGeometry(QRect(QPoint(left, top), kNodeSize));
            if (pitchClass == kFixedPitchClass && row != kRootRow)
                node->setToolTip(QCoreApplication::translate("harmoval::Lattice",
                                                             "Dette er tonen c. Den ligger fast!"));
            nodes_[c][row] = node;
        }
    }
    setKeyboardNode(kFirstColumn, kRootRow);
}

void Lattice::createReferenceLines(QWidget* window) {
    referenceLines_ = new ReferenceLines(
        {0, kPureThirdLineY - kPureFifthLineY, kRootLineY - kPureFifthLineY}, window);
    referenceLines_->setObjectName(QStringLiteral("referenceLines"));
    referenceLines_->setGeometry(kLinesLeft, kPureFifthLineY, kLinesRight - kLinesLeft + 1,
                                 kRootLineY - kPureFifthLineY + 1);
}

void Lattice::createKeyButtons(QWidget* window, QButtonGroup* group) {
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        auto* key =
            new QRadioButton(c < kLastColumn ? QStringLiteral("sp%1").arg(c) : QString(), window);
        group->addButton(key);
        key->setObjectName(QStringLiteral("sp%1").arg(c));
        key->setGeometry(QRect(QPoint(slotCentre(c) - kKeyButtonDesignInset, kKeyButtonDesignTop),
                               kKeyButtonSize));
        key->setChecked(c == kFirstColumn);
        keyButtons_[c] = key;
    }
}

void Lattice::createColumnLabels(QWidget* readoutPanel) {
    readoutPanel_ = readoutPanel;
    const QFont nameFont = gui::style::font(gui::style::kNamePixels, true);
    const QFont valueFont = gui::style::font(gui::style::kDefaultPixels);
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        // Both rows carry their design captions until the start-up replaces them.
        const QString design = QStringLiteral("lb%1").arg(c);
        const int designLeft = slotCentre(c) - readoutPanel->x() - kLabelDesignInset;
        nameLabels_[c] = gui::makeLabel(readoutPanel, QStringLiteral("na%1").arg(c), design,
                                        {designLeft, kNameLabelTop}, nameFont);
        valueLabels_[c] = gui::makeLabel(readoutPanel, QStringLiteral("lb%1").arg(c), design,
                                         {designLeft, kValueLabelTop}, valueFont);
    }
}

void Lattice::placeColumn(int column, int slot) {
    const int home = slot;
    const int x = slotCentre(slot);
    const int panelLeft = readoutPanel_->x();
    for (int row = kRootRow; row <= kFifthRow; ++row) {
        NodeShape* node = nodes_[column][row];
        node->move(gui::centredLeft(x + kRailMiddle, nodes_[home][row]->width()), node->y());
    }
    QLabel* value = valueLabels_[column];
    value->move(gui::centredLeft(x, valueLabels_[home]->width()) - panelLeft, value->y());
    const int nameLeft = gui::centredLeft(x, nameLabels_[home]->width());
    QLabel* name = nameLabels_[column];
    name->move(nameLeft - panelLeft, name->y());
    QRadioButton* key = keyButtons_[column];
    key->move(nameLeft + kKeyButtonIndent, key->y());
}

void Lattice::placeHome() {
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        rails_[c][kThirdRow]->move(slotCentre(c), kThirdRailTop);
        rails_[c][kFifthRow]->move(slotCentre(c), kFifthRailTop);
    }
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        nameLabels_[c]->move(nameLabels_[c]->x(), kNameLabelTop);
        keyButtons_[c]->move(keyButtons_[c]->x(), kKeyButtonTop);
        keyButtons_[c]->setText(QString());
        placeColumn(c, c);
    }
}

void Lattice::arrangeInFifths() {
    inFifths_ = true;
    for (int c = 2; c <= 12; c += 2)
        placeColumn(c, fifthArrangementSlot(c));
    RailShape* hFifth = rails_[kHColumn][kFifthRow];
    hFifth->move(kHFifthRailFifthLeft, hFifth->y());
}

void Lattice::arrangeChromatically() {
    inFifths_ = false;
    for (int c = 2; c <= 12; c += 2)
        placeColumn(c, c);
    RailShape* hFifth = rails_[kHColumn][kFifthRow];
    hFifth->move(kHFifthRailChromaticLeft, hFifth->y());
}

void Lattice::setNodeHeights(const TuningState& tuning) {
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        NodeShape* third = nodes_[c][kThirdRow];
        NodeShape* fifth = nodes_[c][kFifthRow];
        third->move(third->x(), thirdNodeTop(tuning.thirdCents[c]));
        fifth->move(fifth->x(), fifthNodeTop(tuning.fifthCents[c]));
    }
}

void Lattice::setPenWidths(int width) {
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        for (int row = kRootRow; row <= kFifthRow; ++row)
            nodes_[c][row]->setPenWidth(width);
    }
}

void Lattice::setColumnTextColour(int column, const QColor& colour) {
    gui::setTextColour(nameLabels_[column], colour);
    gui::setTextColour(valueLabels_[column], colour);
}

void Lattice::markKeyName(int keyColumn) {
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        nameLabels_[c]->move(nameLabels_[c]->x(), kNameLabelTop);
        gui::setCaptionPixels(nameLabels_[c], gui::style::kNamePixels);
    }
    if (keyColumn >= kFirstColumn && keyColumn <= kLastColumn) {
        gui::setCaptionPixels(nameLabels_[keyColumn], gui::style::kKeyNamePixels);
        nameLabels_[keyColumn]->move(nameLabels_[keyColumn]->x(), kKeyNameLabelTop);
    }
}

void Lattice::repaintReferenceLines() {
    referenceLines_->update();
}

void Lattice::setKeyboardNode(int column, int row) {
    nodes_[keyboardColumn_][keyboardRow_]->setFocusPolicy(Qt::NoFocus);
    keyboardColumn_ = column;
    keyboardRow_ = row;
    nodes_[column][row]->setFocusPolicy(Qt::TabFocus);
}

void Lattice::stepFocus(int slotSteps, int rows) {
    const int slot =
        (inFifths_ ? fifthArrangementSlot(keyboardColumn_) : keyboardColumn_) + slotSteps;
    const int row = keyboardRow_ + rows;
    if (slot < kFirstColumn || slot > kLastColumn || row < kRootRow || row > kFifthRow)
        return;
    // The column that stands at the slot: the arrangement swaps pairs of columns, so the column
    // at a slot is the one whose slot the slot's own column takes.
    const int column = inFifths_ ? fifthArrangementSlot(slot) : slot;
    NodeShape* from = nodes_[keyboardColumn_][keyboardRow_];
    NodeShape* to = nodes_[column][row];
    to->setFocusPolicy(Qt::TabFocus);
    to->setFocus(Qt::TabFocusReason);
    if (from != to)
        from->setFocusPolicy(Qt::NoFocus);
    keyboardColumn_ = column;
    keyboardRow_ = row;
}

}  // namespace harmoval
