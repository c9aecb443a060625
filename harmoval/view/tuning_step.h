#pragma once

#include "app/snapshot_step.h"
#include "harmoval/model/tuning_document.h"

namespace harmoval {

// One undo step of Harmoval's window: the document's choices before and after it.
using TuningStep = app::SnapshotStep<TuningDocument::Snapshot>;

}  // namespace harmoval
