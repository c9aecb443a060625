#include "harmoval/view/ear_training.h"

#include <QLabel>

#include "gui/widgets.h"
#include "harmoval/model/comparison.h"
#include "harmoval/view/comparison_outlines.h"
#include "harmoval/view/lattice.h"
#include "harmoval/view/lattice_shapes.h"
#include "harmoval/view/listening_test_window.h"
#include "harmoval/view/tform1.h"

namespace harmoval {
namespace {

// Where the lattice's thirds and fifths can stand (the rows' tops reach from about -20 to 260).
constexpr QRect kOutlineArea{100, 0, 560, 300};

// The compared temperament's name in a tooltip: its caption, without the blank some end in.
QString temperamentNameText(Preset preset) {
    const std::string_view name = temperamentName(preset);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).trimmed();
}

}  // namespace

EarTraining::EarTraining(TForm1& form) : QObject(&form), form_(form) {
    outlines_ = new ComparisonOutlines(form.lattice(), kOutlineArea, &form);
}

EarTraining::~EarTraining() = default;

QString EarTraining::presetCaption(Preset preset) {
    switch (preset) {
        case Preset::pyt:
            return QStringLiteral("Pythagoræisk");
        case Preset::ren:
            return QStringLiteral("Ren");
        case Preset::praet:
            return QStringLiteral("Prætoriansk");
        case Preset::tolvin:
            return QStringLiteral("\"Wohltemperierte\"");
        case Preset::werck1:
            return QStringLiteral("Werckmeister-III");
        case Preset::werck3:
            return QStringLiteral("Werckmeister-V");
        case Preset::lige:
            return QStringLiteral("Ligesvævende");
    }
    return {};
}

void EarTraining::compareWith(std::optional<Preset> preset) {
    outlines_->setCompared(preset);
    writeComparisonTips();
}

ListeningTestWindow& EarTraining::listeningTest() {
    if (!listeningTest_) {
        listeningTest_ = new ListeningTestWindow(form_);
        // Beside the main window, not over the lattice.
        const QRect frame = form_.window()->frameGeometry();
        listeningTest_->move(frame.right() - listeningTest_->width() - 24, frame.top() + 40);
    }
    return *listeningTest_;
}

void EarTraining::openListeningTest() {
    ListeningTestWindow& test = listeningTest();
    test.tuningChanged();
    test.show();
    test.raise();
    test.activateWindow();
}

void EarTraining::soundingChanged() {
    if (listeningTest_)
        listeningTest_->tuningChanged();
}

std::optional<Preset> EarTraining::compared() const {
    return outlines_->compared();
}

void EarTraining::intervalTipsWritten() {
    baseTips_.clear();
    const Lattice& lattice = form_.lattice();
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        for (const int row : {kThirdRow, kFifthRow}) {
            if (pitchClassOfNode(c, row) == kFixedPitchClass)
                continue;  // the fixed C's tooltip says only that it stays
            NodeShape* node = lattice.node(c, row);
            baseTips_.emplace_back(node, node->toolTip());
        }
    }
    writeComparisonTips();
}

void EarTraining::writeComparisonTips() {
    const std::optional<Preset> preset = outlines_->compared();
    const TuningState& current = form_.tuning();
    const TuningState& other = outlines_->comparedTuning();
    const std::string separator = gui::decimalSeparator(form_);
    const std::string name = preset ? temperamentNameText(*preset).toStdString() : std::string();
    const Lattice& lattice = form_.lattice();
    std::size_t next = 0;
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        for (const int row : {kThirdRow, kFifthRow}) {
            if (pitchClassOfNode(c, row) == kFixedPitchClass)
                continue;
            if (next >= baseTips_.size())
                return;
            QString tip = baseTips_[next++].second;
            if (preset) {
                // The interval sizes as the window holds them after its last change.
                const long double difference =
                    row == kThirdRow
                        ? static_cast<long double>(current.thirdCents[c]) - other.thirdCents[c]
                        : static_cast<long double>(current.fifthCents[c]) - other.fifthCents[c];
                tip += QLatin1Char('\n') +
                       QString::fromStdString(comparisonTipText(name, difference, separator));
            }
            lattice.node(c, row)->setToolTip(tip);
        }
    }
}

}  // namespace harmoval
