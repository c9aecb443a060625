#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound_player.h"
#include "harmoval/model/tuning_document.h"
#include "harmoval/sound/lessons.h"

class QLabel;
class QTimer;

namespace gui {
class Messages;
}

namespace harmoval {

class ChordRings;
class Lattice;

// What the listening lessons read and change of Harmoval's window, each step as it runs: the key
// buttons and note names of the lattice, the lesson text DuHoer, the lesson timer Timer3, the
// tuning document (the tuning, the chosen key and the temperament's name as the caption shows
// it), the messages to the pupil and the rings of the sounding chord. It owns what plays the
// chords.
class WindowLessonHost final : public sound::LessonHost {
  public:
    // The window's parts the lessons use; they outlive the host.
    struct Parts {
        const Lattice& lattice;
        QLabel& lessonText;   // DuHoer
        QTimer& lessonTimer;  // Timer3
        ChordRings& chordRings;
        gui::Messages& messages;
        TuningDocument& document;
    };

    WindowLessonHost(const Parts& parts, std::unique_ptr<audio::SoundPlayer> player);

    // What plays the chords from now on (never null).
    void setPlayer(std::unique_ptr<audio::SoundPlayer> player);
    std::unique_ptr<audio::SoundPlayer>& ownedPlayer() { return player_; }
    // A player that the lessons play through instead, in front of the owned one (which it plays
    // on); null for none.
    void setPlayThrough(audio::SoundPlayer* through) { through_ = through; }
    void setSampleRate(std::int32_t sampleRate) { sampleRate_ = sampleRate; }
    // Whether the lessons play the tuning's exact frequencies (exactFrequencyTable) instead of
    // their table of whole hertz (IndlaesFrek, the default); from the next lesson's start on.
    void setExactFrequencies(bool exact) { exactFrequencies_ = exact; }
    bool exactFrequencies() const { return exactFrequencies_; }
    // Runs whenever a lesson (or anything else) takes the player to play a sound: what must end
    // before another sound starts (a held chord) ends there.
    void setBeforeSound(std::function<void()> beforeSound) {
        beforeSound_ = std::move(beforeSound);
    }

    // Told of every chord the lessons sound (its voices' note indices), after its rings, and of its
    // end (no notes).
    void setChordListener(std::function<void(const std::vector<int>&)> listener) {
        chordListener_ = std::move(listener);
    }

    // Runs whenever the lesson timer is switched on or off: a lesson begins or ends.
    void setLessonTimerChanged(std::function<void()> changed) {
        lessonTimerChanged_ = std::move(changed);
    }

    bool isKeyButtonChecked(int i) const override;
    int keyColumn() const override { return parts_.document.keyColumn(); }
    void setKeyColumn(int column) override { parts_.document.setKeyColumn(column); }
    // Empty for a column outside 1 ... 13.
    std::string noteName(int column) const override;
    std::string temperamentName() const override;
    void setLessonText(sound::LessonTextColour colour, const std::string& caption) override;
    void setLessonTextVisible(bool visible) override;
    void setLessonTimerEnabled(bool enabled) override;
    void fillFrequencies() override;
    FrequencyTable& frequencies() override { return parts_.document.frequencies(); }
    FrequencyTable& savedFrequencies() override { return parts_.document.savedFrequencies(); }
    std::int32_t sampleRate() const override { return sampleRate_; }
    audio::SoundPlayer& player() override {
        if (beforeSound_)
            beforeSound_();
        return through_ != nullptr ? *through_ : *player_;
    }
    void prepareSound(std::int32_t sampleRate) override { player_->prepare(sampleRate); }
    void showMessage(const std::string& text) override;
    // Rings the sounding chord's nodes on the lattice: every voice's root node (C's in the first
    // and the last column), and for a triad the key's third and fifth.
    void chordSounding(const std::vector<int>& notes, bool triad) override;
    void chordEnded() override;
    // The timbre the lessons play in (by default their own).
    void setTimbre(std::function<const sound::Timbre&()> timbre) { timbre_ = std::move(timbre); }
    const sound::Timbre& timbre() const override {
        return timbre_ ? timbre_() : sound::LessonHost::timbre();
    }

  private:
    Parts parts_;
    std::unique_ptr<audio::SoundPlayer> player_;
    std::int32_t sampleRate_ = 0;
    bool exactFrequencies_ = false;
    std::function<void()> beforeSound_;
    std::function<void()> lessonTimerChanged_;
    std::function<void(const std::vector<int>&)> chordListener_;
    audio::SoundPlayer* through_ = nullptr;
    std::function<const sound::Timbre&()> timbre_;
};

}  // namespace harmoval
