#pragma once

class QWidget;

namespace harmoval {

class HeardSounds;
class Lattice;
class TimbreChoice;
class TuningDocument;
class WindowLessonHost;

// What the ear training, its listening test and the held chord are handed of Harmoval's window:
// the window itself (the parent of their windows and shortcuts, whose locale their numbers take
// and whose close stops a held chord), the lattice they draw beside and ring, the tuning document
// they read, the lessons' host (the sample rate, the player and the rings of a sounding chord)
// and what keeps the last sound heard. All of them outlive the parts.
struct EarTrainingParts {
    QWidget& form;
    const Lattice& lattice;
    const TuningDocument& document;
    WindowLessonHost& lessons;
    // What keeps the last sound heard, which a held chord becomes.
    HeardSounds& heard;
    // The timbre the held chord and the listening test sound in.
    const TimbreChoice& timbre;
};

}  // namespace harmoval
