#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "harmoval/model/presets.h"

namespace harmoval {

class ComparisonOutlines;
class ListeningTestWindow;
class TForm1;

// What trains the pupil's ear beside the window's own lessons: a second temperament drawn beside
// the current one, and the blind A/B/X listening test. The window makes it once it stands, tells it
// when the interval tooltips have been written and when anything a held chord plays has changed
// (tuning, key, selection).
class EarTraining : public QObject {
    Q_OBJECT
  public:
    explicit EarTraining(TForm1& form);
    ~EarTraining() override;

    // "Sammenlign med": outlines of a preset's thirds and fifths beside the current nodes, and a
    // line in every interval tooltip with the difference; nullopt ("Ingen") removes them.
    void compareWith(std::optional<Preset> preset);
    std::optional<Preset> compared() const;
    ComparisonOutlines& outlines() { return *outlines_; }

    // The menu caption of a preset (the caption of its button).
    static QString presetCaption(Preset preset);

    // "Lyttetest…": shows the A/B/X test's window (made on first use) and brings it forward.
    void openListeningTest();
    ListeningTestWindow& listeningTest();

    // Stops a held chord, if one sounds (nothing yet holds one).
    void stopHeldChord() {}

    // From the window.
    void intervalTipsWritten();
    void soundingChanged();

  private:
    void writeComparisonTips();

    TForm1& form_;
    ComparisonOutlines* outlines_ = nullptr;
    ListeningTestWindow* listeningTest_ = nullptr;
    // The interval tooltips as the window wrote them, per column and row (third, fifth).
    std::vector<std::pair<QObject*, QString>> baseTips_;
};

}  // namespace harmoval
