#pragma once

#include <QString>

#include "harmoval/model/tuning.h"

class QRadioButton;
class QWidget;

namespace harmoval {

class Lattice;

// The readout row of Harmoval's window: the four buttons that choose what it shows, each column's
// value under its note name in the chosen mode (the root's frequency or cent value, or how far
// the third or the fifth above it lies from pure), and the tips of the third and fifth nodes with
// their deviation from pure and their beats.
//
// The row shows the tuning it is handed and keeps none of its own; its numbers take the decimal
// separator of the window's locale, and its tips the note names the lattice shows.
class Readout {
  public:
    Readout(const Lattice& lattice, const QWidget& window) : lattice_(lattice), window_(window) {}

    // The mode buttons rbFre, rbCent, rbterts and rbkvint at their places on the readout panel,
    // rbFre checked. No handlers are connected.
    void createModeButtons(QWidget* readoutPanel);
    QRadioButton* modeButton(ReadoutMode mode) const;
    // The mode whose button is checked.
    ReadoutMode mode() const;

    // Each column's value in the chosen mode, from the cents and the interval sizes as they stand
    // (updateIntervals first for the interval modes).
    void showValues(const TuningState& tuning) const;
    // Each third and fifth node's tip; the beats are those of the tuning's exact frequencies
    // (exactFrequencyTable), at which the held chord and the listening test sound. The C nodes keep
    // theirs: C stays where it is. And every node's accessible name, which a screen reader reads:
    // its note and row with the tip's figures
    // ("E, tertsrækken: 13,7 cent større end ren, 11,0 svævninger i sekundet"), a root's cents.
    void showIntervalTips(const TuningState& tuning) const;
    // "E, tertsrækken": the note a node stands for and its row.
    QString nodeLabel(int column, int row) const;

  private:
    const Lattice& lattice_;
    const QWidget& window_;
    QRadioButton* frequency_ = nullptr;
    QRadioButton* cent_ = nullptr;
    QRadioButton* thirdError_ = nullptr;
    QRadioButton* fifthError_ = nullptr;
};

}  // namespace harmoval
