/*
 * Turns a Sonavik instrument file into a timbre for Harmoval's chords and keeps the pupil's choice
 * between it and the built-in one. The file's slider positions and envelope are run through
 * Sonavik's own refresh functions, and the resulting amplitudes and times become a sound::Timbre.
 * The constructor restores a remembered instrument, open reads a new one and useBuiltIn goes back;
 * the first two share take, which changes the fields only once the conversion has succeeded. After
 * a choice by the pupil the settings are written before changed is emitted. The menu is optional:
 * showChoice copies the state into it and does nothing until addMenu has run.
 */
#include "harmoval/view/timbre_choice.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

#include "app/file_menu.h"
#include "app/program_window.h"
#include "gui/messages.h"
#include "harmoval/sound/held_chord.h"
#include "sonavik/engine/instrument.h"
#include "sonavik/engine/partial_sliders.h"
#include "sonavik/engine/refresh.h"

namespace harmoval {
namespace {

// These keys name values that already lie in pupils' settings, so renaming one makes the
// remembered choice disappear.
const QString kNameKey = QStringLiteral("klang/navn");
const QString kInstrumentKey = QStringLiteral("klang/instrument");
const QString kLessonsKey = QStringLiteral("klang/lektioner");

}  // namespace

std::optional<sound::Timbre> sonavikTimbre(const formats::SonavikInstrument& instrument) {
    // Sonavik's own refreshes make the amplitudes and the envelope of what the file holds.
    sonavik::Instrument document;
    // Sonavik counts partials from 1 and the file's arrays from 0, so partial 1 takes
    // sinePositions[0]. The times and levels below are shifted in the same way.
    for (int k = 1; k <= sonavik::kPartialCount; ++k) {
        document.setPartialSliderPosition(k, sonavik::kSine, instrument.sinePositions[k - 1]);
        document.setPartialSliderPosition(k, sonavik::kCosine, instrument.cosinePositions[k - 1]);
    }
    for (int j = 1; j <= 3; ++j)
        document.setText(sonavik::Text::envTime, j, instrument.envTimes[j - 1]);
    for (int j = 1; j <= 2; ++j)
        document.setText(sonavik::Text::envLevel, j, instrument.envLevels[j - 1]);
    // A reference into the document, not a copy: the refreshes write their results here, and they
    // are read from here afterwards.
    sonavik::SynthState& state = document.state;
    sonavik::OpdaterScrollbarsClick(state, document);
    if (state.magnitudeSum == 0)
        return std::nullopt;
    // Zero-filled, so a partial that the loop does not reach stays silent.
    std::array<long double, sound::kTimbrePartials> sines{};
    std::array<long double, sound::kTimbrePartials> cosines{};
    for (int k = 1; k <= sonavik::kPartialCount; ++k) {
        sines[k - 1] = state.partialAmp[k][sonavik::kSine];
        cosines[k - 1] = state.partialAmp[k][sonavik::kCosine];
    }
    // An envelope whose fields Sonavik would refuse plays as the built-in chords' fades do.
    std::int32_t attack = sound::kHeldFadeMs;
    // Together with the fades on either side these defaults make a plain envelope: no decay, and a
    // sustain at the full peak.
    std::int32_t decay = 0;
    std::int32_t release = sound::kHeldFadeMs;
    long double sustain = 1;
    // True means that the fields were refused, so the state's times and levels are read only on
    // false.
    if (!sonavik::OpdaterTAClick(state, document)) {
        attack = state.envTimes[1];
        decay = state.envTimes[2];
        release = state.envTimes[3];
        // The peak is the sum of the two levels and the sustain is the first one's share of it:
        // levels 60 and 40 give a peak of 100 and a sustain of 0.6. A peak of 0 gives 1 instead of
        // a division by zero.
        const long double peak = static_cast<long double>(state.envLevels[1]) + state.envLevels[2];
        sustain = peak > 0 ? state.envLevels[1] / peak : 1;
    }
    return sound::partialTimbre(sines, cosines, attack, decay, release, sustain);
}

// Restores the choice without emitting changed, so whoever makes the object reads timbre()
// afterwards. The showChoice inside take returns at once here, as there is no menu yet.
TimbreChoice::TimbreChoice(QWidget& form, const gui::Messages& messages)
    : QObject(&form), form_(form), messages_(messages) {
    const QSettings settings;
    lessons_ = settings.value(kLessonsKey, false).toBool();
    // Empty text stands for the built-in timbre; remember leaves it so after useBuiltIn.
    const QByteArray text = settings.value(kInstrumentKey).toByteArray();
    if (text.isEmpty())
        return;
    // A remembered instrument that no longer reads (a settings file edited by hand) is forgotten.
    const auto read = formats::readSonavikFile(std::string_view(text.constData(), text.size()));
    if (const auto* instrument = std::get_if<formats::SonavikInstrument>(&read))
        take(*instrument, settings.value(kNameKey).toString());
}

// Both results are members that are assigned in place, so a reference kept by a caller follows
// later choices of instrument but not a later change of lessons_.
const sound::Timbre& TimbreChoice::lessonTimbre() const {
    return lessons_ ? timbre_ : builtIn_;
}

bool TimbreChoice::isSonavikFile(const QString& path) {
    return path.endsWith(QStringLiteral(".sonavik"), Qt::CaseInsensitive);
}

// Each way to fail shows its own message and returns before remember and changed, so a refused
// file touches neither the fields nor the settings.
bool TimbreChoice::open(const QString& path) {
    const QString name = app::shownFileName(path);
    const auto bytes = app::readWholeFile(path, formats::kSonavikFileMaxBytes);
    if (const auto* problem = std::get_if<QString>(&bytes)) {
        messages_.show(*problem);
        return false;
    }
    const QByteArray& data = std::get<QByteArray>(bytes);
    const auto read = formats::readSonavikFile(std::string_view(data.constData(), data.size()));
    if (const auto* error = std::get_if<formats::SonavikFileError>(&read)) {
        // The line is named only when the error has one; a line of 0 gives no prefix.
        const QString where = error->line > 0 ? tr("linje %1: ").arg(error->line) : QString();
        messages_.show(
            tr("«%1» kan ikke bruges som klang, for det er ikke en Sonavik-fil, der kan "
               "læses: %2%3.")
                .arg(name, where, app::printable(QString::fromStdString(error->message))));
        return false;
    }
    if (!take(std::get<formats::SonavikInstrument>(read), name)) {
        messages_.show(tr("«%1» kan ikke bruges som klang: alle dens deltoner står på 0, så den er "
                          "stum.")
                           .arg(name));
        return false;
    }
    remember();
    emit changed();
    return true;
}

// Converts first and assigns after, so a silent instrument leaves the earlier timbre in place. It
// neither saves nor emits, because the constructor also uses it; open does both itself. The text
// kept is written anew from the parsed instrument, not copied from the file's bytes.
bool TimbreChoice::take(const formats::SonavikInstrument& instrument, const QString& name) {
    const std::optional<sound::Timbre> timbre = sonavikTimbre(instrument);
    if (!timbre)
        return false;
    timbre_ = *timbre;
    name_ = name.isEmpty() ? tr("Sonavik-klang") : name;
    text_ = formats::writeSonavikFile(instrument);
    showChoice();
    return true;
}

// Returns early when the built-in timbre is already in use, so choosing it again writes no
// settings and emits nothing.
void TimbreChoice::useBuiltIn() {
    if (timbre_.builtIn)
        return;
    timbre_ = builtIn_;
    name_.clear();
    text_.clear();
    remember();
    showChoice();
    emit changed();
}

// Does not emit changed, since timbre() stays the same; lessonTimbre() gives the new answer from
// its next call.
void TimbreChoice::setLessonsInTimbre(bool lessons) {
    if (lessons_ == lessons)
        return;
    lessons_ = lessons;
    QSettings().setValue(kLessonsKey, lessons_);
    showChoice();
}

void TimbreChoice::remember() const {
    QSettings settings;
    settings.setValue(kNameKey, name_);
    settings.setValue(kInstrumentKey, QByteArray::fromStdString(text_));
}

// showChoice tests only menu_ and then uses all three actions, so it must not be called between
// the creation of the menu and that of the last action.
void TimbreChoice::addMenu(app::ProgramWindow& window) {
    QMenu* listen = window.menu(QCoreApplication::translate("app::ProgramWindow", "&Lyt"));
    menu_ = listen->addMenu(tr("&Klang"));
    menu_->setObjectName(QStringLiteral("menuKlang"));
    // An action group is exclusive by default, which makes the two timbres behave as radio
    // buttons.
    auto* group = new QActionGroup(menu_);
    builtInAction_ = menu_->addAction(tr("&Indbygget akkordklang"));
    builtInAction_->setObjectName(QStringLiteral("actIndbyggetKlang"));
    // Made without text: showChoice fills in the instrument's name and hides the entry while the
    // built-in timbre is used. It needs no handler, because when it can be seen it is already the
    // choice.
    chosenAction_ = menu_->addAction(QString());
    chosenAction_->setObjectName(QStringLiteral("actSonavikKlang"));
    for (QAction* action : {builtInAction_, chosenAction_}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    // Uses triggered, which setChecked does not emit, so showChoice can tick this action without
    // calling useBuiltIn.
    connect(builtInAction_, &QAction::triggered, this, &TimbreChoice::useBuiltIn);
    QAction* openAction = menu_->addAction(tr("&Åbn Sonavik-instrument…"));
    openAction->setObjectName(QStringLiteral("actAabnKlang"));
    connect(openAction, &QAction::triggered, this, [this] {
        const QString path =
            app::chooseFile(&form_, QFileDialog::AcceptOpen, tr("Åbn Sonavik-instrument"),
                            QString(), tr("Sonavik-filer (*.sonavik)"));
        if (!path.isEmpty())
            open(path);
    });
    menu_->addSeparator();
    lessonsAction_ = menu_->addAction(tr("&Spil lektionerne med denne klang"));
    lessonsAction_->setObjectName(QStringLiteral("actLektionerIKlang"));
    lessonsAction_->setCheckable(true);
    connect(lessonsAction_, &QAction::toggled, this, &TimbreChoice::setLessonsInTimbre);
    showChoice();
}

void TimbreChoice::showChoice() {
    if (!menu_)
        return;
    builtInAction_->setChecked(timbre_.builtIn);
    chosenAction_->setVisible(!timbre_.builtIn);
    chosenAction_->setChecked(!timbre_.builtIn);
    chosenAction_->setText(tr("Sonavik: %1").arg(name_));
    // The lessons' own timbre needs no choice to play them in.
    lessonsAction_->setEnabled(!timbre_.builtIn);
    // Unlike triggered, toggled is emitted by setChecked. With lessons_ true and the built-in
    // timbre chosen, the tick is taken away here; without the blocker that would reach
    // setLessonsInTimbre and store false. As it is, lessons_ stays true and the tick returns with
    // the next instrument.
    const QSignalBlocker noEcho(lessonsAction_);
    lessonsAction_->setChecked(lessons_ && !timbre_.builtIn);
}

}  // namespace harmoval
