/*
 * Builds the captioned pictures of the window by reading the state of its widgets: the temperament
 * label's text, the radio button that is checked and the temperament compared with, if there is
 * one. The heading joins these parts, leaving out those that are missing, and both pictures carry
 * it. The widgets are found by object name, so renaming one in the form silently drops its part of
 * the caption.
 */
#include "harmoval/view/window_pictures.h"

#include <QLabel>
#include <QRadioButton>
#include <QRegion>
#include <optional>

#include "gui/translation.h"
#include "harmoval/model/presets.h"
#include "harmoval/view/ear_training.h"
#include "harmoval/view/tform1.h"

namespace harmoval {
namespace {

// The lattice with its readout, in the window's coordinates: the row labels left of the lattice
// down to the roots, the lattice with the key buttons beneath it, and the readout panel; the
// temperament buttons at the lower left stay out.
QRegion latticeArea() {
    QRegion area(40, 8, 80, 292);
    // The three rectangles are fixed pixel positions and must follow the form's layout. The first
    // ends at y = 300 and the others start at x = 120, so what lies below 300 and left of 120 is
    // left out.
    area += QRect(120, 8, 530, 346);
    area += QRect(120, 360, 545, 169);
    return area;
}

// What the readout shows, as translated words, taken from the first button in the table that
// exists and is checked. Empty when none is, in which case heading() leaves out its readout part.
QString checkedMode(const TForm1& form) {
    struct Mode {
        const char* button;
        QString shows;
    };
    const Mode modes[] = {
        {"rbFre", WindowPictures::tr("grundtonens frekvens i Hz")},
        {"rbCent", WindowPictures::tr("grundtonens afstand fra C i cent")},
        {"rbterts", WindowPictures::tr("tertsens afvigelse fra den rene terts i cent")},
        {"rbkvint", WindowPictures::tr("kvintens afvigelse fra den rene kvint i cent")},
    };
    for (const Mode& mode : modes) {
        const auto* button = form.findChild<QRadioButton*>(QString::fromLatin1(mode.button));
        if (button != nullptr && button->isChecked())
            return mode.shows;
    }
    return {};
}

}  // namespace

QString WindowPictures::subject(const TForm1& form) {
    const auto* temperament = form.findChild<QLabel*>(QStringLiteral("lbStemning"));
    return temperament != nullptr ? temperament->text() : QString();
}

QString WindowPictures::heading(TForm1& form) {
    QString line = subject(form);
    const QString mode = checkedMode(form);
    if (!mode.isEmpty())
        line += tr(" – aflæsning: %1").arg(mode);
    const std::optional<Preset> compared = form.earTraining().compared();
    if (compared) {
        line += tr(" – sammenlignet med %1")
                    .arg(gui::coreText("harmoval::core", temperamentName(*compared)));
    }
    return line;
}

// The heading is made once, before the pictures, so that both say the same. The whole window comes
// first in the list, the lattice second.
std::vector<gui::Picture> WindowPictures::of(TForm1& form) {
    const QString shown = heading(form);

    gui::Picture window = gui::widgetPicture(&form);
    window.name = tr("Hele vinduet");
    window.fileStem = tr("harmoval-vinduet");
    window.heading = shown;
    window.description =
        tr("Harmovals vindue: gitteret af de tolv tonetrin med grundtoner, store "
           "tertser og kvinter, aflæsningen under det og knapperne til "
           "stemningerne og lytteøvelserne.");

    gui::Picture lattice = gui::widgetPicture(&form, latticeArea());
    lattice.name = tr("Gitteret med aflæsningen");
    lattice.fileStem = tr("harmoval-gitteret");
    lattice.heading = shown;
    lattice.description =
        tr("Gitteret af de tolv tonetrin: nederst grundtonerne, over dem den store terts og "
           "kvinten over hver grundtone. Jo længere en terts- eller kvintknude står fra den "
           "stiplede linje, des mere afviger intervallet fra det rene. Under gitteret aflæsningen "
           "af %1.")
            .arg(checkedMode(form));
    return {std::move(window), std::move(lattice)};
}

}  // namespace harmoval
