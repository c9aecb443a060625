/*
 * Draws how rough one tone sounds against itself at intervals from 0 to 1200 cents, and keeps that
 * picture in step with the main form. The window's refresh() copies the tone out of the form and
 * hands it to setTone(), which recomputes curve and minima only when the input differs. The marks
 * come by a separate path, from the combo box through markChosen(). Painting, labels and the
 * accessible description all work from those cached members. While the window is hidden, changes
 * of the tone are ignored, so whoever shows it must call refresh() first, as the menu action does.
 */
#include "sonavik/editor/consonance_view.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/program_window.h"
#include "gui/placement.h"
#include "harmoval/model/presets.h"
#include "harmoval/model/tuning.h"
#include "sonavik/editor/tform1.h"
#include "sonavik/engine/playback.h"

namespace sonavik::editor {
namespace {

constexpr int kMargin = 8;
const QColor kCurveColour(0x20, 0x40, 0xa0);
const QColor kThirdColour(0xc0, 0x30, 0x20);
const QColor kFifthColour(0x10, 0x80, 0x30);
const QColor kGridColour(0xd0, 0xd0, 0xd0);

QString ratioText(const consonance::Ratio& r) {
    return QStringLiteral("%1/%2").arg(r.p).arg(r.q);
}

// The pure intervals a pupil meets first, with their ratios.
std::vector<ConsonanceView::Mark> pureMarks() {
    std::vector<ConsonanceView::Mark> marks;
    // Only 3/2 gets the fifth flag and so the fifth colour; the other five, 4/3 and 2/1 among
    // them, are drawn in the third colour. 3/2 comes out at about 701.955 cents, so marks need not
    // fall on whole cents.
    const consonance::Ratio ratios[] = {{6, 5}, {5, 4}, {4, 3}, {3, 2}, {5, 3}, {2, 1}};
    for (const consonance::Ratio& r : ratios)
        marks.push_back({r.cents(), ratioText(r), r == consonance::Ratio{3, 2}});
    return marks;
}

// A temperament's twelve major thirds and twelve fifths, as Harmoval tunes them.
std::vector<ConsonanceView::Mark> presetMarks(harmoval::Preset preset) {
    harmoval::TuningState state;
    // The preset's positions must be in the state before updateIntervals() runs, as the cents read
    // below are taken after it. Both arrays are read from index 1 to 12, which gives 24 marks, a
    // third and a fifth in turn.
    harmoval::scrolTILcent(state, harmoval::presetPositions(preset));
    harmoval::updateIntervals(state);
    std::vector<ConsonanceView::Mark> marks;
    for (int c = 1; c <= 12; ++c) {
        marks.push_back({state.thirdCents[c], QString(), false});
        marks.push_back({state.fifthCents[c], QString(), true});
    }
    return marks;
}

}  // namespace

ConsonanceView::ConsonanceView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("konsonansKurve"));
    setMinimumSize(520, 260);
    setAccessibleName(tr("Konsonanskurve"));
}

void ConsonanceView::setTone(const consonance::Magnitudes& magnitudes, double f0Hz,
                             int sampleRate) {
    // An exact comparison is enough here, because it only has to catch the same tone being set
    // again. An empty curve never takes the shortcut, so the first call always goes on to
    // describe() and update().
    if (magnitudes == magnitudes_ && f0Hz == f0Hz_ && sampleRate == sampleRate_ && !curve_.empty())
        return;
    magnitudes_ = magnitudes;
    f0Hz_ = f0Hz;
    sampleRate_ = sampleRate;
    // Zero, negative and NaN frequencies all fail this test. Curve and minima are then emptied
    // together, so that labels() and the description cannot show minima of an earlier tone.
    if (f0Hz > 0) {
        curve_ = consonance::dissonanceCurve(magnitudes, f0Hz, sampleRate);
        minima_ = consonance::curveMinima(magnitudes, f0Hz, sampleRate, curve_);
    } else {
        curve_.clear();
        minima_.clear();
    }
    describe();
    update();
}

void ConsonanceView::setMarks(std::vector<Mark> marks) {
    marks_ = std::move(marks);
    describe();
    update();
}

QRect ConsonanceView::plotRect() const {
    const QFontMetrics metrics(font());
    const int left = kMargin + metrics.horizontalAdvance(QStringLiteral("0,00")) + 6;
    const int bottom = height() - kMargin - metrics.height() - 4;
    const int top = kMargin + metrics.height() + 6;  // room for the minima's ratios
    return QRect(QPoint(left, top), QPoint(width() - kMargin - 14, bottom));
}

// Maps 0 to 1200 cents linearly onto the plot's width: in a plot 480 pixels wide, 700 cents lies
// 280 pixels right of its left edge. Nothing is clamped, so callers keep to the octave themselves.
int ConsonanceView::xOf(double cents) const {
    const QRect plot = plotRect();
    return plot.left() + static_cast<int>(std::lround(cents / 1200 * plot.width()));
}

// The value at the plot's upper edge: 8 % above the highest roughness, so a peak of 2 gives 2.16.
// An empty or all-zero curve gives 1, because yOf() divides by this.
double ConsonanceView::top() const {
    const double highest = curve_.empty() ? 0 : *std::max_element(curve_.begin(), curve_.end());
    return highest > 0 ? highest * 1.08 : 1;
}

int ConsonanceView::yOf(double roughness) const {
    const QRect plot = plotRect();
    return plot.bottom() - static_cast<int>(std::lround(roughness / top() * plot.height()));
}

std::vector<ConsonanceView::Label> ConsonanceView::labels() const {
    std::vector<Label> labels;
    const QFontMetrics metrics(font());
    const QRect plot = plotRect();
    for (int c = 0; c <= 1200; c += 200) {
        const QString text = c == 1200 ? tr("%1 cent").arg(c) : QString::number(c);
        const int w = metrics.horizontalAdvance(text);
        int left = xOf(c) - w / 2;
        // The last text is the widest, since it carries the unit, and centred under 1200 cents it
        // could run past the widget's right margin; it is pushed left instead.
        left = std::min(left, width() - kMargin - w);
        labels.push_back({text, QRect(left, plot.bottom() + 4, w, metrics.height())});
    }
    // Far enough left that the first minimum always gets its label. The pass below compares each
    // label only with the last one kept, so it relies on minima_ running from low to high cents.
    int lastRight = -1000;
    for (const consonance::CurveMinimum& m : minima_) {
        const QString text = ratioText(m.ratio);
        const int w = metrics.horizontalAdvance(text);
        QRect rect(xOf(m.cents) - w / 2, yOf(m.roughness) - metrics.height() - 4, w,
                   metrics.height());
        // A label sits 4 pixels above its minimum, but is never placed higher than the margin.
        rect.moveTop(std::max(rect.top(), kMargin));
        // Minima closer than their labels are wide keep the first one's label only.
        if (rect.left() <= lastRight + 2)
            continue;
        lastRight = rect.right();
        labels.push_back({text, rect});
    }
    return labels;
}

void ConsonanceView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const QRect plot = plotRect();
    painter.setPen(kGridColour);
    for (int c = 0; c <= 1200; c += 100)
        painter.drawLine(xOf(c), plot.top(), xOf(c), plot.bottom());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    const QFontMetrics metrics(font());
    painter.drawText(QRect(kMargin, plot.bottom() - metrics.height() / 2, plot.left() - kMargin - 4,
                           metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
    // The grid and axes are already drawn at this point; the cent labels are not, as they come
    // from labels() at the end.
    if (curve_.empty()) {
        painter.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap,
                         tr("Ingen kurve: den første tone har ingen frekvens."));
        return;
    }
    QPainterPath path;
    for (std::size_t c = 0; c < curve_.size(); ++c) {
        // The index into the curve is the interval in cents. x stays fractional here, while yOf()
        // rounds to whole pixels.
        const QPointF p(plot.left() + c * plot.width() / 1200.0, yOf(curve_[c]));
        if (c == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    painter.setPen(QPen(kCurveColour, 2));
    painter.drawPath(path);
    for (const Mark& mark : marks_) {
        // xOf() does not clamp, so a mark outside the octave would be drawn outside the plot. The
        // unison and the octave themselves are kept.
        if (mark.cents < 0 || mark.cents > 1200)
            continue;
        // Computed for the mark's exact size, such as 701.955 cents, rather than looked up in the
        // curve's whole-cent entries.
        const double r = consonance::roughnessAtCents(magnitudes_, f0Hz_, sampleRate_, mark.cents);
        const QColor colour = mark.fifth ? kFifthColour : kThirdColour;
        painter.setPen(QPen(colour, 1, Qt::DashLine));
        painter.drawLine(xOf(mark.cents), plot.bottom(), xOf(mark.cents), yOf(r));
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(xOf(mark.cents), yOf(r)), 3.5, 3.5);
    }
    // The loop leaves the painter without a pen, and text drawn that way would not appear. The
    // labels come last so that they lie over curve and marks.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(palette().color(QPalette::Text));
    for (const Label& label : labels())
        painter.drawText(label.rect, Qt::AlignCenter, label.text);
}

// Puts the picture into words for screen readers. It lists every minimum, also those whose label
// is left out of the drawing for lack of room, so it has to run after curve_, minima_ and f0Hz_
// are set.
void ConsonanceView::describe() {
    QStringList minima;
    for (const consonance::CurveMinimum& m : minima_)
        minima << tr("%1 ved %2 cent").arg(ratioText(m.ratio)).arg(std::lround(m.cents));
    setAccessibleDescription(
        curve_.empty() ? tr("Ingen kurve: den første tone har ingen frekvens.")
        : minima.isEmpty()
            ? tr("Tonens ruhed mod sig selv fra prim til oktav ved %1 Hz: ingen minima inden for "
                 "oktaven.")
                  .arg(f0Hz_)
            : tr("Tonens ruhed mod sig selv fra prim til oktav ved %1 Hz; minima: %2.")
                  .arg(f0Hz_)
                  .arg(minima.join(QStringLiteral(", "))));
}

ConsonanceWindow::ConsonanceWindow(TForm1& form) : QDialog(&form), form_(form) {
    setObjectName(QStringLiteral("Konsonans"));
    setWindowTitle(tr("Konsonans"));
    auto* layout = new QVBoxLayout(this);
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("lbKonsonans"));
    caption_->setWordWrap(true);
    layout->addWidget(caption_);
    view_ = new ConsonanceView(this);
    layout->addWidget(view_, 1);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(tr("&Marker:"), this);
    choice_ = new QComboBox(this);
    choice_->setObjectName(QStringLiteral("cbMarker"));
    label->setBuddy(choice_);
    choice_->addItem(tr("De rene intervaller"));
    // These names must stand in the order of harmoval::kAllPresets, because markChosen() finds the
    // preset by position alone. QT_TR_NOOP only marks them for translation; tr(name) in the loop
    // translates them.
    const char* const names[] = {QT_TR_NOOP("Pythagoræisk"),     QT_TR_NOOP("Ren"),
                                 QT_TR_NOOP("Prætoriansk"),      QT_TR_NOOP("\"Wohltemperierte\""),
                                 QT_TR_NOOP("Werckmeister-III"), QT_TR_NOOP("Werckmeister-V"),
                                 QT_TR_NOOP("Ligesvævende")};
    for (const char* name : names)
        choice_->addItem(tr("Tertser og kvinter: %1").arg(tr(name)));
    row->addWidget(label);
    row->addWidget(choice_, 1);
    // The two colours repeat kThirdColour and kFifthColour in hexadecimal and have to be changed
    // along with them.
    auto* legend = new QLabel(tr("<span style='color:#c03020'>●</span> terts "
                                 "<span style='color:#108030'>●</span> kvint"),
                              this);
    legend->setObjectName(QStringLiteral("lbMarkerForklaring"));
    row->addWidget(legend);
    layout->addLayout(row);
    connect(choice_, &QComboBox::currentIndexChanged, this, &ConsonanceWindow::markChosen);
    // Spares the curve's computation while nobody sees it; the menu action refreshes before
    // showing the window again.
    connect(&form_, &TForm1::toneChanged, this, [this] {
        if (isVisible())
            refresh();
    });
    // The combo box chose its first item before the signal was connected, so the first marks must
    // be set by a direct call.
    markChosen();
    resize(560, 340);
}

void ConsonanceWindow::markChosen() {
    const int i = choice_->currentIndex();
    // Entry 0, or no selection (-1), means the pure intervals. The presets start at entry 1, so
    // entry 1 takes kAllPresets[0].
    view_->setMarks(i <= 0 ? pureMarks() : presetMarks(harmoval::kAllPresets[i - 1]));
}

void ConsonanceWindow::refresh() {
    // The tone as "SPIL!" would read the fields; a field that does not convert leaves it as read.
    SynthState state = form_.state();
    // The fields are read into a copy of the form's state. If a field fails, the copy is taken
    // afresh, which drops anything the attempt had put into it.
    if (readFieldsAsPlayed(state, form_.document(), form_.decimalSeparator()))
        state = form_.state();
    // The engine counts partials from 1 and the magnitudes from 0, so partial 1 goes into
    // magnitudes[0].
    consonance::Magnitudes magnitudes{};
    for (int k = 1; k <= kPartialCount; ++k)
        magnitudes[k - 1] = state.partialAmp[k][kMagnitude];
    // With no notes the frequency becomes 0, which leads setTone() to an empty curve and the
    // caption to its other text.
    const double f0 = state.noteCount >= 1 ? state.noteFreq[1] : 0;
    view_->setTone(magnitudes, f0, state.sampleRate);
    caption_->setText(
        f0 > 0 ? tr("Tonens ruhed mod sig selv, fra prim til oktav, ved den første tones %1 Hz")
                     .arg(QLocale().toString(f0, 'g', 6))
               : tr("Den første tone har ingen frekvens."));
}

void addConsonanceMenu(app::ProgramWindow& window, TForm1& form) {
    QAction* action = window.menu(QCoreApplication::translate("app::ProgramWindow", "&Vis"))
                          ->addAction(ConsonanceWindow::tr("Ko&nsonans…"));
    action->setObjectName(QStringLiteral("visKonsonans"));
    QObject::connect(action, &QAction::triggered, &form, [&form, &window] {
        // The window is a child of the form, which owns it and through which it is found again.
        // Later clicks therefore reuse it, with its chosen tuning and its position.
        auto* shown = form.findChild<ConsonanceWindow*>();
        if (shown == nullptr) {
            shown = new ConsonanceWindow(form);
            // To the right of the program's window where the screen has room, else over it.
            const QRect frame = window.frameGeometry();
            // Done only on creation. The left edge is asked for half the window's width inside the
            // frame's right edge: with a right edge at 900 and a width of 560, x is 620.
            gui::placeOnScreen(shown, QPoint(frame.right() - shown->width() / 2, frame.top() + 40));
        }
        shown->refresh();
        shown->show();
        shown->raise();
        shown->activateWindow();
    });
}

}  // namespace sonavik::editor
