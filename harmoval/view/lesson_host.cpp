#include "harmoval/view/lesson_host.h"

#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <QRect>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "gui/look.h"
#include "gui/messages.h"
#include "gui/translation.h"
#include "gui/widgets.h"
#include "harmoval/model/exact_frequency.h"
#include "harmoval/view/chord_rings.h"
#include "harmoval/view/lattice.h"
#include "harmoval/view/lattice_shapes.h"

namespace harmoval {
namespace {

// The lines the lessons compose, as gui::coreText matches them.
const char* const kLessonLineTemplates[] = {
    QT_TRANSLATE_NOOP("harmoval::core", "Du hører en %1-durtreklang, med REN terts og REN kvint"),
    QT_TRANSLATE_NOOP("harmoval::core", "Du hører nu en %1-durtreklang stemt i %2"),
    QT_TRANSLATE_NOOP("harmoval::core", "Koral: En 4-stemmig sats i %1-dur uden kromatik"),
    QT_TRANSLATE_NOOP("harmoval::core", "\"Jazz-koral\": En 4-stemmig sats i %1-dur med kromatik"),
};

}  // namespace

WindowLessonHost::WindowLessonHost(const Parts& parts, std::unique_ptr<audio::SoundPlayer> player)
    : parts_(parts), player_(std::move(player)) {}

void WindowLessonHost::setPlayer(std::unique_ptr<audio::SoundPlayer> player) {
    player_ = std::move(player);
}

bool WindowLessonHost::isKeyButtonChecked(int i) const {
    return parts_.lattice.keyButton(i)->isChecked();
}

std::string WindowLessonHost::noteName(int column) const {
    // A lesson step asks with keyColumn, which is 0 when no key button was found checked; the
    // key buttons' radio group keeps one checked, but the look-up must not rely on that.
    if (column < kFirstColumn || column > kLastColumn)
        return {};
    return parts_.lattice.nameLabel(column)->text().toStdString();
}

std::string WindowLessonHost::temperamentName() const {
    return parts_.document.temperamentName();
}

void WindowLessonHost::setLessonText(sound::LessonTextColour colour, const std::string& caption) {
    gui::setTextColour(&parts_.lessonText, colour == sound::LessonTextColour::Red
                                               ? gui::style::kRed
                                               : gui::style::kWindowText);
    parts_.lessonText.setText(gui::coreText("harmoval::core", caption, kLessonLineTemplates));
}

void WindowLessonHost::setLessonTextVisible(bool visible) {
    parts_.lessonText.setVisible(visible);
}

void WindowLessonHost::setLessonTimerEnabled(bool enabled) {
    // A lesson started while another runs keeps the timer's rhythm: start() would restart it.
    if (!enabled) {
        parts_.lessonTimer.stop();
    } else if (!parts_.lessonTimer.isActive()) {
        parts_.lessonTimer.start();
    }
    if (lessonTimerChanged_)
        lessonTimerChanged_();
}

void WindowLessonHost::fillFrequencies() {
    if (exactFrequencies_)
        parts_.document.frequencies() = exactFrequencyTable(parts_.document.tuning());
    else
        parts_.document.fillFrequencies();
}

void WindowLessonHost::showMessage(const std::string& text) {
    parts_.messages.show(gui::coreText("harmoval::core", text));
}

void WindowLessonHost::chordSounding(const std::vector<int>& notes, bool triad) {
    std::vector<QWidget*> rings;
    const auto ring = [&](int column, int row) {
        QWidget* node = parts_.lattice.node(column, row);
        if (std::find(rings.begin(), rings.end(), node) == rings.end())
            rings.push_back(node);
    };
    for (const int note : notes) {
        // Note index n is pitch class ((n - 1) mod 12) + 1 in any octave; C's root stands in the
        // first and in the last column.
        const int pitchClass = ((note - 1) % 12 + 12) % 12 + 1;
        ring(pitchClass, kRootRow);
        if (pitchClass == kFixedPitchClass)
            ring(kLastColumn, kRootRow);
    }
    const int key = parts_.document.keyColumn();
    if (triad && key >= kFirstColumn && key <= kLastColumn) {
        ring(key, kThirdRow);
        ring(key, kFifthRow);
    }
    parts_.chordRings.raise();
    parts_.chordRings.setRings(rings);
    if (chordListener_)
        chordListener_(notes);
}

void WindowLessonHost::chordEnded() {
    parts_.chordRings.setRings({});
    if (chordListener_)
        chordListener_({});
}

}  // namespace harmoval
