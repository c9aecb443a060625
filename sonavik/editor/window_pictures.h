#pragma once

#include <QCoreApplication>
#include <QString>
#include <vector>

#include "gui/picture_export.h"

class QWidget;

namespace sonavik::editor {

// What Sonavik's window offers to export and print: the whole window (with the tone panel when it
// is shown), the panel's waveform, spectrum and melody pictures while the panel is shown, and the
// envelope box; each headed by what it shows and in which units.
class WindowPictures {
    Q_DECLARE_TR_FUNCTIONS(sonavik::editor::WindowPictures)

  public:
    // window: the SonavikWindow, which holds the laid-out window and the tone panel.
    static std::vector<gui::Picture> of(QWidget& window);
    // The instrument: "Instrument: trompet" after its file's name, or "Nyt instrument".
    static QString subject(const QString& instrumentPath);
};

}  // namespace sonavik::editor
