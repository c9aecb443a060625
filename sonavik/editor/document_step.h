#pragma once

#include <QRect>
#include <QWidget>
#include <vector>

#include "app/snapshot_step.h"
#include "sonavik/engine/instrument.h"

namespace sonavik::editor {

// Where the window's controls stand and whether they are shown. The layout of a fold depends on
// the folds before it (a control that one state moves, another leaves where it is), so a step
// undone puts every control back where it stood rather than laying the window out again.
struct ViewState {
    // The window's own controls, which live as long as its undo stack.
    struct Place {
        QWidget* control = nullptr;
        QRect geometry;
        bool hidden = false;
        bool operator==(const Place&) const = default;
    };
    std::vector<Place> places;
    // The rows' slider SBToner, which the layout ranges and positions.
    int rowsMaximum = 0;
    int rowsPosition = 0;
    bool operator==(const ViewState&) const = default;
};

// What one side of an undo step of Sonavik's window holds: the document and the view.
struct DocumentSide {
    Instrument document;
    ViewState view;
    bool operator==(const DocumentSide&) const = default;
};

// One step of the pupil's on the instrument document, as the undo stack keeps it: the document
// and the view before and after, each shown whole by the window when the step is undone or made
// again.
using DocumentStep = app::SnapshotStep<DocumentSide>;

}  // namespace sonavik::editor
