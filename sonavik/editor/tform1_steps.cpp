// The window's side of undo and redo: the pupil's requests made into steps on the document, and a
// document shown whole when a step is undone or made again.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>

#include "app/undo_menu.h"
#include "gui/translation.h"
#include "sonavik/editor/document_step.h"
#include "sonavik/editor/fold_layout.h"
#include "sonavik/editor/melody_table.h"
#include "sonavik/editor/partial_grid.h"
#include "sonavik/editor/tform1.h"
#include "sonavik/engine/playback.h"

namespace sonavik::editor {
namespace {

QString shown(std::string_view danish) {
    return gui::coreText("sonavik::core", danish);
}

}  // namespace

TForm1::Request::Request(TForm1& form, QWidget* control, QString name, bool run)
    : form_(form), control_(control), name_(std::move(name)), run_(run) {
    ++form_.requestDepth_;
}

// Requests nest: a handler that runs another under a Request takes the depth from 1 to 2 and back.
// Only the close that reaches 0 ends the request, so the outermost control, name and run flag
// count.
TForm1::Request::~Request() {
    if (--form_.requestDepth_ == 0)
        form_.endRequest(control_, name_, run_);
}

// Judges the request by its result: the document now against the one in stepBase_. An unchanged
// document makes no step, even if rows were scrolled, and leaves the base as it was.
void TForm1::endRequest(QWidget* control, const QString& name, bool run) {
    if (document_ == stepBase_.document)
        return;
    DocumentSide now{document_, viewState()};
    if (name.isEmpty() || runs_ == nullptr) {
        // What came between (rows scrolled, a melody played) ends the run before it.
        if (runs_ != nullptr)
            runs_->endRun();
        // Without a name, or while runs_ is null, the change cannot be undone by itself: it joins
        // the base from which the next step starts.
        stepBase_ = std::move(now);
        return;
    }
    // Ending the run on both sides of the push keeps this step apart from the one before and the
    // one after it.
    if (!run)
        runs_->endRun();
    const auto show = [this](const DocumentSide& side) { showStep(side); };
    runs_->push(control, new DocumentStep(name, stepBase_, now, show));
    stepBase_ = std::move(now);
    if (!run)
        runs_->endRun();
}

void TForm1::startStepHere() {
    stepBase_ = {document_, viewState()};
}

ViewState TForm1::viewState() const {
    ViewState view;
    view.places.reserve(placedControls_.size());
    // isHidden() tells whether the control itself was hidden, whatever its parents are.
    // isVisible() would be false for a control in a window not shown, and setDocument would then
    // hide it.
    for (QWidget* control : placedControls_)
        view.places.push_back({control, control->geometry(), control->isHidden()});
    view.rowsMaximum = rowSlider_->maximum();
    view.rowsPosition = rowSlider_->value();
    return view;
}

QString TForm1::stepName(const QWidget* control) {
    QString name = control->accessibleName();
    if (!name.isEmpty())
        name[0] = name[0].toLower();
    return name;
}

// The caption in lower case without its closing exclamation mark, then the title of the box around
// the button: "Stor!" in a box titled "Melodi" gives "stor: Melodi".
QString TForm1::foldStepName(const QPushButton* button) const {
    QString caption = button->text();
    if (caption.endsWith(QLatin1Char('!')))
        caption.chop(1);
    const auto* box = qobject_cast<const QGroupBox*>(button->parentWidget());
    return box == nullptr ? caption.toLower()
                          : QStringLiteral("%1: %2").arg(caption.toLower(), box->title());
}

void TForm1::showStep(const DocumentSide& side) {
    {
        const Request noStep(*this);
        const QScopedValueRollback holdTone(toneChangesHeld_, true);
        const QScopedValueRollback holdFile(documentChangesHeld_, true);
        setDocument(side.document, side.view);
    }
    // The unnamed request renews the base when the document differs from it, but not when the view
    // alone does, nor inside an outer request. Taking the base here covers those cases too.
    startStepHere();
    tellToneChanged();
    documentChanged();
}

void TForm1::setDocument(const Instrument& shownDocument, const ViewState& view) {
    // The play tick, polyphony and melody sample count are carried over from the state in use, so
    // undoing a step does not set playback back to old counts.
    const SynthState played = document_.state;
    const std::uint64_t revision = document_.typedRevision();
    document_ = shownDocument;
    // What read the texts before must read them again.
    document_.followRevision(revision);
    SynthState& state = document_.state;
    state.playTick = played.playTick;
    state.polyphony = played.polyphony;
    state.melodySampleCount = played.melodySampleCount;
    // The state as it must end up. The calls below refresh the controls and may write to
    // document_.state on the way; the last statement puts this copy back.
    const SynthState target = state;

    for (int i = 1; i <= kMaxNotes; ++i) {
        for (const Text field : {Text::noteFrequency, Text::noteStart, Text::noteEnd})
            showText(field, i, shownDocument.text(field, i));
    }
    for (int j = 1; j <= 3; ++j)
        showText(Text::envTime, j, shownDocument.text(Text::envTime, j));
    for (int j = 1; j <= 2; ++j)
        showText(Text::envLevel, j, shownDocument.text(Text::envLevel, j));
    for (const Text field : {Text::modFrequency, Text::modDepth, Text::dataLine})
        showText(field, 0, shownDocument.text(field));
    for (int k = 1; k <= kPartialCount; ++k) {
        for (const int c : {kSine, kCosine}) {
            QScrollBar* slider = grid_->slider(k, c);
            const QSignalBlocker noEcho(slider);
            slider->setValue(document_.partialSliderPosition(k, c));
        }
    }
    grid_->showValues(document_.panelValues);
    {
        QScrollBar* count = melody_->countSlider();
        const QSignalBlocker noEcho(count);
        count->setValue(document_.countPosition);
        melody_->showCount(document_.notesOnCountSlider());
    }
    {
        const QSignalBlocker noEcho(SbVolReg_);
        SbVolReg_->setValue(document_.volumePosition);
    }
    BtSamplerate_->setText(QString::fromStdString(samplerateCaption(state.sampleRate)));
    {
        QRadioButton* mode = state.fmMode == 1 ? RbMode1_ : RbMode2_;
        const QSignalBlocker noEcho(mode);
        mode->setChecked(true);
    }
    QPushButton* const foldButtons[kFoldButtons] = {PtStor_, IndhyldStor_, MelodiStor_,
                                                    FrekvensStor_};
    for (int box = 0; box < kFoldButtons; ++box)
        foldButtons[box]->setText(shown(document_.foldButtonCaptions[box]));
    btFS_->setText(shown(document_.fmButtonCaption));
    FrekvensGB_->setTitle(shown(document_.fmBoxCaption));
    FrekvensStor_->setAccessibleDescription(FrekvensGB_->title());
    showDataLineLook();

    // The rows numbered for the notes they show; then every control where it stood.
    melody_->AnbringFelterClick();
    melody_->VisFelterClick();
    for (const ViewState::Place& place : view.places) {
        place.control->setGeometry(place.geometry);
        place.control->setHidden(place.hidden);
    }
    {
        const QSignalBlocker noEcho(rowSlider_);
        // The maximum goes first because setValue() stops at the maximum in force: with 5 there
        // and 12 stored, the position would end at 5.
        rowSlider_->setMaximum(view.rowsMaximum);
        rowSlider_->setValue(view.rowsPosition);
    }
    fold_->updateKeyboardReach();
    state = target;
}

}  // namespace sonavik::editor
