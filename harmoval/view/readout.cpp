/*
 * Writes the figures under the lattice's columns and the tooltips and accessible names of its
 * nodes, from a tuning handed in with each call. The checked radio button is the only record of
 * the chosen mode: mode() asks the buttons, and showValues asks mode() every time.
 * createModeButtons must therefore run before either of them. showIntervalTips needs no buttons,
 * since it covers both intervals whatever is checked, but it reads the note names from the
 * lattice's labels, so those must be up to date first.
 */
#include "harmoval/view/readout.h"

#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <string>

#include "gui/widgets.h"
#include "harmoval/model/beats.h"
#include "harmoval/model/exact_frequency.h"
#include "harmoval/view/lattice.h"
#include "harmoval/view/lattice_shapes.h"

namespace harmoval {

// The four buttons are made on one panel because Qt's radio buttons with the same parent exclude
// each other by default; mode() relies on at most one being checked.
void Readout::createModeButtons(QWidget* readoutPanel) {
    frequency_ = gui::makeRadioButton(
        readoutPanel, QStringLiteral("rbFre"),
        QCoreApplication::translate("harmoval::Readout", "Vis grundtonens FREKVENS"), {32, 88});
    cent_ = gui::makeRadioButton(
        readoutPanel, QStringLiteral("rbCent"),
        QCoreApplication::translate("harmoval::Readout", "Vis grundtonens CENT-værdi"), {32, 104});
    thirdError_ =
        gui::makeRadioButton(readoutPanel, QStringLiteral("rbterts"),
                             QCoreApplication::translate(
                                 "harmoval::Readout", "Vis afvigelsen fra den RENE terts i cent"),
                             {296, 88});
    fifthError_ =
        gui::makeRadioButton(readoutPanel, QStringLiteral("rbkvint"),
                             QCoreApplication::translate(
                                 "harmoval::Readout", "Vis afvigelsen fra den RENE kvint i cent"),
                             {296, 104});
    // mode() would answer frequency even with nothing checked; the check makes the panel show the
    // same choice.
    frequency_->setChecked(true);
}

// The switch has no default, so a compiler can warn when a new mode lacks a case. The frequency
// case leaves the switch for the final return, which gives every path a button.
QRadioButton* Readout::modeButton(ReadoutMode mode) const {
    switch (mode) {
        case ReadoutMode::cent:
            return cent_;
        case ReadoutMode::thirdError:
            return thirdError_;
        case ReadoutMode::fifthError:
            return fifthError_;
        case ReadoutMode::frequency:
            break;
    }
    return frequency_;
}

// Three buttons are tested and frequency is what remains, so there is a valid mode even if none is
// checked.
ReadoutMode Readout::mode() const {
    if (thirdError_->isChecked())
        return ReadoutMode::thirdError;
    if (fifthError_->isChecked())
        return ReadoutMode::fifthError;
    if (cent_->isChecked())
        return ReadoutMode::cent;
    return ReadoutMode::frequency;
}

// Mode and separator are read once before the loop, so all the columns of one pass agree.
void Readout::showValues(const TuningState& tuning) const {
    const ReadoutMode shown = mode();
    const std::string separator = gui::decimalSeparator(window_);
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        gui::setCaption(lattice_.valueLabel(c),
                        QString::fromStdString(readoutText(tuning, shown, c, separator)));
    }
}

namespace {

// "13,7 cent større end ren", "2,0 cent mindre end ren" or "ren".
QString deviationWords(const IntervalTipFigures& figures) {
    // The direction comes from figures.sign and the size from the ready-made text; a sign of 0
    // gives the word alone, without the size.
    const QString size = QString::fromStdString(figures.deviation);
    if (figures.sign > 0)
        return QCoreApplication::translate("harmoval::Readout", "%1 cent større end ren").arg(size);
    if (figures.sign < 0)
        return QCoreApplication::translate("harmoval::Readout", "%1 cent mindre end ren").arg(size);
    return QCoreApplication::translate("harmoval::Readout", "ren");
}

}  // namespace

// The note is looked up by the node's pitch class, not its column: the third above C reads its
// name from E's label. A row that is neither root nor third counts as the fifth row.
QString Readout::nodeLabel(int column, int row) const {
    const QString note = lattice_.nameLabel(pitchClassOfNode(column, row))->text();
    const QString rowName =
        row == kRootRow    ? QCoreApplication::translate("harmoval::Readout", "grundtonerækken")
        : row == kThirdRow ? QCoreApplication::translate("harmoval::Readout", "tertsrækken")
                           : QCoreApplication::translate("harmoval::Readout", "kvintrækken");
    // The upper C's column repeats the lowest one an octave up.
    if (column == kLastColumn)
        return QCoreApplication::translate("harmoval::Readout", "%1, %2, oktaven over")
            .arg(note, rowName);
    return QCoreApplication::translate("harmoval::Readout", "%1, %2").arg(note, rowName);
}

void Readout::showIntervalTips(const TuningState& tuning) const {
    // The beats of the tuning's own frequencies, at which the held chord and the listening test
    // sound.
    const FrequencyTable sounding = exactFrequencyTable(tuning);
    const std::string separator = gui::decimalSeparator(window_);
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        NodeShape* root = lattice_.node(c, kRootRow);
        if (pitchClassOfNode(c, kRootRow) == kFixedPitchClass) {
            root->setAccessibleName(
                QCoreApplication::translate("harmoval::Readout", "%1: ligger fast")
                    .arg(nodeLabel(c, kRootRow)));
        } else {
            // Cents are asked for by name here, not through mode(), so a root's accessible name
            // stays the same whichever readout the pupil picks.
            const QString cents =
                QString::fromStdString(readoutText(tuning, ReadoutMode::cent, c, separator));
            root->setAccessibleName(QCoreApplication::translate("harmoval::Readout", "%1: %2 cent")
                                        .arg(nodeLabel(c, kRootRow), cents));
        }
        // Column c is the lower note of the interval and the node stands for the upper one, so
        // each pass describes the third or fifth that starts at c.
        for (const int row : {kThirdRow, kFifthRow}) {
            NodeShape* node = lattice_.node(c, row);
            const int upper = pitchClassOfNode(c, row);
            if (upper == kFixedPitchClass) {
                // The tip says that C stays where it is.
                node->setAccessibleName(
                    QCoreApplication::translate("harmoval::Readout", "%1: ligger fast")
                        .arg(nodeLabel(c, row)));
                // Only the accessible name was written; skipping the rest leaves this node's
                // tooltip as it stood.
                continue;
            }
            // This one flag picks the error mode, the beat function and the wording together, so
            // that size, beats and name belong to the same interval.
            const bool third = row == kThirdRow;
            const IntervalTipFigures figures = intervalTipFigures(
                readoutValue(tuning, third ? ReadoutMode::thirdError : ReadoutMode::fifthError, c),
                third ? thirdBeats(sounding, c) : fifthBeats(sounding, c), separator);
            const QString deviation = deviationWords(figures);
            const QString beats = QString::fromStdString(figures.beats);
            const QString interval =
                third ? QCoreApplication::translate("harmoval::Readout", "Tertsen %1–%2")
                            .arg(lattice_.nameLabel(c)->text(), lattice_.nameLabel(upper)->text())
                      : QCoreApplication::translate("harmoval::Readout", "Kvinten %1–%2")
                            .arg(lattice_.nameLabel(c)->text(), lattice_.nameLabel(upper)->text());
            // This replaces the whole tooltip, which also clears lines added to it later, such as
            // those of RoughnessLayer::writeTips; that method must run after this one. The arg
            // call with several texts fills all markers in one pass, so a percent sign inside a
            // text is not taken for a marker.
            node->setToolTip(
                QCoreApplication::translate("harmoval::Readout", "%1: %2, %3 svævninger i sekundet")
                    .arg(interval, deviation, beats));
            // The tooltip names the interval by its two notes, while the accessible name gives the
            // node's own note and row, which tells a listener where the focus is.
            node->setAccessibleName(
                QCoreApplication::translate("harmoval::Readout", "%1: %2, %3 svævninger i sekundet")
                    .arg(nodeLabel(c, row), deviation, beats));
        }
    }
}

}  // namespace harmoval
