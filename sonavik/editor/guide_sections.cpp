/*
 * Builds the window's guide from a list of sections, each an anchor with a translated text, and
 * passes it to app::Guide together with a function that turns a control into an anchor. The
 * anchors in the two tables are the only link between controls and texts, so an anchor renamed in
 * one must be renamed in the other.
 */
#include "sonavik/editor/guide_sections.h"

#include <QCoreApplication>
#include <QWidget>

#include "app/guide.h"
#include "app/program_window.h"

namespace sonavik::editor {
namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("sonavik::editor::Guide", text);
}

// The part of the window a control belongs to: its box, the play controls or the panel.
QString sectionOf(const QWidget& control) {
    // The match is on the control's exact object name, so renaming a control where it is created
    // cuts it off from its section. Several names may share an anchor: LydMS2 and Label2 both give
    // "spil".
    static const std::pair<const char*, const char*> parts[] = {
        {"PtGB", "deltoner"},      {"IndhyldGB", "indhyldning"}, {"MelodiGB", "melodi"},
        {"FrekvensGB", "vibrato"}, {"SbVolReg", "spil"},         {"BtSamplerate", "spil"},
        {"LydMS2", "spil"},        {"Label2", "spil"},           {"Lyden", "lyden"},
    };
    const QString name = control.objectName();
    for (const auto& [object, anchor] : parts) {
        if (name == QLatin1String(object))
            return QString::fromLatin1(anchor);
    }
    // A control not in the table gets an empty anchor; its parents are not searched here.
    return {};
}

}  // namespace

void addGuide(app::ProgramWindow& window) {
    std::vector<app::Guide::Section> sections{
        {"deltoner", tr("Styrken af de ti deltoner, hver med en sinus- og en cosinusdel; "
                        "knapperne giver færdige klange.")},
        {"indhyldning", tr("Tonens forløb: anslag, henklang, udholdt tone og udklang.")},
        {"melodi", tr("Melodiens toner: frekvens i hertz, start og slut i millisekunder.")},
        {"vibrato", tr("Vibratoens frekvens og dybde, eller frekvensmodulation af overtonerne.")},
        {"spil", tr("SPIL! beregner og spiller 5,5 sekunder lyd; samplefrekvensen og "
                    "lydstyrken stilles her. Esc stopper lyden.")},
        {"lyden", tr("Tonen, som den vil lyde: bølgen, spektret og melodien. Et klik på en "
                     "deltone spiller melodien med den alene.")},
    };
    auto* guide = new app::Guide(window, QStringLiteral("sonavik"), std::move(sections), sectionOf);
    guide->addMenus();
}

}  // namespace sonavik::editor
