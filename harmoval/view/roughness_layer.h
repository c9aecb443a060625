#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

#include "harmoval/model/roughness.h"
#include "platform/indexed_table.h"

class QAction;
class QMenu;

namespace harmoval {

class Lattice;
class RoughnessLegend;
class TimbreChoice;
class TuningDocument;

// «Vis ruhed»: how rough every third and fifth of the lattice sounds in the chosen timbre, as a
// meter under each third's and fifth's node (its length and colour the interval's roughness by
// the sensory-dissonance model, full and red at kScaleTop), the key's triad's figure in a legend
// above the lattice, and in each interval's tooltip the figure and the partials that beat and how
// fast. The tooltips carry those lines whenever a Sonavik timbre is chosen or the meters are
// shown; with the built-in timbre and no meters they stay as they were.
//
// The meters lie over the rails and nodes and take no mouse events: presses and tooltips reach the
// nodes as before. They follow the nodes wherever the tuning and the arrangement put them.
class RoughnessLayer : public QWidget {
    Q_OBJECT
  public:
    // The roughness at which a meter is full (a roughness of two harmonic tones whose loudest
    // partial is 1): a rich tone's tempered thirds come near half of it, a sine's below a fifth.
    static constexpr double kScaleTop = 0.5;
    static constexpr int kMeterLength = 30;
    static constexpr int kMeterHeight = 5;
    static constexpr int kMeterGap = 3;  // below the node
    // The most beating pairs a tooltip lists.
    static constexpr int kTipBeats = 4;

    using RateOf = std::function<int()>;
    RoughnessLayer(const Lattice& lattice, const TuningDocument& document,
                   const TimbreChoice& timbre, RateOf sampleRate, QWidget* window);

    // The meters and the legend shown or hidden (remembered between runs).
    void setMetersShown(bool shown);
    bool metersShown() const { return shown_; }
    // The figures worked out again from the document and the timbre, and shown.
    void refresh();
    // The lines of roughness and beats added to the third's and fifth's tooltips the readout has
    // just written.
    void writeTips() const;

    const IntervalRoughness& figures(int column, bool third) const;
    double triadRoughness() const { return triad_; }
    // A meter's track in the window's coordinates.
    QRect meterRect(int column, bool third) const;
    // The colour of a roughness: green at 0 through yellow to red at kScaleTop and above.
    static QColor colourOf(double roughness);
    // The figure as the window shows it: two decimals with the window's decimal separator.
    QString figureText(double roughness) const;

    // «Vis ruhed», checkable, at the end of menu.
    void addTo(QMenu& menu);
    RoughnessLegend* legend() const { return legend_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QString intervalName(int column, bool third) const;
    void describe();

    const Lattice& lattice_;
    const TuningDocument& document_;
    const TimbreChoice& timbre_;
    RateOf sampleRate_;
    platform::IndexedTable<IntervalRoughness, 1, 13> thirds_{};
    platform::IndexedTable<IntervalRoughness, 1, 13> fifths_{};
    double triad_ = 0;
    bool shown_ = false;
    RoughnessLegend* legend_ = nullptr;
    QAction* action_ = nullptr;
};

// The legend of the meters, above the lattice beside the comparison's legend: «Ruhed: glat ▭ ru»
// and the key's triad's figure.
class RoughnessLegend : public QWidget {
    Q_OBJECT
  public:
    static constexpr QRect kArea{344, 1, 300, 14};
    static constexpr int kGradientLength = 48;

    explicit RoughnessLegend(QWidget* window);
    void setTriad(const QString& text);
    const QString& triad() const { return triad_; }
    // The texts' places, for checks that nothing is clipped: the caption, the two ends' words and
    // the triad's figure.
    QRect gradientRect() const;
    QRect triadRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString triad_;
};

}  // namespace harmoval
