#pragma once

#include <QString>
#include <functional>
#include <utility>

#include "app/undo_menu.h"

namespace app {

// One undo step of a window over its document: what the window shows before and after the step,
// each shown again through the window when the step is undone or made again. The step has been
// made when it is pushed, so its first redo does nothing. Steps of one run merge into one; a run
// that ends where it began is no step at all.
template <typename Snapshot>
class SnapshotStep final : public RunStep {
  public:
    using Show = std::function<void(const Snapshot&)>;

    SnapshotStep(const QString& text, Snapshot before, Snapshot after, Show show)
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
        after_ = static_cast<const SnapshotStep&>(later).after_;
        setObsolete(after_ == before_);
    }

  private:
    Snapshot before_;
    Snapshot after_;
    Show show_;
    bool made_ = true;
};

}  // namespace app
