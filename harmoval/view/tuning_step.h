#pragma once

#include <QString>
#include <functional>
#include <utility>

#include "app/undo_menu.h"
#include "harmoval/model/tuning_document.h"

namespace harmoval {

// One undo step of Harmoval's window: the document's choices before and after it. The step has
// been made when it is pushed, so its first redo does nothing; undo and redo show the other state
// through the window. Steps of one run of a slider merge into one; a run that ends where it began
// is no step at all.
class TuningStep final : public app::RunStep {
  public:
    using Snapshot = TuningDocument::Snapshot;
    using Show = std::function<void(const Snapshot&)>;

    TuningStep(const QString& text, Snapshot before, Snapshot after, Show show)
        : RunStep(text),
          before_(std::move(before)),
          after_(std::move(after)),
          show_(std::move(show)) {}

    void undo() override { show_(before_); }
    void redo() override {
        if (made_) {
            made_ = false;
            return;
        }
        show_(after_);
    }

  protected:
    void absorb(const RunStep& later) override {
        after_ = static_cast<const TuningStep&>(later).after_;
        setObsolete(after_ == before_);
    }

  private:
    Snapshot before_;
    Snapshot after_;
    Show show_;
    bool made_ = true;
};

}  // namespace harmoval
