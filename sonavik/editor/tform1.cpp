/*
 * Builds the fixed-size window with its volume bar, partial sliders, spectrum line, envelope,
 * melody and modulation boxes and play button, and keeps it in line with one document that the
 * engine functions work on. A handler typically opens a Request for the undo step, writes the
 * change to the document, lets the engine function compute, shows the result on the controls, and
 * then tells the tone panel and the instrument file. The controls must exist before the engine's
 * start-up writes into them, and the field signals are connected only after that. A press on the
 * play button starts a timer; a later tick leaves the melody in a buffer, which playRendered hands
 * to the playback. Rendering and playing both report to soundRunning, which keeps the menus up to
 * date.
 */
#include "sonavik/editor/tform1.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStringList>
#include <QTimer>
#include <algorithm>

#include "app/program_window.h"
#include "app/undo_menu.h"
#include "formats/sonavik_file.h"
#include "gui/keyboard_scroll_bar.h"
#include "gui/look.h"
#include "gui/placement.h"
#include "gui/responsive_player.h"
#include "gui/stop_sound.h"
#include "gui/translation.h"
#include "gui/widgets.h"
#include "sonavik/editor/field_messages.h"
#include "sonavik/editor/fold_layout.h"
#include "sonavik/editor/form_controls.h"
#include "sonavik/editor/instrument_file.h"
#include "sonavik/editor/melody_table.h"
#include "sonavik/editor/partial_grid.h"
#include "sonavik/editor/pictures.h"
#include "sonavik/editor/spectrum_line.h"
#include "sonavik/editor/tasks.h"
#include "sonavik/editor/tone_picture.h"
#include "sonavik/engine/partial_sliders.h"
#include "sonavik/engine/playback.h"
#include "sonavik/engine/renderer.h"

namespace sonavik::editor {

const QString TForm1::kApplicationTitle = QStringLiteral("Sonavik");
const QString TForm1::kWindowCaption = kApplicationTitle;

namespace {

// The window's outer rectangle as laid out; the controls lie in the client area its frame holds
// (the play button reaches down to 429, the boxes to 425).
constexpr QRect kWindowFrame{217, 127, 686, 484};

// The melody sounds at the third tick, so about 600 ms after a press that starts the timer. A
// press while the timer already runs keeps its rhythm, so the third tick can then come after
// anything from 400 to 600 ms.
constexpr int kPlayTickMs = 200;
constexpr int kPlayButtonPixels = 19;

// The fold buttons' captions and the modulation button's, which hold the fold states and the
// modulation view: compared in the user's language, handed to the engine in its own.
QString shown(std::string_view danish) {
    // The document and the engine keep the Danish text; this gives the user's language for the
    // control alone. Comparisons in the code are made on the Danish side, so a translation cannot
    // change which state is recognised.
    return gui::coreText("sonavik::core", danish);
}
// Nothing reads this array while the program runs. shown() gets its texts from variables, which
// Qt's text collector cannot follow, so the texts are marked here for it. The Danish text is the
// lookup key: one changed in the engine must be changed here letter for letter, or its translation
// is no longer found.
[[maybe_unused]] const char* const kCoreTexts[] = {
    QT_TRANSLATE_NOOP("sonavik::core", "Fold ud!"),
    QT_TRANSLATE_NOOP("sonavik::core", "Fold ind!"),
    QT_TRANSLATE_NOOP("sonavik::core", "Skift til VIBRATO-Frekvensmodulation"),
    QT_TRANSLATE_NOOP("sonavik::core", "Skift til OVERTONER-Frekvensmodulation"),
    QT_TRANSLATE_NOOP("sonavik::core", "VIBRATO-Frekvensmodulation"),
    QT_TRANSLATE_NOOP("sonavik::core", "OVERTONER-Frekvensmodulation"),
    QT_TRANSLATE_NOOP("sonavik::core", "Der er ikke hukommelse nok til at beregne melodien."),
    QT_TRANSLATE_NOOP(
        "sonavik::core",
        "Data skal være på formen {3,2.12,6.6}. Bemærk at vi starter med en "
        "\"Tuborg\" og at vi bruger komma som adskildelse og punktum til decimaltal."),
    QT_TRANSLATE_NOOP("sonavik::core",
                      "Der er fejl i din dataindlæsning. Der skal være 20 tal, og du skal bruge "
                      "komma som adskilder og evt . til decimaltal."),
    QT_TRANSLATE_NOOP("sonavik::core", "Trekant"),
    QT_TRANSLATE_NOOP("sonavik::core", "Savtak"),
    QT_TRANSLATE_NOOP("sonavik::core", "Firkant"),
    QT_TRANSLATE_NOOP("sonavik::core", "Trompet"),
    QT_TRANSLATE_NOOP("sonavik::core", "Klarinet"),
    QT_TRANSLATE_NOOP("sonavik::core", "Fløjte"),
    QT_TRANSLATE_NOOP("sonavik::core", "Violin"),
    QT_TRANSLATE_NOOP("sonavik::core", "Klaver"),
};

// The spectrum field's two looks: grey on button face once applied, black on white while typed.
const QColor kGreyText{0x6D, 0x6D, 0x6D};

// The spectrum line holds twenty numbers in braces: room for twenty of a number field's length,
// each with a blank after it.
constexpr int kSpectrumLineMaxLength = 20 * (gui::kNumberFieldMaxLength + 1) + 2;
// What the fields hold is what the instrument file holds, so every save opens again whole.
static_assert(std::size_t{kSpectrumLineMaxLength} == formats::kSonavikDataLineMaxChars);
static_assert(std::size_t{gui::kNumberFieldMaxLength} == formats::kSonavikTextFieldMaxChars);

// Starts from the field's own palette and replaces two roles, so the other colours stay as they
// were.
void setLook(QLineEdit* field, const QColor& background, const QColor& text) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    field->setPalette(palette);
}

}  // namespace

// Lets the engine's FormCreate drive the window's start-up without knowing TForm1: each call is
// passed on to the form. As a nested class it may reach the form's private members. It holds only
// a reference and lives as a local of the constructor, so it must not be kept beyond the start-up.
class TForm1::StartUpSteps final : public StartUpWindow {
  public:
    explicit StartUpSteps(TForm1& form) : form_(form) {}
    void GivNavnClick() override { form_.GivNavnClick(); }
    void writeDefaultTexts(const DefaultFieldTexts& texts) override {
        form_.writeDefaultTexts(texts);
    }
    void GivPladsClick() override { form_.GivPladsClick(); }
    void placeMelodyRows() override { form_.placeMelodyRows(); }
    void showPartialValues(const PartialPanelValues& values) override {
        form_.showPartialValues(values);
    }
    int volumePosition() const override { return form_.document_.volumePosition; }

  private:
    TForm1& form_;
};

TForm1::TForm1(QWidget* parent) : QWidget(parent), messages_(this, kApplicationTitle) {
    // A null player asks for the default one, so player_ is set from the very beginning and
    // stopSound can use it without a check.
    setSoundPlayer(nullptr);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kWindowCaption);
    setWindowIcon(pictures::windowIcon());
    setFont(gui::style::font(gui::style::kDefaultPixels));
    gui::applyWindowPalette(this);
    // Read before the boxes are made, since createMelodyBox hands it to the melody table, and the
    // start-up and the number readers use the same value later.
    decimalSeparator_ = gui::decimalSeparator(*this);

    // Every control stands where it is laid out and nothing follows the window's size, so the size
    // stays as laid out: larger would only show bare button face, smaller would cut controls off.
    setFixedSize(gui::clientSizeInClassicFrame(kWindowFrame.size()));
    // Inside a larger window (the tone panel's) that window places itself.
    if (isWindow())
        gui::placeOnScreen(this, kWindowFrame.topLeft());

    // All six steps come before the playback and the fold layout, because the playback takes
    // Label9_ by reference and the layout takes the grid and the melody table.
    createTopRow();
    createPartialsBox();
    createEnvelopeBox();
    createMelodyBox();
    createModulationBox();
    createPlayControls();
    // Computing a melody counts as a running sound too: the same soundRunning that the player
    // reports to is told when rendering begins and ends.
    const auto rendering = [this](bool now) { soundRunning(now); };
    playback_ = std::make_unique<MelodyPlayback>(
        MelodyPlayback::Parts{observed_, *Label9_, &TForm1::progressCaption, rendering});

    // Four buttons say "Fold ud!": a screen reader tells them apart by the box each folds.
    const std::pair<QPushButton*, QGroupBox*> foldButtons[] = {{PtStor_, PtGB_},
                                                               {IndhyldStor_, IndhyldGB_},
                                                               {MelodiStor_, MelodiGB_},
                                                               {FrekvensStor_, FrekvensGB_}};
    for (const auto& [button, box] : foldButtons)
        button->setAccessibleDescription(box->title());

    // The create steps have filled in foldControls_ with what they made.
    fold_ = std::make_unique<FoldLayout>(foldControls_, *grid_, *melody_);

    TimerLydMS2_ = gui::makeTimer(this, QStringLiteral("TimerLydMS2"), kPlayTickMs);
    // The sound starts at the third tick: a coarse timer could make that 30 ms later.
    TimerLydMS2_->setTimerType(Qt::PreciseTimer);
    connect(TimerLydMS2_, &QTimer::timeout, this, &TForm1::TimerLydMS2Timer);

    // The start-up converts only texts it wrote itself, so it meets no conversion error.
    StartUpSteps steps(*this);
    // Runs after fold_ exists, because the start-up places the boxes through it, and before
    // connectFieldsToDocument, so the default texts written here set off no field handler.
    // showText copies each of them into the document itself.
    sonavik::FormCreate(document_.state, steps, document_, document_, decimalSeparator_);
    gui::pressButtonsOnEnter(this);
    connectFieldsToDocument();

    // Each slider and field makes its steps in runs that end when the pupil lets go of it.
    runs_ = new app::StepRuns(undoStack_, this);
    // These searches find only controls that exist by now. A slider or field created later would
    // have to be watched separately for its changes to end in runs.
    for (QScrollBar* slider : findChildren<QScrollBar*>())
        runs_->watch(slider);
    for (QLineEdit* field : findChildren<QLineEdit*>())
        runs_->watch(field);
    // The same rule for names as above all for Qt's own inner widgets: those without a name, or
    // whose name begins with qt_, are left out.
    for (QWidget* control : findChildren<QWidget*>()) {
        if (!control->objectName().isEmpty() && !control->objectName().startsWith(u"qt_"))
            placedControls_.push_back(control);
    }
    // The slider belongs to the melody table and is found by its object name, so a changed name
    // there would leave a null pointer here.
    rowSlider_ = findChild<QScrollBar*>(QStringLiteral("SBToner"));
    // Comes last, when the texts are written, the controls placed and the lists above filled, so
    // the first step is measured from the finished window.
    startStepHere();
}

void TForm1::connectFieldsToDocument() {
    // Each field's text goes into the document as it changes, whoever changed it (the pupil, the
    // melody table tidying its rows, the built-in melody); the tone panel reads every field but
    // the spectrum line, and the note count.
    const auto connectField = [this](QLineEdit* field, Text kind, int index) {
        connect(field, &QLineEdit::textChanged, this,
                [this, kind, index](const QString& text) { fieldTyped(kind, index, text); });
    };
    // Notes, envelope times and envelope levels are numbered from 1, as in the engine's texts. The
    // single fields below pass 0, an index that fieldOf does not look at for them.
    for (int i = 1; i <= kMaxNotes; ++i) {
        connectField(melody_->freqEdit(i), Text::noteFrequency, i);
        connectField(melody_->startEdit(i), Text::noteStart, i);
        connectField(melody_->endEdit(i), Text::noteEnd, i);
    }
    for (int j = 1; j <= 3; ++j)
        connectField(envTimeEdits_[j], Text::envTime, j);
    for (int j = 1; j <= 2; ++j)
        connectField(envLevelEdits_[j], Text::envLevel, j);
    connectField(EdModulationsFrekvens_, Text::modFrequency, 0);
    connectField(EdModulationsdybde_, Text::modDepth, 0);
    connectField(datafelt_, Text::dataLine, 0);
    // This text was set in createPartialsBox, before the signal was connected, so no handler has
    // carried it to the document and it is copied by hand.
    document_.setText(Text::dataLine, 0, datafelt_->text().toStdString());
    // The count slider's handler runs within the step it makes, so the rows it tidies are part of
    // that step.
    QScrollBar* count = melody_->countSlider();
    // From here on the form calls SBAntalTonerChange itself, inside the Request below. If the
    // table stayed connected as well, its rows would also be tidied outside the step.
    melody_->detachCountSlider();
    connect(count, &QScrollBar::valueChanged, this, [this, count](int position) {
        const Request step(*this, count, stepName(count));
        // Texts that the table changes here come back through fieldTyped, which opens its own
        // Request within this one.
        melody_->SBAntalTonerChange();
        document_.countPosition = position;
        // Sent only when the rows and countPosition are both up to date, since a listener may read
        // the document at once.
        tellToneChanged();
        documentChanged();
    });
    // Scrolling the rows makes no step: the next step starts from the rows as scrolled.
    connect(findChild<QScrollBar*>(QStringLiteral("SBToner")), &QScrollBar::valueChanged, this,
            [this] { const Request noStep(*this); });
}

void TForm1::fieldTyped(Text field, int index, const QString& text) {
    QLineEdit* edit = fieldOf(field, index);
    // Typing in the spectrum line sets off both textChanged and textEdited, so this handler and
    // datafeltClick both run for one key. They use the same control and the same name, so that the
    // text and the look belong to one step.
    const Request step(*this, edit,
                       field == Text::dataLine ? tr("deltonernes data") : stepName(edit));
    document_.setText(field, index, text.toStdString());
    // A typed spectrum line reaches the sliders only when DataIndClick reads it, so until then
    // there is no new tone to tell of.
    if (field != Text::dataLine)
        tellToneChanged();
    documentChanged();
}

// Does nothing as long as no instrument file is attached, and nothing while documentChangesHeld_
// is set, so changes made under that hold do not reach the file.
void TForm1::documentChanged() {
    if (file_ != nullptr && !documentChangesHeld_)
        file_->documentChanged();
}

TForm1::~TForm1() = default;

void TForm1::setSoundPlayer(std::unique_ptr<audio::SoundPlayer> player) {
    // With no player given, the window falls back on ResponsivePlayer. Either way the player is
    // wrapped, so its running state reaches soundRunning; a replaced player is destroyed with its
    // wrapper.
    if (!player)
        player = std::make_unique<gui::ResponsivePlayer>();
    const auto running = [this](bool now) { soundRunning(now); };
    player_ = std::make_unique<gui::WatchedPlayer>(std::move(player), running);
}

void TForm1::soundRunning(bool running) {
    // The flag is kept even in a window without menus; the two pointers below are null there, and
    // also while the constructor runs.
    soundPlays_ = running;
    if (stopSoundAction_ != nullptr)
        gui::soundRunningInMenus(*stopSoundAction_, running);
    // After the menus: the undo commands' state is the undo stack's.
    if (undoMenu_ != nullptr)
        undoMenu_->setSoundRunning(running);
}

void TForm1::stopSound() {
    // A sound can be stopped in two phases: while the melody is still being computed, and while
    // the device plays it. The player is told to stop in both cases. playback_ is null until the
    // constructor has made it.
    if (playback_ && playback_->rendering())
        playback_->cancel();
    player_->stop();
}

QString TForm1::progressCaption(int percent) {
    return tr("Beregner lyden ... %1 % (Esc stopper)").arg(percent);
}

void TForm1::playRendered(MelodyAhead& ahead, SynthState& state, std::function<void()> after) {
    // Both ahead and state are passed on by reference, and the result arrives through a callback,
    // so callers hand in members of the form and not locals. after runs whatever the result is,
    // even after the message about memory, and may be empty, as it is from playPartialAlone.
    playback_->play(ahead, state, [this, after = std::move(after)](MelodyPlayback::Result result) {
        if (result == MelodyPlayback::Result::outOfMemory)
            showOutOfMemoryMessage();
        if (after)
            after();
    });
}

// ------------------------------------------------------------------------------ the controls

void TForm1::createTopRow() {
    const QFont font = gui::style::font(gui::style::kDefaultPixels);
    gui::makeLabel(this, QStringLiteral("Label2"), tr("reguler volumen"), {8, 8}, font);
    SbVolReg_ = new gui::KeyboardScrollBar(Qt::Horizontal, this);
    SbVolReg_->setObjectName(QStringLiteral("SbVolReg"));
    SbVolReg_->setRange(kLowestVolume, kHighestVolume);
    // Set before the signal is connected further down, so SbVolRegChange does not run while the
    // rest of the window is still missing.
    SbVolReg_->setValue(kStartVolume);
    SbVolReg_->setGeometry(96, 8, 121, 17);
    SbVolReg_->setAccessibleName(tr("Volumen i procent"));
    connect(SbVolReg_, &QScrollBar::valueChanged, this, &TForm1::SbVolRegChange);
    // The bar shows no figure: its tooltip and its accessible description give the volume.
    static_cast<gui::KeyboardScrollBar*>(SbVolReg_)->setValueFigure(
        [](int percent) { return tr("%1 %").arg(percent); });
    BtSamplerate_ = gui::makeButton(this, QStringLiteral("BtSamplerate"),
                                    QStringLiteral("Samplerate=11025"), QRect(240, 8, 131, 17));
    connect(BtSamplerate_, &QPushButton::clicked, this, &TForm1::BtSamplerateClick);
    Label9_ = gui::makeLabel(this, QStringLiteral("Label9"), tr("Arbejder stadig på det ..."),
                             {424, 16}, font);
    const char* const columnCaptions[kPartialCount] = {"1.", "2",  "3.", "4.", "5.",
                                                       "6.", "7.", "8.", "9.", "10."};
    for (int k = 1; k <= kPartialCount; ++k) {
        QLabel* label = gui::makeLabel(this, QStringLiteral("pt%1").arg(k),
                                       QString::fromLatin1(columnCaptions[k - 1]),
                                       FoldLayout::columnLabelPlace(k), font);
        label->hide();
        foldControls_.columnLabels[k - 1] = label;
    }
}

void TForm1::createPartialsBox() {
    PtGB_ = makeBox(this, QStringLiteral("PtGB"), tr("Partialtoner - grundtone/overtoner"),
                    FoldLayout::foldedInBox(FoldLayout::Box::partials));
    foldControls_.PtGB = PtGB_;
    grid_ = new PartialGrid(PtGB_);
    grid_->setChangeHandler([this](int partial, int column, int position) {
        partialSliderMoved(partial, column, position);
    });

    for (const SpectrumPreset& preset : kSpectrumPresets) {
        QPushButton* button = gui::makeButton(
            PtGB_, QString::fromUtf8(preset.objectName.data(), preset.objectName.size()),
            shown(preset.caption), QRect(preset.left, preset.top, 75, 17));
        const QString line = QString::fromUtf8(preset.line.data(), preset.line.size());
        connect(button, &QPushButton::clicked, this, [this, button, line] {
            // The outer step gathers everything that presetClick sets off: the changed line, its
            // look and the sliders. Its name is the button's caption in small letters, so Savtak
            // becomes "savtak" in the undo command.
            const Request step(*this, button, button->text().toLower(), false);
            presetClick(line);
        });
    }
    datafelt_ = makeNumberField(PtGB_, QStringLiteral("datafelt"), QRect(96, 264, 345, 21));
    datafelt_->setMaxLength(kSpectrumLineMaxLength);
    datafelt_->setAccessibleName(tr("Deltonernes data: sinus og cosinus for deltone 1 til 10"));
    datafelt_->setText(QString::fromUtf8(kStartUpLine.data(), kStartUpLine.size()));
    setLook(datafelt_, gui::style::kButtonFace, kGreyText);
    // A mouse press in the field gives no QLineEdit signal, so it is caught by the event filter;
    // typed changes come through the connection below.
    datafelt_->installEventFilter(this);
    // Typing is editing as much as clicking is: the field is not left looking applied.
    connect(datafelt_, &QLineEdit::textEdited, this, &TForm1::datafeltClick);
    DataInd_ = gui::makeButton(PtGB_, QStringLiteral("DataInd"), tr("Indlæs data"),
                               QRect(480, 264, 67, 25));
    foldControls_.datafelt = datafelt_;
    foldControls_.DataInd = DataInd_;
    connect(DataInd_, &QPushButton::clicked, this, &TForm1::DataIndClick);
    PtStor_ = gui::makeButton(PtGB_, QStringLiteral("PtStor"), shown("Fold ud!"),
                              FoldLayout::foldButton(FoldLayout::Box::partials, PtGB_->size()));
    foldControls_.PtStor = PtStor_;
    connect(PtStor_, &QPushButton::clicked, this, &TForm1::PtstorClick);
}

void TForm1::createEnvelopeBox() {
    IndhyldGB_ = makeBox(this, QStringLiteral("IndhyldGB"), tr("Indhyldningskurve"),
                         FoldLayout::foldedInBox(FoldLayout::Box::envelope));
    foldControls_.IndhyldGB = IndhyldGB_;
    foldControls_.Image1 =
        makePicture(IndhyldGB_, QStringLiteral("Image1"), pictures::envelopeDiagram(),
                    FoldLayout::kFoldedInPicture, true);
    // The envelope fields are not stored here, apart from edHyA2 for the folding. GivNavnClick
    // finds them later by exactly these object names, and the search tells capital from small
    // letters: EdHyT1, but edHyT2.
    makeNumberField(IndhyldGB_, QStringLiteral("EdHyT1"), QRect(56, 288, 33, 21))
        ->setAccessibleName(tr("Attack-tid i ms"));
    makeNumberField(IndhyldGB_, QStringLiteral("edHyT2"), QRect(112, 288, 33, 21))
        ->setAccessibleName(tr("Decay-tid i ms"));
    makeNumberField(IndhyldGB_, QStringLiteral("edHyT3"), QRect(296, 288, 33, 21))
        ->setAccessibleName(tr("Release-tid i ms"));
    makeNumberField(IndhyldGB_, QStringLiteral("edHyA1"), QRect(8, 200, 33, 21))
        ->setAccessibleName(tr("Sustain-niveau"));
    foldControls_.edHyA2 =
        makeNumberField(IndhyldGB_, QStringLiteral("edHyA2"), QRect(8, 112, 33, 21));
    foldControls_.edHyA2->setAccessibleName(tr("Toppen over sustain-niveauet"));
    // While this field is hidden, an error in it is still reported, but reportFieldError gives it
    // no focus.
    foldControls_.edHyA2->hide();
    IndhyldStor_ =
        gui::makeButton(IndhyldGB_, QStringLiteral("IndhyldStor"), shown("Fold ud!"),
                        FoldLayout::foldButton(FoldLayout::Box::envelope, IndhyldGB_->size()));
    foldControls_.IndhyldStor = IndhyldStor_;
    connect(IndhyldStor_, &QPushButton::clicked, this, &TForm1::IndhyldStorClick);
    foldControls_.IndhyldMemo =
        makeMemo(IndhyldGB_, QStringLiteral("IndhyldMemo"), envelopeMemoLines(),
                 FoldLayout::kEnvelopeMemo, tr("Om indhyldningskurven"));
}

void TForm1::createMelodyBox() {
    MelodiGB_ = makeBox(this, QStringLiteral("MelodiGB"), tr("Toner/melodi"),
                        FoldLayout::foldedInBox(FoldLayout::Box::melody));
    foldControls_.MelodiGB = MelodiGB_;
    melody_ = new MelodyTable(document_.state, MelodiGB_, decimalSeparator_);
    connect(melody_->builtInMelodyButton(), &QPushButton::clicked, this, &TForm1::BTTolvinClick);
    MelodiStor_ =
        gui::makeButton(MelodiGB_, QStringLiteral("MelodiStor"), shown("Fold ud!"),
                        FoldLayout::foldButton(FoldLayout::Box::melody, MelodiGB_->size()));
    foldControls_.MelodiStor = MelodiStor_;
    connect(MelodiStor_, &QPushButton::clicked, this, &TForm1::MelodiStorClick);
}

void TForm1::createModulationBox() {
    // These texts in the document are the record of which modulation view is showing: btFSClick
    // chooses the next view from fmButtonCaption and not from the translated text on the button.
    document_.fmButtonCaption = kToOvertonesCaption;
    document_.fmBoxCaption = kVibratoBoxCaption;
    FrekvensGB_ = makeBox(this, QStringLiteral("FrekvensGB"), shown(kVibratoBoxCaption),
                          FoldLayout::foldedInBox(FoldLayout::Box::modulation));
    foldControls_.FrekvensGB = FrekvensGB_;
    const QFont font = gui::style::font(gui::style::kDefaultPixels);
    btFS_ = gui::makeButton(FrekvensGB_, QStringLiteral("btFS"), shown(kToOvertonesCaption),
                            QRect(8, 16, 233, 25));
    connect(btFS_, &QPushButton::clicked, this, &TForm1::btFSClick);
    gui::makeLabel(FrekvensGB_, QStringLiteral("Label1"), tr("modulationsfrekvens"), {24, 72},
                   font);
    EdModulationsFrekvens_ = makeNumberField(FrekvensGB_, QStringLiteral("EdModulationsFrekvens"),
                                             QRect(128, 64, 41, 21));
    EdModulationsFrekvens_->setText(QStringLiteral("0"));
    EdModulationsFrekvens_->setAccessibleName(tr("Modulationsfrekvens i Hz"));
    gui::makeLabel(FrekvensGB_, QStringLiteral("Label4"), tr("modulationsdybde"), {24, 104}, font);
    EdModulationsdybde_ =
        makeNumberField(FrekvensGB_, QStringLiteral("EdModulationsdybde"), QRect(128, 96, 41, 21));
    EdModulationsdybde_->setText(QStringLiteral("0"));
    EdModulationsdybde_->setAccessibleName(tr("Modulationsdybde"));
    makePicture(FrekvensGB_, QStringLiteral("Image3"), &pictures::swellingVibrato,
                QRect(272, 32, 261, 116));
    RbMode2_ = gui::makeRadioButton(FrekvensGB_, QStringLiteral("RbMode2"), QString(), {232, 80});
    RbMode2_->resize(33, 17);
    RbMode2_->setAccessibleName(tr("Vibrato der vokser og aftager igen"));
    // Checked before toggled is connected, so the start value runs no RbMode2Click and makes no
    // undo step.
    RbMode2_->setChecked(true);
    RbMode2_->hide();
    foldControls_.RbMode2 = RbMode2_;
    // Choosing one mode toggles both radio buttons, one on and the other off. Only the one turned
    // on acts, so a change of mode runs a single handler.
    connect(RbMode2_, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            RbMode2Click();
    });
    // The constant vibrato is drawn wider than its place; the picture is cut at the right.
    makePicture(FrekvensGB_, QStringLiteral("Image2"), &pictures::constantVibrato,
                QRect(272, 200, 261, 135));
    RbMode1_ = gui::makeRadioButton(FrekvensGB_, QStringLiteral("RbMode1"), QString(), {232, 256});
    RbMode1_->resize(33, 17);
    RbMode1_->setAccessibleName(tr("Vibrato med konstant dybde"));
    connect(RbMode1_, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            RbMode1Click();
    });
    foldControls_.MemoFrek =
        makeMemo(FrekvensGB_, QStringLiteral("MemoFrek"), modulationMemoLines(),
                 QRect(16, 136, 201, 225), tr("Om frekvensmodulation"));
    foldControls_.MemoFrek->hide();
    FrekvensStor_ =
        gui::makeButton(FrekvensGB_, QStringLiteral("FrekvensStor"), shown("Fold ud!"),
                        FoldLayout::foldButton(FoldLayout::Box::modulation, FrekvensGB_->size()));
    foldControls_.FrekvensStor = FrekvensStor_;
    connect(FrekvensStor_, &QPushButton::clicked, this, &TForm1::FrekvensStorClick);
}

void TForm1::createPlayControls() {
    LydMS2_ = gui::makeButton(this, QStringLiteral("LydMS2"), tr("SPIL!"), FoldLayout::kPlayButton);
    foldControls_.LydMS2 = LydMS2_;
    LydMS2_->setFont(gui::style::font(kPlayButtonPixels, true));
    QPalette palette = LydMS2_->palette();
    palette.setColor(QPalette::ButtonText, gui::style::kRed);
    LydMS2_->setPalette(palette);
    connect(LydMS2_, &QPushButton::clicked, this, &TForm1::LydMS2Click);

    Panel1_ = new QLabel(QStringLiteral("Panel1"), this);
    Panel1_->setObjectName(QStringLiteral("Panel1"));
    // Never shown by the code here: the label only holds the text that a press on the play button
    // or the built-in melody leaves in it.
    Panel1_->hide();
}

// --------------------------------------------------------------------- the start-up's steps

void TForm1::GivNavnClick() {
    // Fills the tables that fieldOf looks in, so it must run before writeDefaultTexts, which
    // reaches every envelope field through them. The entries are used from 1, so EdHyT1 is
    // envTimeEdits_[1] although its name stands at times[0].
    grid_->GivNavnClick();
    melody_->GivNavnClick();
    const char* const times[3] = {"EdHyT1", "edHyT2", "edHyT3"};
    for (int j = 1; j <= 3; ++j)
        envTimeEdits_[j] = IndhyldGB_->findChild<QLineEdit*>(QString::fromLatin1(times[j - 1]));
    const char* const levels[2] = {"edHyA1", "edHyA2"};
    for (int j = 1; j <= 2; ++j)
        envLevelEdits_[j] = IndhyldGB_->findChild<QLineEdit*>(QString::fromLatin1(levels[j - 1]));
}

void TForm1::writeDefaultTexts(const DefaultFieldTexts& texts) {
    // Entry 0 is the caption of a folded box. Giving it to all four buttons makes the first press
    // on any of them unfold its box.
    const std::string& folded = document_.state.foldCaptions[0];
    for (int box = 0; box < kFoldButtons; ++box)
        document_.foldButtonCaptions[box] = folded;
    for (QPushButton* button : {PtStor_, IndhyldStor_, MelodiStor_, FrekvensStor_})
        button->setText(shown(folded));
    for (int i = 1; i <= kMaxNotes; ++i) {
        showText(Text::noteFrequency, i, texts.freqTexts[i]);
        showText(Text::noteStart, i, texts.startTexts[i]);
        showText(Text::noteEnd, i, texts.endTexts[i]);
    }
    for (int j = 1; j <= 3; ++j)
        showText(Text::envTime, j, texts.envTimeTexts[j]);
    for (int j = 1; j <= 2; ++j)
        showText(Text::envLevel, j, texts.envLevelTexts[j]);
}

void TForm1::showText(Text field, int index, const std::string& text) {
    QLineEdit* edit = fieldOf(field, index);
    const QString shownText = QString::fromStdString(text);
    // Setting an unchanged text again would still move the cursor to the end and clear the field's
    // own undo history, so it is skipped.
    if (edit->text() != shownText) {
        // With the signal blocked, fieldTyped does not run: writing a text from the document opens
        // no step and sends no toneChanged. The document is brought up to date by hand below
        // instead.
        const QSignalBlocker noEcho(edit);
        edit->setText(shownText);
    }
    // What the field holds, which its length may have cut.
    document_.setText(field, index, edit->text().toStdString());
}

void TForm1::GivPladsClick() {
    fold_->GivPladsClick(document_.state.foldMode, document_.state.magnitudePanelRow);
}

void TForm1::placeMelodyRows() {
    melody_->AnbringFelterClick();
    melody_->VisFelterClick();
}

void TForm1::showPartialValues(const PartialPanelValues& values) {
    // Kept in the document as well as shown, just as OpdaterScrollbarsClick does, so the
    // document's values and the grid's agree.
    document_.panelValues = values;
    grid_->showValues(values);
}

// ---------------------------------------------------------------------------- the fields

QLineEdit* TForm1::fieldOf(Text field, int index) const {
    // No default label, so a compiler that checks switches can point out a new kind of text that
    // was forgotten here. The notes and envelope cases expect an index from 1.
    switch (field) {
        case Text::noteFrequency:
            return melody_->freqEdit(index);
        case Text::noteStart:
            return melody_->startEdit(index);
        case Text::noteEnd:
            return melody_->endEdit(index);
        case Text::envTime:
            return envTimeEdits_[index];
        case Text::envLevel:
            return envLevelEdits_[index];
        case Text::modFrequency:
            return EdModulationsFrekvens_;
        case Text::modDepth:
            return EdModulationsdybde_;
        case Text::dataLine:
            break;
    }
    return datafelt_;
}

QLineEdit* TForm1::fieldOf(const FieldError& error) const {
    switch (error.field) {
        case Field::noteFrequency:
            return fieldOf(Text::noteFrequency, error.index);
        case Field::noteStart:
            return fieldOf(Text::noteStart, error.index);
        case Field::noteEnd:
            return fieldOf(Text::noteEnd, error.index);
        case Field::envTime:
            return fieldOf(Text::envTime, error.index);
        case Field::envLevel:
            return fieldOf(Text::envLevel, error.index);
        case Field::modFrequency:
            return fieldOf(Text::modFrequency, 0);
        case Field::modDepth:
            return fieldOf(Text::modDepth, 0);
    }
    return nullptr;
}

void TForm1::reportFieldError(const FieldError& error) {
    showMessage(gui::translated("sonavik::core", fieldError(error, decimalSeparator_)));
    // Ready for the correction, where the pupil can see the field: a note's row is scrolled
    // into the melody table first. A field under an unfolded box takes no focus.
    const bool noteField = error.field == Field::noteFrequency || error.field == Field::noteStart ||
                           error.field == Field::noteEnd;
    if (noteField)
        melody_->scrollToNote(error.index);
    QLineEdit* field = fieldOf(error);
    if (field && field->isVisibleTo(this) && !fold_->isCovered(field)) {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    }
}

void TForm1::showMessage(const QString& text) {
    messages_.show(text);
}

void TForm1::showOutOfMemoryMessage() {
    showMessage(shown(kOutOfMemoryMessage));
}

// -------------------------------------------------------------------------- the operations

void TForm1::partialSliderMoved(int partial, int column, int position) {
    QScrollBar* slider = grid_->slider(partial, column);
    const Request step(*this, slider, stepName(slider));
    // The position goes into the document first, because the engine computes the panel values from
    // the document and never asks the sliders.
    document_.setPartialSliderPosition(partial, column, position);
    OpdaterScrollbarsClick();
    documentChanged();
}

void TForm1::OpdaterScrollbarsClick() {
    // The namespace in front is needed: without it the name would mean this method itself. The new
    // values replace the old ones in the document before the grid shows them.
    document_.panelValues = sonavik::OpdaterScrollbarsClick(document_.state, document_);
    grid_->showValues(document_.panelValues);
    tellToneChanged();
}

void TForm1::GivVaerdiClick() {
    sonavik::GivVaerdiClick(document_.state, document_);
    tellToneChanged();
}

void TForm1::TilstandClick() {
    // Expects the caller to have set foldMode already. Visibility follows the new mode first, then
    // the engine takes over the values, and the places come last, laid out from the state as it
    // then stands.
    fold_->applyVisibility(document_.state.foldMode);
    GivVaerdiClick();
    GivPladsClick();
}

void TForm1::foldButtonClick(FoldButton box, QPushButton* button, int unfoldingState) {
    // The step's name is made before the caption changes, so it tells what the press does: a
    // folded partials box gives "fold ud: Partialtoner - grundtone/overtoner".
    const Request step(*this, button, foldStepName(button), false);
    SynthState& state = document_.state;
    std::string& caption = document_.foldButtonCaptions[static_cast<int>(box)];
    // A folded box has caption 0, so a press sets foldMode to the box's own state and the caption
    // to that state's entry. The next press finds another caption and goes back to 0. There is one
    // foldMode for the whole window, while each button keeps its own caption in the document.
    state.foldMode = caption == state.foldCaptions[0] ? unfoldingState : 0;
    caption = state.foldCaptions[state.foldMode];
    button->setText(shown(caption));
    TilstandClick();
}

void TForm1::PtstorClick() {
    foldButtonClick(FoldButton::partials, PtStor_, FoldLayout::kPartialsState);
}
void TForm1::IndhyldStorClick() {
    foldButtonClick(FoldButton::envelope, IndhyldStor_, FoldLayout::kEnvelopeState);
}
void TForm1::MelodiStorClick() {
    // foldButtonClick opens a Request too, but the rows are tidied after it returns. This outer
    // one holds both, so that folding the melody is taken back as a whole.
    const Request step(*this, MelodiStor_, foldStepName(MelodiStor_), false);
    foldButtonClick(FoldButton::melody, MelodiStor_, FoldLayout::kMelodyState);
    melody_->SBAntalTonerChange();
}
void TForm1::FrekvensStorClick() {
    foldButtonClick(FoldButton::modulation, FrekvensStor_, FoldLayout::kModulationState);
}

void TForm1::datafeltClick() {
    // The look goes with the typing it comes with: one step takes both back.
    const Request step(*this, datafelt_, tr("deltonernes data"));
    // Only the look changes here. The sliders keep their positions until DataIndClick reads the
    // line.
    document_.dataLineApplied = false;
    showDataLineLook();
}

void TForm1::showDataLineLook() {
    if (document_.dataLineApplied)
        setLook(datafelt_, gui::style::kButtonFace, kGreyText);
    else
        setLook(datafelt_, gui::style::kWhite, gui::style::kWindowText);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == datafelt_ && event->type() == QEvent::MouseButtonPress)
        datafeltClick();
    // The event goes on to the field after the look has changed, so the click still places the
    // cursor.
    return QWidget::eventFilter(watched, event);
}

void TForm1::DataIndClick() {
    const Request step(*this, DataInd_, tr("indlæs data"), false);
    document_.dataLineApplied = true;
    showDataLineLook();
    // The line goes into the grid, and any slider move that comes back through partialSliderMoved
    // happens while this Request is open. Up to twenty changed sliders are therefore one step to
    // take back.
    readSpectrumLine(datafelt_->text().toStdString(), decimalSeparator_, *grid_,
                     [this](std::string_view message) { showMessage(shown(message)); });
}

void TForm1::presetClick(const QString& line) {
    // setText sends textChanged but not textEdited, so the document gets the line through
    // fieldTyped while datafeltClick stays out of it. DataIndClick then reads the field just as it
    // does for a typed line.
    datafelt_->setText(line);
    DataIndClick();
}

void TForm1::LydMS2Click() {
    const Request noStep(*this);
    const PressOutcome outcome =
        sonavik::LydMS2Click(document_.state, document_, decimalSeparator_);
    // Handled before the error below returns, so a press refused for a wrong field can still stop
    // a sequence that was already waiting.
    if (outcome.disableTimer)
        TimerLydMS2_->stop();
    if (outcome.error) {
        reportFieldError(*outcome.error);
        return;
    }
    // A press while the sequence waits starts it over without breaking the timer's rhythm.
    if (outcome.enableTimer && !TimerLydMS2_->isActive())
        TimerLydMS2_->start();
    // The melody sounds at the third tick: the device opens meanwhile.
    observed_.prepare(document_.state.sampleRate);
    Panel1_->setText(QString::fromStdString(outcome.panel1Caption));
}

void TForm1::TimerLydMS2Timer() {
    const Request noStep(*this);
    // Stopped before the melody sounds, so that no tick falls due behind it.
    if (document_.state.playTick == sonavik::kRenderTick)
        TimerLydMS2_->stop();
    const TickOutcome outcome = sonavik::TimerLydMS2TimerLeavingTheMelody(
        document_.state, document_, decimalSeparator_, ahead_);
    if (outcome.disableTimer)
        TimerLydMS2_->stop();
    if (outcome.error)
        reportFieldError(*outcome.error);
    // The checks here do not exclude one another in the code: each part of the outcome is handled
    // when it is set, and only melodyPending starts a playback.
    if (outcome.renderFailed)
        showOutOfMemoryMessage();
    // The engine has left the melody in ahead_ instead of playing it. What remains of the tick,
    // TimerLydMS2MelodyHeard, is called when the playback reports back, whatever its result, so
    // the state does not move on before then.
    if (outcome.melodyPending)
        playRendered(ahead_, document_.state,
                     [this] { sonavik::TimerLydMS2MelodyHeard(document_.state); });
}

void TForm1::BTTolvinClick() {
    const Request step(*this, melody_->builtInMelodyButton(),
                       stepName(melody_->builtInMelodyButton()), false);
    // The device opens while the melody renders.
    observed_.prepare(document_.state.sampleRate);
    const BuiltInOutcome outcome =
        sonavik::BTTolvinClickLeavingTheMelody(document_.state, document_, *this, ahead_);
    // There are three ways out. An error is reported and Panel1_ keeps its text; with no melody
    // pending the engine's caption is set at once, after the memory message if rendering failed;
    // otherwise the polyphony is written when the playback has reported back.
    if (outcome.error) {
        reportFieldError(*outcome.error);
        return;
    }
    if (outcome.renderFailed)
        showOutOfMemoryMessage();
    if (!outcome.melodyPending) {
        Panel1_->setText(QString::fromStdString(outcome.panel1Caption));
        return;
    }
    playRendered(ahead_, document_.state,
                 [this] { Panel1_->setText(QString::number(document_.state.polyphony)); });
}

void TForm1::showBuiltInMelody() {
    {
        // Filling and placing the rows changes many fields, and each would tell the tone panel
        // separately. The hold keeps them quiet until the block ends and then restores the former
        // value, so an outer hold stays in force. The single signal below must stand outside the
        // block, or it would be swallowed as well.
        const QScopedValueRollback hold(toneChangesHeld_, true);
        melody_->showAllNotes();
        melody_->AnbringFelterClick();
        melody_->VisFelterClick();
    }
    // The tone panel shows the melody now in the fields while it sounds.
    tellToneChanged();
}

void TForm1::tellToneChanged() {
    if (!toneChangesHeld_)
        emit toneChanged();
}

void TForm1::BtSamplerateClick() {
    const Request step(*this, BtSamplerate_, tr("samplerate"), false);
    // The engine function changes the rate in the state and returns the caption that goes with it,
    // so the button and the state cannot drift apart here.
    BtSamplerate_->setText(QString::fromStdString(sonavik::BtSamplerateClick(document_.state)));
    tellToneChanged();
    documentChanged();
}

void TForm1::SbVolRegChange() {
    const Request step(*this, SbVolReg_, stepName(SbVolReg_));
    // The position is kept in the document as well as handed to the engine's state, because the
    // start-up asks for the document's volumePosition and not for the slider's value.
    document_.volumePosition = SbVolReg_->value();
    sonavik::SbVolRegChange(document_.state, SbVolReg_->value());
    // The volume changes the sound the tone panel shows.
    tellToneChanged();
    documentChanged();
}

void TForm1::RbMode1Click() {
    const Request step(*this, RbMode1_, stepName(RbMode1_), false);
    // When the toggled signal led here the button is already checked, and setting the same value
    // again sends no signal, so the handler does not call itself.
    RbMode1_->setChecked(true);
    sonavik::RbMode1Click(document_.state);
    tellToneChanged();
    documentChanged();
}

void TForm1::RbMode2Click() {
    const Request step(*this, RbMode2_, stepName(RbMode2_), false);
    RbMode2_->setChecked(true);
    sonavik::RbMode2Click(document_.state);
    tellToneChanged();
    documentChanged();
}

void TForm1::playPartialAlone(int partial) {
    // Partials are counted from 1 to kPartialCount; any other number is ignored without a message.
    if (partial < 1 || partial > kPartialCount)
        return;
    // Gives either a state read from the fields as they stand or the first thing wrong in them.
    // The result is separate from the document's own state, so listening to one partial makes no
    // undo step and changes no document.
    const auto asTyped = tone::stateAsFieldsStand(document_.state, document_, decimalSeparator_);
    if (const FieldError* error = std::get_if<FieldError>(&asTyped)) {
        reportFieldError(*error);
        return;
    }
    // Kept in a member because playRendered holds it by reference while the sound is made. The
    // partial also has a buffer of its own, so the melody in ahead_ is left alone.
    partialState_ = tone::onePartialState(std::get<SynthState>(asTyped), partial);
    // The buffer is made ready before the device is prepared, so a shortage of memory is reported
    // here and nothing starts to play.
    try {
        partialAhead_.ensure(partialState_);
    } catch (const std::bad_alloc&) {
        showOutOfMemoryMessage();
        return;
    }
    observed_.prepare(partialState_.sampleRate);
    playRendered(partialAhead_, partialState_, {});
}

void TForm1::btFSClick() {
    const Request step(*this, btFS_, tr("skift frekvensmodulation"), false);
    // Without captions from the engine the view stays as it is. Otherwise the Danish texts go into
    // the document, where the next press reads them, and their translations onto the controls.
    if (const auto captions = sonavik::btFSClick(document_.fmButtonCaption)) {
        document_.fmButtonCaption = captions->button;
        document_.fmBoxCaption = captions->groupBox;
        btFS_->setText(shown(captions->button));
        FrekvensGB_->setTitle(shown(captions->groupBox));
        // The constructor copied the box's title into this description, and a copy does not follow
        // the title. Without this line a screen reader would still name the earlier view.
        FrekvensStor_->setAccessibleDescription(FrekvensGB_->title());
    }
}

}  // namespace sonavik::editor
