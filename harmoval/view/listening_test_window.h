#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>

#include "harmoval/sound/listening_test.h"
#include "harmoval/sound/staircase.h"
#include "harmoval/view/window_parts.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class QRadioButton;

namespace harmoval {

// "Lyttetest": a small window of its own for the blind A/B/X test. Each round plays A (the chord
// of the window's key in just intonation), B (the same chord in the current tuning) and X, one
// of the two drawn by a seeded generator; the pupil answers "X er A" or "X er B" (or the keys A
// and B), "Hør igen" plays the three once more. After each answer: right or wrong, B's third's
// and fifth's deviation and the beats they were played with, the chord ringed on the lattice,
// the score, and from ten rounds on whether it could be guessing.
//
// The chords are read from the window's tuning and key when a round starts, and played through
// the window's player. A tuning in which the round's interval is pure makes A and B the same:
// the window says so, and starts no round until something changes.
class ListeningTestWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ListeningTestWindow(const EarTrainingParts& parts);

    // The generator of the X's starts again from seed, and the run from nothing (for tests).
    void setSeed(std::uint32_t seed);
    const sound::ListeningRounds& rounds() const { return rounds_; }
    sound::RoundKind kind() const;

    // The commands of the buttons.
    void newRound();
    void playAgain();
    void answer(bool saysA);

    // The window's tuning, key or selection changed: says again whether A and B can differ.
    void tuningChanged();

    // The number of rounds a run has, chosen before it starts («Runder»); a run ends with its
    // last answer, passed where guessing reaches the score at most 1 in 20.
    int roundsChosen() const;
    bool runFinished() const;
    // «Find din grænse»: B is the pure chord mistuned by a staircase's cents, which finds the
    // smallest mistuning the pupil hears; null in the ordinary test.
    const sound::Staircase* staircase() const { return staircase_ ? &*staircase_ : nullptr; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The rings of the last answer belong to this window: they go when it closes.
    void hideEvent(QHideEvent* event) override;

  private:
    void kindChanged();
    // Another number of rounds or the other mode: a new run.
    void restartRun();
    // Whether the round's A and B differ; if not, says so and returns false.
    bool checkDifferent();
    // A, B and X, each after a pause but the first: part 0 ... 4 (chord, pause, chord, pause,
    // chord), each started when the one before it has been heard.
    void playChords();
    void playPart(std::size_t part);
    void showScore();
    void enableAnswers(bool enabled);

    EarTrainingParts parts_;
    sound::ListeningRounds rounds_;
    sound::RoundChords chords_;
    sound::RoundKind roundKind_ = sound::RoundKind::triad;
    int roundKey_ = 1;

    QRadioButton* rbTreklang_ = nullptr;
    QRadioButton* rbTerts_ = nullptr;
    QRadioButton* rbKvint_ = nullptr;
    QPushButton* btNyRunde_ = nullptr;
    QPushButton* btHoerIgen_ = nullptr;
    QPushButton* btXerA_ = nullptr;
    QPushButton* btXerB_ = nullptr;
    QLabel* lbStatus_ = nullptr;
    QLabel* lbSvar_ = nullptr;
    QLabel* lbPoint_ = nullptr;
    QLabel* lbGaet_ = nullptr;
    QComboBox* cbRunder_ = nullptr;
    QCheckBox* cbGraense_ = nullptr;
    std::optional<sound::Staircase> staircase_;
    // Keeps the player's device from closing while the window shows.
    QTimer* keepDevice_ = nullptr;
};

}  // namespace harmoval
