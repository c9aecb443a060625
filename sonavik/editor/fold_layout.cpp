#include "sonavik/editor/fold_layout.h"

#include <QLabel>
#include <QPushButton>
#include <QVariant>
#include <QWidget>
#include <tuple>

#include "sonavik/editor/melody_table.h"
#include "sonavik/editor/partial_grid.h"

namespace sonavik::editor {
namespace {

enum class Shown { show, hide, keep };
using Row = std::array<Shown, kFoldStates>;  // by foldMode 0 ... 4

constexpr Shown S = Shown::show;
constexpr Shown H = Shown::hide;
constexpr Shown K = Shown::keep;
constexpr Row kIndhyldGB{S, H, K, K, K};
constexpr Row kPtGB{S, K, H, K, K};
constexpr Row kMelodiGB{S, H, H, S, K};
constexpr Row kFrekvensGB{S, H, H, H, K};
constexpr Row kEdHyA2{H, K, S, K, K};
constexpr Row kMemoFrek{H, K, K, K, S};
constexpr Row kRbMode2{H, K, K, K, S};
constexpr Row kColumnLabels{H, S, K, K, K};

void apply(QWidget* widget, const Row& row, int foldMode) {
    switch (row[foldMode]) {
        case Shown::show:
            widget->show();
            break;
        case Shown::hide:
            widget->hide();
            break;
        case Shown::keep:
            break;
    }
}

constexpr int kColumnLabelTop = 32;
constexpr int kColumnLabelLefts[kPartialCount] = {120, 158, 196, 236, 276, 316, 356, 396, 436, 470};
constexpr int kBoxTop = 48;
constexpr int kBoxLeft = 16;
constexpr QRect kFoldedInPartialsBox{kBoxLeft, 216, 290, 209};
constexpr QRect kFoldedInEnvelopeBox{kBoxLeft, kBoxTop, 217, 161};
constexpr QRect kFoldedInMelodyBox{248, kBoxTop, 320, 160};
constexpr QRect kFoldedInModulationBox{320, 216, 250, 209};
constexpr QSize kUnfoldedBox{553, 377};
constexpr QSize kUnfoldedMelodyBox{554, 377};
constexpr QRect kUnfoldedPicture{50, 80, 297, 177};
constexpr int kUnfoldedDataTop = 315;
constexpr int kFoldButtonFromBottom = 25;
constexpr int kFoldButtonFromRight = 60;
constexpr int kPartialsFoldButtonLeft = 5;
constexpr QSize kFoldButtonSize{50, 17};
constexpr QSize kModulationFoldButtonSize{51, 17};

void setSize(QWidget* widget, QSize size) {
    widget->resize(size);
}

// A control the pupil cannot see takes no keyboard focus: Tab passes it by, and neither the arrow
// keys of a neighbouring button nor a call that gives the focus to a field lands on it. A group
// box clips its controls, so one laid out outside the box's area is out of view; a control of a
// box that an unfolded box higher in the stack lies over is covered, its fold button too: a
// focus nobody can see is no place for the keyboard, and the unfolded box's own fold button,
// in view, leads back to the others. While a control cannot be reached its own focus policy is
// kept in a property.
constexpr const char* kFocusPolicyInView = "focusPolicyInView";

void setReachable(QWidget* control, bool reachable) {
    const QVariant kept = control->property(kFocusPolicyInView);
    if (!reachable && !kept.isValid() && control->focusPolicy() != Qt::NoFocus) {
        control->setProperty(kFocusPolicyInView, int(control->focusPolicy()));
        control->setFocusPolicy(Qt::NoFocus);
    } else if (reachable && kept.isValid()) {
        control->setFocusPolicy(Qt::FocusPolicy(kept.toInt()));
        control->setProperty(kFocusPolicyInView, QVariant());
    }
}

}  // namespace

bool FoldLayout::isCovered(const QWidget* control) const {
    // From bottom to top; the boxes are children of the window, so their geometries compare.
    const QWidget* const stack[] = {c_.PtGB, c_.IndhyldGB, c_.MelodiGB, c_.FrekvensGB};
    constexpr int kBoxes = 4;
    for (int b = 0; b < kBoxes; ++b) {
        if (control->parentWidget() != stack[b])
            continue;
        const QPoint inWindow = control->geometry().center() + stack[b]->pos();
        for (int above = b + 1; above < kBoxes; ++above) {
            if (!stack[above]->isHidden() && stack[above]->geometry().contains(inWindow))
                return true;
        }
    }
    return false;
}

void FoldLayout::updateKeyboardReach() const {
    for (QWidget* box : {c_.PtGB, c_.IndhyldGB, c_.MelodiGB, c_.FrekvensGB}) {
        for (QWidget* control : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const bool inView = box->rect().contains(control->geometry().center());
            setReachable(control, inView && !isCovered(control));
        }
    }
}

FoldLayout::FoldLayout(const FoldControls& controls, PartialGrid& grid, MelodyTable& melody)
    : c_(controls), grid_(grid), melody_(melody) {
    // The count and row sliders change which notes' fields the melody box shows, and where.
    const auto rowsShown = [this] { updateKeyboardReach(); };
    QObject::connect(&melody_, &MelodyTable::rowsShown, &melody_, rowsShown);
}

QRect FoldLayout::foldedInBox(Box box) {
    switch (box) {
        case Box::partials:
            return kFoldedInPartialsBox;
        case Box::envelope:
            return kFoldedInEnvelopeBox;
        case Box::melody:
            return kFoldedInMelodyBox;
        case Box::modulation:
            return kFoldedInModulationBox;
    }
    return {};
}

QRect FoldLayout::foldButton(Box box, QSize boxSize) {
    const int top = boxSize.height() - kFoldButtonFromBottom;
    if (box == Box::partials)
        return {QPoint(kPartialsFoldButtonLeft, top), kFoldButtonSize};
    const QSize size = box == Box::modulation ? kModulationFoldButtonSize : kFoldButtonSize;
    return {QPoint(boxSize.width() - kFoldButtonFromRight, top), size};
}

QPoint FoldLayout::columnLabelPlace(int k) {
    return {kColumnLabelLefts[k - 1], kColumnLabelTop};
}

void FoldLayout::applyVisibility(int foldMode) const {
    apply(c_.IndhyldGB, kIndhyldGB, foldMode);
    apply(c_.PtGB, kPtGB, foldMode);
    apply(c_.MelodiGB, kMelodiGB, foldMode);
    apply(c_.FrekvensGB, kFrekvensGB, foldMode);
    apply(c_.edHyA2, kEdHyA2, foldMode);
    apply(c_.MemoFrek, kMemoFrek, foldMode);
    apply(c_.RbMode2, kRbMode2, foldMode);
    for (QLabel* label : c_.columnLabels)
        apply(label, kColumnLabels, foldMode);
}

void FoldLayout::GivPladsClick(int foldMode, int magnitudePanelRow) const {
    c_.IndhyldMemo->move(kEnvelopeMemo.topLeft());
    c_.LydMS2->move(kPlayButton.topLeft());
    c_.IndhyldGB->move(kFoldedInEnvelopeBox.topLeft());
    c_.MelodiGB->move(c_.MelodiGB->x(), kBoxTop);
    grid_.placeRowLabels();
    for (int k = 1; k <= kPartialCount; ++k)
        c_.columnLabels[k - 1]->move(columnLabelPlace(k));

    switch (foldMode) {
        case 0:
            grid_.place(0, magnitudePanelRow);
            c_.PtGB->setGeometry(
                QRect(QPoint(c_.PtGB->x(), kFoldedInPartialsBox.y()), kFoldedInPartialsBox.size()));
            c_.FrekvensGB->setGeometry(kFoldedInModulationBox);
            setSize(c_.IndhyldGB, kFoldedInEnvelopeBox.size());
            c_.MelodiGB->setGeometry(
                QRect(QPoint(kFoldedInMelodyBox.x(), c_.MelodiGB->y()), kFoldedInMelodyBox.size()));
            c_.Image1->setGeometry(kFoldedInPicture);
            melody_.place(0, c_.MelodiGB->width());
            break;
        case kPartialsState:
            grid_.place(kPartialsState, magnitudePanelRow);
            c_.datafelt->move(c_.datafelt->x(), kUnfoldedDataTop);
            c_.DataInd->move(c_.DataInd->x(), kUnfoldedDataTop);
            c_.PtGB->setGeometry(QRect(QPoint(c_.PtGB->x(), kBoxTop), kUnfoldedBox));
            break;
        case kEnvelopeState:
            setSize(c_.IndhyldGB, kUnfoldedBox);
            c_.Image1->setGeometry(kUnfoldedPicture);
            break;
        case kMelodyState:
            c_.MelodiGB->setGeometry(QRect(QPoint(kBoxLeft, c_.MelodiGB->y()), kUnfoldedMelodyBox));
            melody_.place(kMelodyState, c_.MelodiGB->width());
            break;
        case kModulationState:
            c_.FrekvensGB->setGeometry(QRect(QPoint(kBoxLeft, kBoxTop), kUnfoldedBox));
            break;
        default:
            break;
    }

    const std::tuple<QPushButton*, QWidget*, Box> buttons[] = {
        {c_.PtStor, c_.PtGB, Box::partials},
        {c_.IndhyldStor, c_.IndhyldGB, Box::envelope},
        {c_.MelodiStor, c_.MelodiGB, Box::melody},
        {c_.FrekvensStor, c_.FrekvensGB, Box::modulation}};
    for (const auto& [button, box, which] : buttons)
        button->move(foldButton(which, box->size()).topLeft());
    updateKeyboardReach();
}

}  // namespace sonavik::editor
