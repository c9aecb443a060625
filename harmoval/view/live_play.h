#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "harmoval/model/tuning.h"
#include "live/live_engine.h"

class QLabel;
class QMenu;
class QWidget;

namespace gui {
class LiveKeyboard;
}

namespace harmoval {

class ChordRings;
class Lattice;

// Harmoval played live, from the computer keyboard or a MIDI keyboard: the chords' timbre at the
// exact frequencies of the tuning shown, the pitch classes sounding ringed on the lattice as the
// lessons ring theirs, and, in place of the readout's line of explanation, the beats per second of
// every third and fifth sounding (the explanation returns when they stop). Held notes follow every
// change of the tuning at once, and so do their beats.
class LivePlay : public QObject {
    Q_OBJECT

  public:
    using TuningOf = std::function<const TuningState&()>;
    using RateOf = std::function<int()>;
    using ToneOf = std::function<live::Tone(int sampleRate)>;

    // readoutLine is the readout's line of explanation, which the beats take the place of.
    LivePlay(QWidget& window, TuningOf tuning, RateOf sampleRate, const Lattice& lattice,
             ChordRings& rings, QLabel& readoutLine);
    ~LivePlay() override;

    gui::LiveKeyboard& keyboard() { return *keyboard_; }
    // The tone the keys play from the next note on (null: the chords' own timbre).
    void setTone(ToneOf tone);
    // The live play's commands at the end of menu.
    void addTo(QMenu& menu);
    // The tuning changed: held notes retuned, their beats written anew.
    void tuningChanged();
    // The line of beats ("lbSvaevninger"), shown while a third or a fifth sounds.
    QLabel* beatsLine() const { return beats_; }

  private:
    void notesChanged();
    void showBeats();

    TuningOf tuning_;
    ToneOf tone_;
    const Lattice& lattice_;
    ChordRings& rings_;
    QLabel& readoutLine_;
    QLabel* beats_ = nullptr;
    std::unique_ptr<gui::LiveKeyboard> keyboard_;
};

}  // namespace harmoval
