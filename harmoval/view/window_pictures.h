#pragma once

#include <QCoreApplication>
#include <QString>
#include <vector>

#include "gui/picture_export.h"

namespace harmoval {

class TForm1;

// What Harmoval's window offers to export and print: the whole window, and the lattice with its
// readout row; each headed by the temperament, what the readout shows (with its unit) and the
// temperament compared with, if any.
class WindowPictures {
    Q_DECLARE_TR_FUNCTIONS(harmoval::WindowPictures)

  public:
    static std::vector<gui::Picture> of(TForm1& form);
    // The temperament shown ("Pythagoræisk stemning", "Din Egen Stemning!"), for a sheet's caption.
    static QString subject(const TForm1& form);
    // "Pythagoræisk stemning – aflæsning: grundtonens frekvens i Hz".
    static QString heading(TForm1& form);
};

}  // namespace harmoval
