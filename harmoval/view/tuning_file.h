#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "audio/sound_player.h"
#include "harmoval/model/tuning.h"
#include "harmoval/sound/held_chord.h"

class QLabel;

namespace app {
class FileMenu;
class ProgramWindow;
}  // namespace app
namespace gui {
class Messages;
}

namespace harmoval {

class TuningDocument;

// Passes every sound on to the window's player and keeps the images of the last chord or lesson
// heard, so they can be saved as they sounded.
class HeardSounds final : public audio::SoundPlayer {
  public:
    explicit HeardSounds(std::unique_ptr<audio::SoundPlayer>& player) : player_(player) {}
    void play(std::span<const std::uint8_t> wavImage) override;
    // The chords of a chorale go to the player as one sequence, so that it can queue them back to
    // back; each is kept as the player takes it.
    void playSequence(audio::SoundSequence& sequence) override;
    void start(std::vector<std::uint8_t> wavImage, Ended ended) override;
    void startSequence(std::unique_ptr<audio::SoundSequence> sequence, Ended ended) override;
    void prepare(std::int32_t sampleRate) override { player_->prepare(sampleRate); }
    void stop() override { player_->stop(); }
    bool lastSoundStopped() const override { return player_->lastSoundStopped(); }
    std::optional<std::int64_t> playedSamples() const override { return player_->playedSamples(); }
    // A lesson begins: what is heard from now on is the new last sound.
    void beginSound() { beginning_ = true; }
    // The last chord or lesson heard as one WAV image (its chords one after another); empty
    // before anything has been heard.
    std::vector<std::uint8_t> lastSound() const;
    // Nothing has been heard yet.
    bool empty() const { return images_.empty() && !held_; }
    // A chord held until it is stopped becomes the last sound when it starts, and stays so until
    // another sound is heard; each retuning tells the frequencies it holds now. It is saved as
    // kHeldSoundMs of those frequencies, from the chord's first sample on.
    static constexpr std::int32_t kHeldSoundMs = 4000;
    void holdChord(std::int32_t sampleRate, const sound::HeldChord::Voices& hz,
                   const sound::Timbre& timbre = sound::builtInTimbre());

  private:
    void keep(std::span<const std::uint8_t> wavImage);

    std::unique_ptr<audio::SoundPlayer>& player_;
    bool beginning_ = true;
    std::vector<std::vector<std::uint8_t>> images_;
    struct Held {
        std::int32_t sampleRate;
        sound::HeldChord::Voices hz;
        sound::Timbre timbre;
    };
    std::optional<Held> held_;
};

// Harmoval's menus: the tuning out to Scala files and in from them, the last sound as WAV,
// recent scale files, About.
class TuningFile final : public QObject {
    Q_DECLARE_TR_FUNCTIONS(harmoval::TuningFile)

  public:
    // Takes an imported scale's slider positions as the pupil's own tuning (path: the file it
    // came from).
    using TakeTuning = std::function<void(const SliderPositions& positions, const QString& path)>;

    // Exports document's tuning, saves heard's last sound, and hands an imported tuning to take.
    TuningFile(const TuningDocument& document, HeardSounds& heard, TakeTuning take,
               app::ProgramWindow& window, gui::Messages& messages);

    app::FileMenu& menu() { return *menu_; }

    // "Eksportér stemning…": the current tuning as path, in the format its extension names: a
    // Scala scale (.scl) with the .kbm beside it, the MIDI Tuning Standard's bulk tuning dump
    // (.syx) or AnaMark's tuning file (.tun). The last two hold all 128 MIDI keys, key 60 at C's
    // exact frequency (kDisplayReferenceHz).
    void exportChosen();
    bool exportTo(const QString& path);
    // "Importér stemning…": a twelve-note octave scale made the own tuning, or refused with a
    // message and nothing changed. Whether it was taken. A keyboard mapping (.kbm) opens the
    // scale of its name beside it.
    void importChosen();
    bool importFrom(const QString& path);
    // "Gem lyd som WAV…".
    void saveSoundChosen();
    bool saveSoundTo(const QString& path);

    static QString filter();        // "Scala-skalaer (*.scl *.kbm)"
    static QString exportFilter();  // the three formats "Eksportér stemning…" writes

    // Where an own tuning is kept when Harmoval quits: a Scala scale in the user's data folder
    // (~/.local/share/harmoval-sonavik/harmoval/sidste-egne-stemning.scl).
    static QString ownTuningPath();
    // On quit: an own tuning (one moved by hand or imported) is written there and comes first in
    // "Seneste filer" as «Sidste egne stemning»; a preset is left alone. Whether one was kept.
    bool keepOwnTuning();

    // Shows an imported scale's own description (its file's description line) under the
    // temperament's name in form, as long as the tuning is the one imported; tuningChanged() tells
    // of every change of the tuning.
    void showDescriptionIn(QWidget& form);
    void tuningChanged();
    // The description shown now; empty while none is.
    QString shownDescription() const;

    // The name the save dialogs start with, without its extension: the file the tuning came from
    // or went to while it is unchanged since, else the temperament's name («werckmeister-iii»).
    QString suggestedName() const;

  private:
    const TuningDocument& document_;
    HeardSounds& heard_;
    TakeTuning take_;
    gui::Messages& messages_;
    app::FileMenu* menu_;
    QString lastFile_;
    std::array<long double, 11> lastFileCents_{};
    // The description of the scale imported last (empty after an export), and where it shows.
    QString description_;
    QLabel* descriptionLabel_ = nullptr;
};

}  // namespace harmoval
