#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "audio/sound_player.h"
#include "harmoval/model/frequency_table.h"
#include "harmoval/sound/timbre.h"

// The three listening lessons of Harmoval: the major triad of the chosen key with a pure and then
// with the tempered third and fifth, and two four-part chorales. Each lesson is a script of
// numbered steps, one step per tick of the lesson timer; text steps write what the pupil hears
// above the lattice, sound steps play chords in the frequencies of the current tuning.
namespace harmoval::sound {

// Interval of the lesson timer (Timer3) in ms.
inline constexpr int kLessonTickMs = 500;

// The first step of each lesson.
inline constexpr int kTriadLessonStart = 0;
inline constexpr int kChoraleLessonStart = 10;
inline constexpr int kJazzChoraleLessonStart = 20;

// Number of key buttons under the lattice, sp1 ... sp13.
inline constexpr int kKeyButtonCount = 13;

enum class LessonTextColour { Black, Red };

// What the lessons need of the window. The window owns all of it; the lessons read every value
// at the moment a step runs, so a key or temperament changed during a pause counts from the next
// step on.
class LessonHost {
  public:
    virtual ~LessonHost() = default;

    // Whether key button sp<i> is checked, i = 1 ... kKeyButtonCount.
    virtual bool isKeyButtonChecked(int i) const = 0;
    // keyColumn: the number of the chosen key button, 0 when none was found.
    virtual int keyColumn() const = 0;
    virtual void setKeyColumn(int column) = 0;
    // The caption of nameLabels[column], column = 1 ... 13 ("C", "C#", ... "H", "C").
    virtual std::string noteName(int column) const = 0;
    // The caption of lbStemning: the current temperament's name or "Din Egen Stemning!".
    virtual std::string temperamentName() const = 0;

    // DuHoer: its font colour and caption, and whether it is shown.
    virtual void setLessonText(LessonTextColour colour, const std::string& caption) = 0;
    virtual void setLessonTextVisible(bool visible) = 0;

    // Timer3 on and off. Switching on a timer that already runs leaves it running in its rhythm.
    virtual void setLessonTimerEnabled(bool enabled) = 0;

    // IndlaesFrek: fills frequencies() from the current cents.
    virtual void fillFrequencies() = 0;
    virtual FrequencyTable& frequencies() = 0;
    // The copy of frequencies[-24 ... 26] that undoes the triad lesson's pure intervals.
    virtual FrequencyTable& savedFrequencies() = 0;
    // The program's sample-rate setting, used for the three-voice chords.
    virtual std::int32_t sampleRate() const = 0;
    // Plays a WAV image to its end.
    virtual audio::SoundPlayer& player() = 0;
    // A sound of sampleRate follows soon (a lesson's first chord): the player may open its device
    // now, so that the chord begins at its tick. Without changing anything else (a held chord
    // sounds on until the chord begins).
    virtual void prepareSound(std::int32_t sampleRate) { static_cast<void>(sampleRate); }

    // A chord of a lesson is about to sound: its voices' note indices (the triad's root, third
    // and fifth, a chorale's four voices), and whether it is a triad on the key's root. The
    // chord ended: chordEnded. Both are told around every chord; a host that shows nothing of
    // them leaves them as they are.
    virtual void chordSounding(const std::vector<int>& notes, bool triad) {
        static_cast<void>(notes);
        static_cast<void>(triad);
    }
    virtual void chordEnded() {}
    // The timbre the lessons' chords sound in: their own (builtInTimbre) unless the pupil chose
    // another for them. Read once as each lesson's chord or chorale starts.
    virtual const Timbre& timbre() const;

    // A modal message to the pupil with one OK button.
    virtual void showMessage(const std::string& text) = 0;
};

// The lesson scripts and their step counter (sequenceStep). The window forwards the clicks of
// BitBtn1 ... BitBtn3 and the ticks of Timer3 here.
class ListeningLessons {
  public:
    explicit ListeningLessons(LessonHost& host) : host_(host) {}
    // Waits for a chord still being rendered ahead.
    ~ListeningLessons();
    ListeningLessons(const ListeningLessons&) = delete;
    ListeningLessons& operator=(const ListeningLessons&) = delete;

    // The triad lesson. Without a checked key button it only tells the pupil to choose one.
    void BitBtn1Click();
    // The chorale without chromatic notes.
    void BitBtn2Click();
    // The chorale with chromatic notes ("Jazz-koral").
    void BitBtn3Click();
    // One tick: runs step sequenceStep, then counts on to the next step, whatever the step did.
    void Timer3Timer();

    // The step the next tick runs.
    int sequenceStep() const { return sequenceStep_; }

    // Whether a lesson runs: from its button until its last step (its chords and the pauses
    // between them).
    bool running() const { return running_; }
    // Ends the lesson that runs, between its chords, as a chord the pupil stopped ends it: the
    // text goes, the timer stops and the step counter stands one past the lesson's last step.
    // (A chord that sounds is stopped through the player.) Nothing when no lesson runs.
    void stop();

  private:
    // keyColumn := the last checked key button; unchanged when none is checked.
    void scanKeyButtons();
    // Scans the key buttons; with none checked, tells the pupil to choose one and returns false.
    bool findCheckedKey();
    // Runs the first step of a lesson at once and lets the timer run the rest.
    void start(int firstStep);
    void runStep(int step);
    // The lesson's last step: the text hidden and the timer stopped.
    void finish();

    // The chord a lesson's next step plays, rendered on a thread of its own from what the step
    // will read; the step takes it if that still holds (the same notes, rate, frequencies and
    // timbre), and renders afresh otherwise. The bytes are the same either way.
    struct AheadChord {
        std::vector<int> notes;
        std::int32_t sampleRate = 0;
        std::vector<double> hz;
        Timbre timbre;
        std::future<std::vector<std::uint8_t>> image;
    };
    void renderAhead(std::vector<int> notes, std::int32_t sampleRate, const FrequencyTable& table,
                     std::function<std::vector<std::uint8_t>()> render);
    // The image rendered ahead for these notes from this table at this rate; empty when there is
    // none or it was rendered from something else. Drops it either way.
    std::vector<std::uint8_t> takeAhead(const std::vector<int>& notes, std::int32_t sampleRate,
                                        const FrequencyTable& table);

    LessonHost& host_;
    int sequenceStep_ = 0;
    bool running_ = false;
    AheadChord ahead_;
};

}  // namespace harmoval::sound
