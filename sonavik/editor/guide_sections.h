#pragma once

namespace app {
class ProgramWindow;
}

namespace sonavik::editor {

// Sonavik's guide in the window's "&Hjælp": «Vejledning» (F1) at the section of the focused
// control, «Hvad er det?» (Shift+F1) on every control. The sections follow the window's parts: the
// four boxes, the play controls, the panel "Lyden" and the files.
void addGuide(app::ProgramWindow& window);

}  // namespace sonavik::editor
