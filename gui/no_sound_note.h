#pragma once

class QWidget;

namespace gui {

// The note a window shows when no sound device could be opened, so that a pupil who hears
// nothing knows why. It never blocks: a line of text under the laid-out area of the window (the
// window grows by its height; every control keeps its place and stays uncovered).
//
// Shows the note in window, the first time in the run it is called; later calls do nothing.
// Returns whether it showed the note now.
bool showNoSoundNoteOnce(QWidget* window);

// The program's main window to show the note in: the visible top-level window (not a dialog or
// a popup), or none.
QWidget* mainWindowForNote();

}  // namespace gui
