#include "harmoval/view/readout.h"

#include <QLabel>
#include <QRadioButton>
#include <string>

#include "gui/widgets.h"
#include "harmoval/model/beats.h"
#include "harmoval/view/lattice.h"
#include "harmoval/view/lattice_shapes.h"

namespace harmoval {

void Readout::createModeButtons(QWidget* readoutPanel) {
    frequency_ = gui::makeRadioButton(readoutPanel, QStringLiteral("rbFre"),
                                      QStringLiteral("Vis grundtonens FREKVENS"), {32, 88});
    cent_ = gui::makeRadioButton(readoutPanel, QStringLiteral("rbCent"),
                                 QStringLiteral("Vis grundtonens CENT-værdi"), {32, 104});
    thirdError_ =
        gui::makeRadioButton(readoutPanel, QStringLiteral("rbterts"),
                             QStringLiteral("Vis afvigelsen fra den RENE terts i cent"), {296, 88});
    fifthError_ = gui::makeRadioButton(readoutPanel, QStringLiteral("rbkvint"),
                                       QStringLiteral("Vis afvigelsen fra den RENE kvint i cent"),
                                       {296, 104});
    frequency_->setChecked(true);
}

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

ReadoutMode Readout::mode() const {
    if (thirdError_->isChecked())
        return ReadoutMode::thirdError;
    if (fifthError_->isChecked())
        return ReadoutMode::fifthError;
    if (cent_->isChecked())
        return ReadoutMode::cent;
    return ReadoutMode::frequency;
}

void Readout::showValues(const TuningState& tuning) const {
    const ReadoutMode shown = mode();
    const std::string separator = gui::decimalSeparator(window_);
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        gui::setCaption(lattice_.valueLabel(c),
                        QString::fromStdString(readoutText(tuning, shown, c, separator)));
    }
}

void Readout::showIntervalTips(const TuningState& tuning) const {
    TuningState sounding = tuning;
    IndlaesFrek(sounding);
    const std::string separator = gui::decimalSeparator(window_);
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        for (const int row : {kThirdRow, kFifthRow}) {
            const int upper = pitchClassOfNode(c, row);
            if (upper == kFixedPitchClass)
                continue;
            const bool third = row == kThirdRow;
            const std::string text = intervalTipText(
                third ? Interval::third : Interval::fifth,
                lattice_.nameLabel(c)->text().toStdString(),
                lattice_.nameLabel(upper)->text().toStdString(),
                readoutValue(tuning, third ? ReadoutMode::thirdError : ReadoutMode::fifthError, c),
                third ? thirdBeats(sounding.frequencies, c) : fifthBeats(sounding.frequencies, c),
                separator);
            lattice_.node(c, row)->setToolTip(QString::fromStdString(text));
        }
    }
}

}  // namespace harmoval
