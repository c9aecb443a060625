#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

#include "app/undo_menu.h"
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

// One step of the pupil's on the instrument document, as the undo stack keeps it: the document
// and the view before and after, each shown whole by the window when the step is undone or made
// again. The step is pushed once the window has already made it.
class DocumentStep final : public app::RunStep {
  public:
    struct Side {
        Instrument document;
        ViewState view;
        bool operator==(const Side&) const = default;
    };
    using Show = std::function<void(const Side&)>;

    DocumentStep(const QString& text, Side before, Side after, Show show)
        : RunStep(text),
          before_(std::move(before)),
          after_(std::move(after)),
          show_(std::move(show)) {}

    void undo() override { show_(before_); }
    void redo() override {
        // Pushing the step runs this at once, after the window has made the step itself.
        if (pushed_)
            show_(after_);
        pushed_ = true;
    }

  protected:
    void absorb(const RunStep& later) override {
        after_ = static_cast<const DocumentStep&>(later).after_;
        // A run that ends where it began (a slider moved and brought back) leaves no step.
        setObsolete(after_ == before_);
    }

  private:
    Side before_;
    Side after_;
    Show show_;
    bool pushed_ = false;
};

}  // namespace sonavik::editor
