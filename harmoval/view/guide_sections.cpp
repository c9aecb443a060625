/*
 * Sets up the window's guide: a list of translated section texts, each under an anchor, and a
 * function that finds the anchor for a control from its objectName. addGuide hands both to
 * app::Guide and then has it add its menus. The anchors in the two tables must agree, and renaming
 * a control means changing its pattern here too.
 */
#include "harmoval/view/guide_sections.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QWidget>

#include "app/guide.h"
#include "app/program_window.h"

namespace harmoval {
namespace {

// The text is looked up at the call, so a translator has to be installed before addGuide runs.
QString tr(const char* text) {
    return QCoreApplication::translate("harmoval::Guide", text);
}

// The part of the window a control belongs to, by its name: the guide's anchor.
QString sectionOf(const QWidget& control) {
    struct Part {
        const char* pattern;  // the whole objectName
        const char* anchor;
    };
    // Tried from top to bottom, and the first match wins.
    static const Part parts[] = {
        {"knap\\d+|linie\\d+|referenceLines|chordRings|na\\d+|Label1[89]|Label20|Image1", "gitter"},
        {"pyt|ren|praet|tolvin|werck1|werck3|lige|lbStemning|lbVaelg|lbSTEMNING", "stemninger"},
        {"sb\\d+|plFlytMedPil", "stem"},
        {"Panel1|rbFre|rbCent|rbterts|rbkvint|Label2", "tal"},
        {"sp\\d+|keyButtons|Label21", "toneart"},
        {"BitBtn\\d(Tekst\\d)?|DuHoer|lbVaelgLektion", "lektioner"},
        {"kromkvint|Label2[23]", "opstilling"},
        {"Lyttetest", "lyt"},
    };
    const QString name = control.objectName();
    for (const Part& part : parts) {
        // The parentheses make ^ and $ hold for every alternative, not just the first and last. So
        // Label21 is not caught by Label2 in the "tal" row and goes on to "toneart".
        const QRegularExpression whole(QStringLiteral("^(%1)$").arg(QLatin1String(part.pattern)));
        if (whole.match(name).hasMatch())
            return QString::fromLatin1(part.anchor);
    }
    // A control that no pattern names gets a null string as its anchor.
    return {};
}

}  // namespace

void addGuide(app::ProgramWindow& window) {
    std::vector<app::Guide::Section> sections{
        {"gitter", tr("Gitteret af grundtoner, rene tertser og rene kvinter: jo længere en prik "
                      "ligger fra sin stiplede linje, jo længere er intervallet fra det rene. "
                      "Klik på en tone for at stemme den.")},
        {"stemninger", tr("Stemmer alle tolv toner på én gang efter en historisk stemning.")},
        {"stem", tr("Flytter den valgte tone: piletasterne 1/20 cent, Ctrl+pil en hel cent.")},
        {"tal", tr("Vælger, hvad tallene under gitteret viser: frekvens, cent eller afvigelsen "
                   "fra den rene terts eller kvint.")},
        {"toneart", tr("Vælger den grundtone, lektionerne spiller i.")},
        {"lektioner", tr("Spiller en ren og en tempereret treklang eller en lille koral i den "
                         "valgte toneart og stemning. Esc stopper lyden.")},
        {"opstilling", tr("Skifter mellem kvint-opstilling og kromatisk opstilling af gitteret.")},
        {"lyt", tr("Lyttetesten: hør A, B og X, og svar, om X var den rene eller den "
                   "tempererede akkord.")},
    };
    auto* guide =
        new app::Guide(window, QStringLiteral("harmoval"), std::move(sections), sectionOf);
    guide->addMenus();
}

}  // namespace harmoval
