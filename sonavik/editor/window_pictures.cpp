/*
 * Collects pictures of a window for use elsewhere, each an image of a widget plus a translated
 * name, file stem, heading and description. The whole window comes first, then waveform, spectrum,
 * melody and envelope, in that order. Panels are looked up by object name on every call and
 * nothing is kept between calls, so the list reflects what is on screen at that moment. A panel
 * that is absent or hidden is left out, so callers can't rely on a picture's position beyond the
 * first.
 */
#include "sonavik/editor/window_pictures.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QWidget>

namespace sonavik::editor {
namespace {

// A missing field gives a null string, which leaves a gap in the heading instead of dereferencing
// null.
QString fieldText(const QWidget& window, const char* name) {
    const auto* field = window.findChild<QLineEdit*>(QString::fromLatin1(name));
    return field != nullptr ? field->text() : QString();
}

}  // namespace

// completeBaseName drops the folder and only the last suffix: "/x/klang.v2.txt" becomes
// "klang.v2".
QString WindowPictures::subject(const QString& instrumentPath) {
    if (instrumentPath.isEmpty())
        return tr("Nyt instrument");
    return tr("Instrument: %1").arg(QFileInfo(instrumentPath).completeBaseName());
}

std::vector<gui::Picture> WindowPictures::of(QWidget& window) {
    std::vector<gui::Picture> pictures;

    gui::Picture whole = gui::widgetPicture(&window);
    whole.name = tr("Hele vinduet");
    whole.fileStem = tr("sonavik-vinduet");
    whole.heading = tr("Sonavik: klangen, indhyldningskurven, melodien og vibratoen");
    whole.description =
        tr("Sonaviks vindue: de ti deltoners sinus- og cosinusdele, "
           "indhyldningskurven, melodiens toner og vibratoen, og ved siden af "
           "billederne af lyden.");
    pictures.push_back(std::move(whole));

    struct Shown {
        const char* objectName;
        QString name;
        QString fileStem;
        QString heading;
        QString description;
    };
    // Not static, so tr() runs on each call and follows the language installed at that time.
    const Shown shown[] = {
        {"LydBoelgeform", tr("Bølgeformen"), tr("sonavik-boelgeform"),
         tr("Én periode af klangen: udsvinget fra −1 til 1 over tiden"),
         tr("Klangens bølgeform gennem én periode, som lyden regnes ud: summen af de ti "
            "deltoner, med aksen ved 0 og grænserne 1 og −1 stiplet.")},
        {"LydSpektrum", tr("Spektret"), tr("sonavik-spektrum"),
         tr("Spektret: hver deltones andel af klangen i procent, dens fase og frekvens i Hz"),
         tr("De ti deltoner som søjler med deres andel af klangen i procent; over hver søjle "
            "deltonens fase, under den dens nummer og frekvens i Hz ved tone 1. Røde deltoner "
            "ligger over halvdelen af samplerate.")},
        {"LydMelodi", tr("Melodien"), tr("sonavik-melodi"),
         tr("Melodien: tonernes frekvens i Hz over tiden i ms, og lyden nedenunder"),
         tr("Melodiens toner på en tidsakse fra 0 til 5500 ms mod frekvensen i Hz (logaritmisk), "
            "hver formet af indhyldningskurven; nedenunder den sidst beregnede lyds udsving.")},
    };
    for (const Shown& item : shown) {
        // The names must match the widgets' object names exactly; a mismatch drops the picture
        // without an error. isVisible() is also false when a parent is hidden.
        auto* widget = window.findChild<QWidget*>(QString::fromLatin1(item.objectName));
        if (widget == nullptr || !widget->isVisible())
            continue;
        gui::Picture picture = gui::widgetPicture(widget);
        picture.name = item.name;
        picture.fileStem = item.fileStem;
        picture.heading = item.heading;
        picture.description = item.description;
        pictures.push_back(std::move(picture));
    }

    // Kept out of the table above because its heading carries the current field values.
    if (auto* envelope = window.findChild<QWidget*>(QStringLiteral("IndhyldGB"));
        envelope != nullptr && envelope->isVisible()) {
        gui::Picture picture = gui::widgetPicture(envelope);
        picture.name = tr("Indhyldningskurven");
        picture.fileStem = tr("sonavik-indhyldningskurve");
        // The texts go in as typed, unconverted: 50, 100, 80 and 200 give "attack 50 ms, decay 100
        // ms, sustain-niveau 80, release 200 ms". The single arg() call fills all four places at
        // once, so a "%1" typed in a field is not itself replaced.
        picture.heading = tr("Indhyldningskurven: attack %1 ms, decay %2 ms, sustain-niveau %3, "
                             "release %4 ms")
                              .arg(fieldText(window, "EdHyT1"), fieldText(window, "edHyT2"),
                                   fieldText(window, "edHyA1"), fieldText(window, "edHyT3"));
        picture.description =
            tr("Hvordan hver tone svulmer op og dør ud: den stiger i attack-"
               "tiden til toppen, falder i decay-tiden til sustain-niveauet, "
               "holder det og dør ud i release-tiden.");
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

}  // namespace sonavik::editor
