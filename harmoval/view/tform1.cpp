#include "harmoval/view/tform1.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

#include "app/picture_menu.h"
#include "app/program_window.h"
#include "gui/keyboard_scroll_bar.h"
#include "gui/live_keyboard.h"
#include "gui/look.h"
#include "gui/placement.h"
#include "gui/responsive_player.h"
#include "gui/stop_sound.h"
#include "gui/translation.h"
#include "gui/widgets.h"
#include "harmoval/view/chord_rings.h"
#include "harmoval/view/ear_training.h"
#include "harmoval/view/guide_sections.h"
#include "harmoval/view/lattice_shapes.h"
#include "harmoval/view/live_play.h"
#include "harmoval/view/midi_output_menu.h"
#include "harmoval/view/pictures.h"
#include "harmoval/view/roughness_layer.h"
#include "harmoval/view/tasks.h"
#include "harmoval/view/timbre_choice.h"
#include "harmoval/view/tuning_step.h"
#include "harmoval/view/window_pictures.h"
#include "platform/number_text.h"

namespace harmoval {

const QString TForm1::kApplicationTitle = QStringLiteral("Radadiduda1");
// The untranslated caption; the constructor composes the same text again through tr(), with the
// same 59 blanks.
const QString TForm1::kWindowCaption =
    QStringLiteral("Harmoval: Lyt til dur-treklange i forskellige stemninger!") +
    QString(59, QLatin1Char(' ')) + QStringLiteral("Musik i skolen");

namespace {

// The window as laid out: its outer rectangle on the screen, frame and caption bar included. The
// controls lie in the client area inside the frame.
constexpr QRect kWindowFrame{130, 276, 902, 575};

// Covers y 360 to 529, while the sliders span 365 to 502. They stay out of sight behind the panel
// but can still hold the focus and take the arrow keys.
constexpr QRect kPanel1Geometry{120, 360, 545, 169};
// Where the lattice's nodes can stand, with room for a ring around each.
constexpr QRect kChordRingsArea{100, 0, 580, 300};

// The pitch sliders lie under the readout panel, each 4 pixels left of its pitch class's slot
// centre; C#'s stands under C's slot. Created at a design position until a preset sets them.
constexpr int kSliderTop = 365;
constexpr QSize kSliderSize{17, 137};
constexpr int kSliderDesignPosition = 30;
constexpr int sliderLeft(int pitchClass) {
    return slotCentre(pitchClass == 2 ? 1 : pitchClass) - 4;
}

constexpr int kTemperamentCaptionTop = 24;

// Slider positions (1/20 cent each) per pixel of a node dragged without Shift: a tenth of a cent.
constexpr int kDragStepsPerPixel = 2;

// Timer1 draws the dotted lines once more a moment after a change; Timer2 switches the lattice
// to the fifth arrangement just after the start-up.
constexpr int kTimer1IntervalMs = 200;
constexpr int kTimer2IntervalMs = 50;

// A mode change or the arrangement switch highlights a selected node of columns 1 ... 11 again,
// never one of columns 12 and 13.
constexpr int kLastRefocusedColumn = 11;
// The right button on the G of column 1 (knap12) selects it and focuses G's slider.
constexpr int kGColumn = 1;
constexpr int kGPitchClass = 8;

// The arrangement switch's two captions, which also tell the arrangement.
QString visKvint() {
    // kromkvintClick compares the button's text with this one to learn the current arrangement, so
    // the two captions must also differ from each other in every translation.
    return QCoreApplication::translate("harmoval::TForm1", "vis i KVINT-opstilling");
}
QString visKromatisk() {
    return QCoreApplication::translate("harmoval::TForm1", "vis i KROMATISK opstilling");
}

// The core's texts the window shows: the temperaments' names, and the lessons' message.
[[maybe_unused]] const char* const kCoreTexts[] = {
    QT_TRANSLATE_NOOP("harmoval::core", "Pythagoræisk stemning"),
    QT_TRANSLATE_NOOP("harmoval::core", "Ren stemning"),
    QT_TRANSLATE_NOOP("harmoval::core", "Prætoriansk stemning"),
    QT_TRANSLATE_NOOP("harmoval::core", "\"Wohltemperierte\" "),
    QT_TRANSLATE_NOOP("harmoval::core", "Werckmeister-III"),
    QT_TRANSLATE_NOOP("harmoval::core", "Werckmeister-V"),
    QT_TRANSLATE_NOOP("harmoval::core", "Ligesvævende stemning"),
    QT_TRANSLATE_NOOP("harmoval::core", "Din Egen Stemning!"),
    QT_TRANSLATE_NOOP("harmoval::core",
                      "Du skal markere hvilken grundtone, der skal anvendes under noderne"),
};

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    // The caption as laid out: the title, 59 blanks and the credit.
    setWindowTitle(tr("Harmoval: Lyt til dur-treklange i forskellige stemninger!") +
                   QString(59, QLatin1Char(' ')) + tr("Musik i skolen"));
    setWindowIcon(pictures::windowIcon());
    setFont(gui::style::font(gui::style::kDefaultPixels));
    gui::applyWindowPalette(this);
    // The window has a sizeable frame: it opens at its laid-out size and the pupil may make it
    // larger or smaller; the controls keep their places (nothing follows the size).
    resize(gui::clientSizeInClassicFrame(kWindowFrame.size()));
    gui::placeOnScreen(this, kWindowFrame.topLeft());

    createControls();

    Timer1_ = gui::makeTimer(this, QStringLiteral("Timer1"), kTimer1IntervalMs);
    connect(Timer1_, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1_->start();
    Timer2_ = gui::makeTimer(this, QStringLiteral("Timer2"), kTimer2IntervalMs);
    connect(Timer2_, &QTimer::timeout, this, &TForm1::Timer2Timer);
    Timer2_->start();
    Timer3_ = gui::makeTimer(this, QStringLiteral("Timer3"), sound::kLessonTickMs);
    // The chords start at the ticks: a coarse timer could make a tick 25 ms early or late.
    Timer3_->setTimerType(Qt::PreciseTimer);
    connect(Timer3_, &QTimer::timeout, this, &TForm1::Timer3Timer);

    lessonHost_ = std::make_unique<WindowLessonHost>(
        WindowLessonHost::Parts{lattice_, *DuHoer_, *Timer3_, *chordRings_, messages_, document_},
        watchedPlayer(nullptr));
    // Every sound the lessons play passes through heard_, which keeps the last one for saving; a
    // lesson button begins a new last sound.
    heard_ = std::make_unique<HeardSounds>(lessonHost_->ownedPlayer());
    timbre_ = new TimbreChoice(*this, messages_);
    lessonHost_->setTimbre([this]() -> const sound::Timbre& { return timbre_->lessonTimbre(); });
    lessonHost_->setPlayThrough(heard_.get());
    lessons_ = std::make_unique<sound::ListeningLessons>(*lessonHost_);
    for (QPushButton* button : {BitBtn1_, BitBtn2_, BitBtn3_})
        connect(button, &QPushButton::pressed, this, [this] { heard_->beginSound(); });

    FormCreate();
    // The start-up is no step to undo.
    undo_.clear();
    gui::pressButtonsOnEnter(this);
    earTraining_ = std::make_unique<EarTraining>(
        EarTrainingParts{*this, lattice_, document_, *lessonHost_, *heard_, *timbre_});
    roughness_ = new RoughnessLayer(
        lattice_, document_, *timbre_, [this] { return lessonHost_->sampleRate(); }, this);
    // No sound plays over a held chord.
    lessonHost_->setBeforeSound([this] { earTraining_->stopHeldChord(); });
    lessonHost_->setLessonTimerChanged([this] { updateStopSound(); });
    earTraining_->setHoldingChanged([this] { updateStopSound(); });
    updateIntervalTips();
}

// Defined here, where the types held by the unique_ptr members are complete, as their deletion
// requires.
TForm1::~TForm1() = default;

void TForm1::addMenus(app::ProgramWindow& window) {
    // "&Filer" first, as on every desktop; "&Hjælp" stays last by itself.
    const auto take = [this](const SliderPositions& positions, const QString& path) {
        takeTuning(positions, path);
    };
    file_ = std::make_unique<TuningFile>(document_, *heard_, take, window, messages_);
    file_->showDescriptionIn(*this);
    pictures_ = std::make_unique<app::PictureMenu>(
        window, file_->menu(), messages_, QStringLiteral("Harmoval"),
        [this] { return WindowPictures::of(*this); },
        [this] { return WindowPictures::subject(*this); });
    const auto showTask = [this](const TuningDocument::Snapshot& state, bool fifths) {
        showTaskState(state, fifths);
    };
    tasks_ = std::make_unique<Tasks>(Tasks::Window{*this, document_, showTask}, window,
                                     file_->menu(), messages_);
    tasks_->addMenuEntries();
    undoMenu_ = new app::UndoMenu(window, undo_);
    earTraining_->addMenus(window);
    timbre_->addMenu(window);
    roughness_->addTo(*timbre_->menu());
    // A drop during a chord would run its handlers under the one that plays.
    const auto mayDrop = [this] { return !soundRunning_; };
    const auto open = [this](const QString& path) { openFile(path); };
    window.acceptFileDrops(mayDrop, open);
    // F1 and Shift+F1 in "&Hjælp", beside About.
    addGuide(window);
    stopSoundAction_ = gui::addStopSoundAction(
        *window.menu(QCoreApplication::translate("app::ProgramWindow", "&Lyt")),
        [this] { stopSound(); });

    // The keys play the chords' timbre at the exact frequencies of the tuning shown.
    live_ = std::make_unique<LivePlay>(
        window, [this]() -> const TuningState& { return document_.tuning(); },
        [this] { return lessonHost_->sampleRate(); }, lattice_, *chordRings_,
        *Panel1_->findChild<QLabel*>(QStringLiteral("Label2")));
    live_->setTone([this](int rate) { return sound::liveTone(timbre_->timbre(), rate); });
    connect(timbre_, &TimbreChoice::changed, this, &TForm1::timbreChanged);
    QMenu* listen = window.menu(QCoreApplication::translate("app::ProgramWindow", "&Lyt"));
    listen->addSeparator();
    live_->addTo(*listen);

    midiOutput_ = std::make_unique<MidiOutputMenu>(window, document_, messages_);
    midiOutput_->addTo(*listen);
    live_->keyboard().setNoteTap([out = midiOutput_.get()](const live::Event& e) { out->play(e); });
    lessonHost_->setChordListener([this](const std::vector<int>& notes) {
        midiOutput_->lessonChord(notes, document_.frequencies());
    });
}

bool TForm1::openFile(const QString& path) {
    if (TimbreChoice::isSonavikFile(path))
        return timbre_->open(path);
    if (tasks_ != nullptr && Tasks::isTaskPath(path))
        return tasks_->open(path);
    return file_ != nullptr && file_->importFrom(path);
}

void TForm1::showTaskState(const TuningDocument::Snapshot& state, bool fifthArrangement) {
    showSnapshot(state);
    if (document_.fifthArrangement() != fifthArrangement)
        kromkvintClick();
    undo_.clear();
}

// The new player gets the same wrapping as the first, so soundRunning_ and the stop action keep
// following it.
void TForm1::setSoundPlayer(std::unique_ptr<audio::SoundPlayer> player) {
    lessonHost_->setPlayer(watchedPlayer(std::move(player)));
}

std::unique_ptr<audio::SoundPlayer> TForm1::watchedPlayer(
    std::unique_ptr<audio::SoundPlayer> player) {
    if (!player)
        player = std::make_unique<gui::ResponsivePlayer>();
    const auto running = [this](bool now) {
        soundRunning_ = now;
        if (stopSoundAction_ != nullptr)
            gui::soundRunningInMenus(*stopSoundAction_, now);
        // After the menus: the undo commands' state is the undo stack's.
        if (undoMenu_ != nullptr)
            undoMenu_->setSoundRunning(now);
        updateStopSound();
    };
    return std::make_unique<gui::WatchedPlayer>(std::move(player), running);
}

void TForm1::stopSound() {
    if (soundRunning_) {
        // A stopped chord ends its lesson too.
        lessonHost_->player().stop();
        return;
    }
    lessons_->stop();
    if (earTraining_)
        earTraining_->stopHeldChord();
    updateStopSound();
}

void TForm1::updateStopSound() {
    // Between a lesson's chords and while a chord is held the other commands stay as they are;
    // only a sound that plays holds them.
    if (stopSoundAction_ != nullptr) {
        const bool holding = earTraining_ && earTraining_->isHolding();
        stopSoundAction_->setEnabled(soundRunning_ || lessons_->running() || holding);
    }
}

// ------------------------------------------------------------------------------ the controls

void TForm1::createControls() {
    // Stacking follows creation: the sliders lie lowest, under the readout panel; the dotted
    // lines lie over the nodes and rails but under the panels and buttons.
    for (int k = kFirstSliderPitchClass; k <= kLastSliderPitchClass; ++k) {
        auto* slider = new gui::KeyboardScrollBar(Qt::Vertical, this);
        slider->setObjectName(QStringLiteral("sb%1").arg(k));
        slider->setRange(kSliderMinimumSteps, kSliderMaximumSteps);
        slider->setSingleStep(1);
        slider->setPageStep(1);
        slider->setValue(kSliderDesignPosition);
        slider->setGeometry(QRect(QPoint(sliderLeft(k), kSliderTop), kSliderSize));
        // The pupil's moves: a run of them on one slider is one undo step.
        connect(slider, &QScrollBar::valueChanged, this, [this, k, slider] {
            if (makingStep_) {
                sbChange(k);
                return;
            }
            const TuningDocument::Snapshot before = document_.snapshot();
            sbChange(k);
            const auto show = [this](const TuningDocument::Snapshot& s) { showSnapshot(s); };
            runs_.push(slider,
                       new TuningStep(tr("flytning af %1").arg(lattice_.nameLabel(k)->text()),
                                      before, document_.snapshot(), show));
        });
        slider->installEventFilter(this);
        runs_.watch(slider);
        // The sliders lie under the readout panel, where no focus can be seen: Tab passes over
        // them, and the keyboard reaches a tone through its node (Space or Enter), whose thick
        // ring and red name show the choice while the arrows tune it.
        slider->setFocusPolicy(Qt::ClickFocus);
    }
    createLattice();
    createKeyRow();
    createReadoutPanel();
    createTemperamentButtons();
    createLessonButtons();
    createArrangementSwitch();
}

void TForm1::createLattice() {
    lattice_.createShapes(this);
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        for (int row = kRootRow; row <= kFifthRow; ++row) {
            NodeShape* node = lattice_.node(c, row);
            connect(node, &NodeShape::stepRequested, this,
                    [this](int slotSteps, int rows) { lattice_.stepFocus(slotSteps, rows); });
            if (pitchClassOfNode(c, row) == kFixedPitchClass) {
                connect(node, &NodeShape::pressed, this, [this] { knapCMouseDown(); });
            } else {
                connect(node, &NodeShape::pressed, this, [this, c, row] { knapMouseDown(c, row); });
                // Dragged up or down, the node's tone is tuned: 1/10 cent a pixel, 1/20 with
                // Shift, through its slider as the arrow keys tune it.
                connect(node, &NodeShape::dragged, this, [this, c, row](int pixelsUp, bool fine) {
                    QScrollBar* slider = sliders_[pitchClassOfNode(c, row)];
                    slider->setValue(slider->value() - pixelsUp * (fine ? 1 : kDragStepsPerPixel));
                });
            }
        }
    }
    connect(lattice_.node(kGColumn, kFifthRow), &NodeShape::contextMenuRequested, this,
            &TForm1::knap12ContextPopup);

    const QFont normal = gui::style::font(gui::style::kDefaultPixels);
    gui::makeLabel(this, QStringLiteral("Label18"), tr("Den rene kvint"), {47, 47}, normal);
    gui::makeLabel(this, QStringLiteral("Label19"), tr("Den rene terts"), {48, 176}, normal);
    gui::makeLabel(this, QStringLiteral("Label20"), tr("Grundtonen"), {48, 265}, normal);
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(pictures::grandPiano());
    image->setGeometry(48, 104, 49, 41);
    lbStemning_ = gui::makeLabel(this, QStringLiteral("lbStemning"), QStringLiteral("lbStemning"),
                                 {712, kTemperamentCaptionTop},
                                 gui::style::font(gui::style::kTemperamentPixels, true));

    lattice_.createReferenceLines(this);
    // Over the nodes and the dotted lines: the rings of a sounding chord.
    chordRings_ = new ChordRings(this);
    chordRings_->setObjectName(QStringLiteral("chordRings"));
    chordRings_->setGeometry(kChordRingsArea);

    plFlytMedPil_ = new QLabel(this);
    plFlytMedPil_->setObjectName(QStringLiteral("plFlytMedPil"));
    plFlytMedPil_->setGeometry(128, 104, 537, 25);
    plFlytMedPil_->setAlignment(Qt::AlignCenter);
    plFlytMedPil_->setAutoFillBackground(true);
    plFlytMedPil_->setFont(gui::style::font(gui::style::kDefaultPixels));
    gui::setTextColour(plFlytMedPil_, gui::style::kRed);
    plFlytMedPil_->setText(tr("Klik på en tone og brug så piletasterne, hvis du vil flytte den."));
}

void TForm1::createKeyRow() {
    gui::makeLabel(this, QStringLiteral("Label21"), tr("Vælg TONEART / GRUNDTONE"), {312, 328},
                   gui::style::font(gui::style::kHeadingPixels, true), gui::style::kRed);
    // A group of their own: auto-exclusive radio buttons look for the checked one among all radio
    // buttons below their parent, the readout-mode buttons inside Panel1 included, and a click on
    // the checked key would uncheck it.
    auto* group = new QButtonGroup(this);
    group->setObjectName(QStringLiteral("keyButtons"));
    group->setExclusive(true);
    lattice_.createKeyButtons(this, group);
    // The upper C's button has no handler: it counts when the key is next looked up. A key chosen
    // is one undo step.
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        connect(lattice_.keyButton(c), &QRadioButton::toggled, this, [this, c](bool checked) {
            if (!checked)
                return;
            asStep(tr("toneart %1").arg(lattice_.nameLabel(c)->text()), [this, c] {
                document_.setCheckedKeyButton(c);
                if (c < kLastColumn)
                    tonemark();
            });
        });
    }
    DuHoer_ = new QLabel(QStringLiteral("DuHoer"), this);
    DuHoer_->setObjectName(QStringLiteral("DuHoer"));
    DuHoer_->setGeometry(120, 328, 545, 25);
    DuHoer_->setFont(gui::style::font(gui::style::kHeadingPixels, true));
    DuHoer_->setAlignment(Qt::AlignCenter);
    DuHoer_->setTextFormat(Qt::PlainText);
    DuHoer_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    DuHoer_->setAutoFillBackground(true);
    DuHoer_->hide();
}

void TForm1::createReadoutPanel() {
    Panel1_ = new QFrame(this);
    Panel1_->setObjectName(QStringLiteral("Panel1"));
    Panel1_->setGeometry(kPanel1Geometry);
    Panel1_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1_->setAutoFillBackground(true);

    lattice_.createColumnLabels(Panel1_);
    const QFont valueFont = gui::style::font(gui::style::kDefaultPixels);
    readout_.createModeButtons(Panel1_);
    // Ties each mode to its handler, so that one loop can connect all four buttons.
    const std::pair<ReadoutMode, void (TForm1::*)()> modes[] = {
        {ReadoutMode::frequency, &TForm1::rbFreClick},
        {ReadoutMode::cent, &TForm1::rbCentClick},
        {ReadoutMode::thirdError, &TForm1::rbtertsClick},
        {ReadoutMode::fifthError, &TForm1::rbkvintClick},
    };
    for (const auto& mode : modes) {
        const auto handler = mode.second;
        // As with the key buttons, the button being switched off also fires and is ignored.
        connect(readout_.modeButton(mode.first), &QRadioButton::toggled, this,
                [this, handler](bool checked) {
                    if (checked)
                        (this->*handler)();
                });
    }
    gui::makeLabel(
        Panel1_, QStringLiteral("Label2"),
        tr("Her kan du få vist frekvenser, centværdier eller afvigelse fra den rene kvint og den "
           "rene terts."),
        {7, 132}, valueFont);
}

namespace {
// The middle of «Vælg» over «STEMNING» as they stand.
constexpr int kChooseTuningCentre = 59;
}  // namespace

void TForm1::createTemperamentButtons() {
    const QFont heading = gui::style::font(gui::style::kHeadingPixels, true);
    QLabel* choose = gui::makeLabel(this, QStringLiteral("lbVaelg"), tr("Vælg "), {44, 320},
                                    heading, gui::style::kRed);
    QLabel* tuning = gui::makeLabel(this, QStringLiteral("lbSTEMNING"), tr("STEMNING"), {24, 336},
                                    heading, gui::style::kRed);
    // Another language's two lines are centred on each other where the Danish pair stands.
    if (choose->text() != QStringLiteral("Vælg ")) {
        for (QLabel* line : {choose, tuning})
            line->move(kChooseTuningCentre - line->width() / 2, line->y());
    }
    struct Button {
        const char* name;
        const char* caption;
        int top;
        void (TForm1::*handler)();
    };
    const Button buttons[] = {
        {"pyt", QT_TR_NOOP("Pythagoræisk"), 360, &TForm1::pytClick},
        {"ren", QT_TR_NOOP("Ren"), 384, &TForm1::renClick},
        {"praet", QT_TR_NOOP("Prætoriansk"), 408, &TForm1::praetClick},
        {"tolvin", QT_TR_NOOP("\"Wohltemperierte\""), 440, &TForm1::tolvinClick},
        {"werck1", QT_TR_NOOP("Werckmeister-III"), 464, &TForm1::werck1Click},
        {"werck3", QT_TR_NOOP("Werckmeister-V"), 488, &TForm1::werck3Click},
        {"lige", QT_TR_NOOP("Ligesvævende"), 512, &TForm1::ligeClick},
    };
    for (const Button& b : buttons) {
        auto* button = gui::makeButton(this, QString::fromUtf8(b.name), tr(b.caption),
                                       QRect(16, b.top, 91, 17));
        // A temperament is one undo step, named as its caption names it.
        connect(button, &QPushButton::clicked, this, [this, handler = b.handler] {
            asStep(QString(), [this, handler] { (this->*handler)(); });
        });
    }
}

void TForm1::createLessonButtons() {
    gui::makeLabel(this, QStringLiteral("lbVaelgLektion"), tr("Vælg TREKLANG eller SANG"),
                   {672, 72}, gui::style::font(gui::style::kHeadingPixels, true), gui::style::kRed);
    struct Lesson {
        const char* name;
        int top;
        QPixmap picture;
        std::vector<const char*> lines;
        void (TForm1::*handler)();
    };
    const Lesson lessons[] = {
        {"BitBtn1",
         128,
         pictures::triadButton(),
         {QT_TR_NOOP("Hør en REN tre-"), QT_TR_NOOP("klang og treklangen"),
          QT_TR_NOOP("i DEN AKTUELLE"), QT_TR_NOOP("STEMNING")},
         &TForm1::BitBtn1Click},
        {"BitBtn2",
         248,
         pictures::choraleButton(),
         {QT_TR_NOOP("Hør en lille "), QT_TR_NOOP("4-stemmig sats"), QT_TR_NOOP("i den valgte"),
          QT_TR_NOOP(" toneart.")},
         &TForm1::BitBtn2Click},
        {"BitBtn3",
         352,
         pictures::jazzChoraleButton(),
         {QT_TR_NOOP(".. og med "), QT_TR_NOOP("mere kromatik")},
         &TForm1::BitBtn3Click},
    };
    // Index i ties three arrays together: the lessons, these pointers and the spoken names. A new
    // lesson has to take the same place in all of them.
    QPushButton** buttons[] = {&BitBtn1_, &BitBtn2_, &BitBtn3_};
    // What each plays, for a screen reader: the pictures and the broken lines say it to the eye.
    const QString lessonNames[] = {
        tr("Hør en ren treklang og treklangen i den aktuelle stemning"),
        tr("Hør en lille firstemmig sats i den valgte toneart"),
        tr("Hør en firstemmig sats med mere kromatik i den valgte toneart"),
    };
    const QFont textFont = gui::style::font(gui::style::kDefaultPixels);
    for (std::size_t i = 0; i < std::size(lessons); ++i) {
        const Lesson& lesson = lessons[i];
        auto* button = gui::makeButton(this, QString::fromUtf8(lesson.name), QString(),
                                       QRect(752, lesson.top, 129, 97));
        connect(button, &QPushButton::clicked, this, lesson.handler);
        button->setIcon(QIcon(lesson.picture));
        button->setIconSize(lesson.picture.size());
        *buttons[i] = button;
        button->setAccessibleName(lessonNames[i]);
        // One label per line, right against the button and centred on its height.
        const int lineHeight = QFontMetrics(textFont).height();
        // Centres the block of lines on the button's 97 pixels. With four lines of 13 pixels it
        // would start (97 - 52) / 2 = 22 pixels below the top, at y 150 for the first lesson.
        int top = lesson.top + (97 - lineHeight * static_cast<int>(lesson.lines.size())) / 2;
        for (std::size_t line = 0; line < lesson.lines.size(); ++line) {
            auto* label =
                gui::makeLabel(this, QStringLiteral("%1Tekst%2").arg(lesson.name).arg(line + 1),
                               tr(lesson.lines[line]), {0, top}, textFont);
            // The width is known only once the label has its text, so it is made at x 0 and then
            // moved. Its right edge comes to 748, 4 pixels short of the button at 752.
            label->move(748 - label->width(), top);
            top += lineHeight;
        }
    }
}

void TForm1::createArrangementSwitch() {
    const QFont normal = gui::style::font(gui::style::kDefaultPixels);
    gui::makeLabel(this, QStringLiteral("Label22"), tr("Du kan få vist akkorderne i "), {686, 476},
                   normal);
    gui::makeLabel(this, QStringLiteral("Label23"), tr("kromatisk opstillin."), {688, 488}, normal);
    // The caption names the arrangement a click leads to, not the one on show. Starting with the
    // fifths caption makes Timer2's click go to the fifths.
    kromkvint_ =
        gui::makeButton(this, QStringLiteral("kromkvint"), visKvint(), QRect(688, 504, 195, 25));
    kromkvint_->setToolTip(tr("Det er lettest at se systemet i kvint-opstilling!"));
    connect(kromkvint_, &QPushButton::clicked, this, &TForm1::kromkvintClick);
}

// ------------------------------------------------------------------------------ start-up

void TForm1::FormCreate() {
    // Runs the start-up steps in a fixed order. BTnavngivning comes before pytClick because it
    // fills sliders_ and the name labels, which the preset's slider changes read.
    lessonHost_->setSampleRate(11025);
    BTnavngivning();
    pytClick();
    BTplacering();
    // setValue on an unchanged value emits nothing, so a slider whose preset equals its design
    // position of 30 wouldn't have reached tuning_ through sbChange. Reading all positions here
    // covers that case.
    scrolTILcent();
    selectedPenWidth_ = kSelectedPenWidth;
    normalPenWidth_ = kNormalPenWidth;
    // Repeated after pytClick so that the widths just set reach the nodes.
    nodetykkelse();
    opdaterLabel();
    centTILnode();
    tonemark();
    // pytClick has stopped the Timer1 that the constructor started; this call starts it again for
    // the later redraw.
    Timer1Timer();
    tegnRenStreg();
}

void TForm1::BTnavngivning() {
    hintTexts_[1] = tr("Klik på en tone og brug så piletasterne, hvis du vil flytte den.");
    hintTexts_[2] = tr("Brug piletasterne \"pil-op\" og \"pil-ned\" til at flytte tonen.");
    for (int k = kFirstSliderPitchClass; k <= kLastSliderPitchClass; ++k) {
        sliders_[k] = findChild<QScrollBar*>(QStringLiteral("sb%1").arg(k));
    }
    // The note names in the user's language (each through tr()): English calls H and Bb B and
    // B♭, and writes the sharps and flats with their signs.
    static const char* const kNoteNames[] = {
        "C", "C#", "D", "Eb", "E", "F", "F#", "G", "G#", "A", QT_TR_NOOP("Bb"), QT_TR_NOOP("H"),
        "C"};
    for (int c = kFirstColumn; c <= kLastColumn; ++c)
        gui::setCaption(lattice_.nameLabel(c), tr(kNoteNames[c - 1]));
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        const QString note = lattice_.nameLabel(c)->text();
        lattice_.keyButton(c)->setAccessibleName(c == kLastColumn
                                                     ? tr("Toneart %1, oktaven over").arg(note)
                                                     : tr("Toneart %1").arg(note));
    }
    for (int k = kFirstSliderPitchClass; k <= kLastSliderPitchClass; ++k)
        nameSlider(k);
}

// Gives a slider its spoken name, such as 21.85 cents above equal for position -437: the sign
// picks the wording and the number is shown without it, using the window's decimal separator.
void TForm1::nameSlider(int k) {
    // A position of 1/20 cent; a positive position lowers the tone.
    const int position = sliders_[k]->value();
    const QString note = lattice_.nameLabel(k)->text();
    const QString cents = QString::fromStdString(
        platform::formatGeneral(std::abs(position) / 20.0L, gui::decimalSeparator(*this)));
    QString name;
    if (position > 0)
        name = tr("%1: %2 cent under ligesvævende").arg(note, cents);
    else if (position < 0)
        name = tr("%1: %2 cent over ligesvævende").arg(note, cents);
    else
        name = tr("%1: ligesvævende").arg(note);
    sliders_[k]->setAccessibleName(name);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl with an arrow on a pitch slider steps a whole cent (20 positions) the way the arrow
    // alone steps 1/20 cent, in one change of the slider: tuning by ear goes in cents first.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::ControlModifier) {
            int direction = 0;
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Left)
                direction = -1;
            else if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right)
                direction = 1;
            for (int k = kFirstSliderPitchClass; k <= kLastSliderPitchClass; ++k) {
                if (direction != 0 && watched == sliders_[k]) {
                    sliders_[k]->setValue(sliders_[k]->value() +
                                          direction * static_cast<int>(kStepsPerCent));
                    return true;
                }
            }
        }
    }
    // Esc on a pitch slider goes back to the node it was chosen by, so that the keyboard can
    // choose the next one.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && document_.hasSelection()) {
        const int column = document_.selectedColumn();
        const int row = document_.selectedRow();
        for (int k = kFirstSliderPitchClass; k <= kLastSliderPitchClass; ++k) {
            if (watched == sliders_[k] && pitchClassOfNode(column, row) == k) {
                lattice_.setKeyboardNode(column, row);
                lattice_.node(column, row)->setFocus(Qt::ShortcutFocusReason);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (file_)
        file_->keepOwnTuning();
    if (midiOutput_)
        midiOutput_->releaseAll();
    event->accept();
}

void TForm1::BTplacering() {
    document_.select(kNoSelection, 1);
    document_.setOwnTuningNameLeft(kOwnTuningNameLeft);
    lattice_.placeHome();
    for (int k = kFirstSliderPitchClass; k <= kLastSliderPitchClass; ++k) {
        sliders_[k]->move(sliders_[k]->x(), kSliderTop);
    }
}

// ------------------------------------------------------------------------------ the tuning

void TForm1::scrolTILcent() {
    SliderPositions positions;
    for (int k = kFirstSliderPitchClass; k <= kLastSliderPitchClass; ++k) {
        positions[k] = sliders_[k]->value();
    }
    document_.setPositions(positions);
}

void TForm1::opdaterLabel() {
    readout_.showValues(document_.tuning());
}

void TForm1::centTILnode() {
    lattice_.setNodeHeights(document_.tuning());
    tegnRenStreg();
    updateIntervalTips();
}

audio::SoundPlayer& TForm1::soundPlayer() {
    return lessonHost_->player();
}

void TForm1::updateIntervalTips() {
    readout_.showIntervalTips(document_.tuning());
    if (roughness_) {
        roughness_->refresh();
        roughness_->writeTips();
    }
    if (earTraining_)
        earTraining_->intervalTipsWritten();
    soundingChanged();
}

void TForm1::timbreChanged() {
    if (earTraining_->isHolding()) {
        earTraining_->stopHeldChord();
        earTraining_->startHeldChord();
    }
    live_->keyboard().updateTone();
    updateIntervalTips();
}

void TForm1::soundingChanged() {
    if (file_)
        file_->tuningChanged();
    if (earTraining_)
        earTraining_->soundingChanged();
    // Held keys follow every change of the tuning at once, and so does an instrument.
    if (live_)
        live_->tuningChanged();
    if (midiOutput_)
        midiOutput_->tuningChanged();
}

void TForm1::tegnRenStreg() {
    lattice_.repaintReferenceLines();
}

void TForm1::nodetykkelse() {
    // Clears every highlight, pen widths and text colours alike. Callers that want a node marked
    // do it after this call.
    lattice_.setPenWidths(normalPenWidth_);
    for (int c = kFirstColumn; c <= kLastColumn; ++c)
        lattice_.setColumnTextColour(c, gui::style::kWindowText);
}

void TForm1::focus() {
    const int column = document_.selectedColumn();
    if (column > kLastRefocusedColumn)
        return;
    const int k = pitchClassOfNode(column, document_.selectedRow());
    if (k < kFirstSliderPitchClass)
        return;  // the fixed C is never selected
    sliders_[k]->setFocus(Qt::OtherFocusReason);
    lattice_.setColumnTextColour(k, gui::style::kRed);
    lattice_.node(column, document_.selectedRow())->setPenWidth(selectedPenWidth_);
}

void TForm1::tonemark() {
    document_.clearSelection();
    nodetykkelse();
    plFlytMedPil_->setText(hintTexts_[1]);
    gui::setFontPixels(plFlytMedPil_, gui::style::kDefaultPixels);
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        if (lattice_.keyButton(c)->isChecked()) {
            document_.setKeyColumn(c);
            document_.setCheckedKeyButton(c);
        }
    }
    lattice_.markKeyName(document_.keyColumn());
    soundingChanged();
}

void TForm1::Timer1Timer() {
    tegnRenStreg();
    // Works as a toggle. Called while the timer rests, it draws and starts it; the tick then finds
    // it active, draws once more and stops it. Called while it runs, it draws and stops it, so no
    // further tick follows.
    if (Timer1_->isActive()) {
        Timer1_->stop();
    } else {
        Timer1_->start();
    }
}

void TForm1::Timer2Timer() {
    // The first tick stops the timer, so the switch happens once. Clicking the button runs the
    // same path as the pupil's own click, caption included.
    if (Timer2_->isActive()) {
        Timer2_->stop();
    } else {
        Timer2_->start();
    }
    kromkvint_->click();
}

// ------------------------------------------------------------------------------ hand tuning

void TForm1::knapMouseDown(int column, int row) {
    const int k = pitchClassOfNode(column, row);
    nodetykkelse();
    document_.select(column, row);
    lattice_.setKeyboardNode(column, row);
    lattice_.node(column, row)->setPenWidth(selectedPenWidth_);
    sliders_[k]->setFocus(Qt::MouseFocusReason);
    lattice_.setColumnTextColour(k, gui::style::kRed);
    plFlytMedPil_->setText(hintTexts_[2]);
    gui::setFontPixels(plFlytMedPil_, gui::style::kNamePixels);
    soundingChanged();
}

void TForm1::knapCMouseDown() {
    messages_.show(
        tr("Den hvide er tonen C, og det er den vi stemmer ud fra. Det er den eneste tone du IKKE "
           "kan flytte."));
}

void TForm1::knap12ContextPopup() {
    nodetykkelse();
    document_.select(kGColumn, kFifthRow);
    lattice_.node(kGColumn, kFifthRow)->setPenWidth(kSelectedPenWidth);
    sliders_[kGPitchClass]->setFocus(Qt::MouseFocusReason);
    soundingChanged();
}

void TForm1::sbChange(int k) {
    // The document's cents, their octave copies and the interval sizes follow the position.
    document_.setPosition(k, sliders_[k]->value());
    nameSlider(k);
    centTILnode();
    opdaterLabel();
    document_.setTemperamentName(kOwnTuningName, document_.ownTuningNameLeft());
    showTemperamentCaption();
}

// ------------------------------------------------------------------------------ undo and redo

void TForm1::asStep(const QString& text, const std::function<void()>& change) {
    const TuningDocument::Snapshot before = document_.snapshot();
    {
        // The sliders it moves are part of this step, not steps of their own.
        const QScopedValueRollback<bool> making(makingStep_, true);
        change();
    }
    const TuningDocument::Snapshot after = document_.snapshot();
    if (after == before)
        return;
    // A step without a name of its own is named by the temperament it gave.
    const QString name =
        text.isEmpty() ? gui::coreText("harmoval::core", after.temperamentName).trimmed() : text;
    const auto show = [this](const TuningDocument::Snapshot& s) { showSnapshot(s); };
    undo_.push(new TuningStep(name, before, after, show));
}

void TForm1::takeTuning(const SliderPositions& positions, const QString& path) {
    asStep(tr("import af %1").arg(QFileInfo(path).fileName()), [&] {
        // Each slider's change runs its handler, as the arrow keys do: the tuning becomes the own.
        for (int k = kFirstSliderPitchClass; k <= kLastSliderPitchClass; ++k)
            sliders_[k]->setValue(positions[k]);
    });
}

void TForm1::showSnapshot(const TuningDocument::Snapshot& snapshot) {
    const TuningDocument::Snapshot shown = document_.snapshot();
    document_.restore(snapshot);
    for (int k = kFirstSliderPitchClass; k <= kLastSliderPitchClass; ++k) {
        const QSignalBlocker quiet(sliders_[k]);
        sliders_[k]->setValue(snapshot.positions[k]);
        nameSlider(k);
    }
    if (snapshot.checkedKeyButton != shown.checkedKeyButton) {
        std::vector<std::unique_ptr<QSignalBlocker>> quiet;
        for (int c = kFirstColumn; c <= kLastColumn; ++c)
            quiet.push_back(std::make_unique<QSignalBlocker>(lattice_.keyButton(c)));
        lattice_.keyButton(snapshot.checkedKeyButton)->setChecked(true);
    }
    if (snapshot.keyColumn != shown.keyColumn)
        lattice_.markKeyName(snapshot.keyColumn);
    if (snapshot.selectedColumn != shown.selectedColumn ||
        snapshot.selectedRow != shown.selectedRow)
        showSelection();
    showTemperamentCaption();
    centTILnode();
    opdaterLabel();
}

void TForm1::showSelection() {
    nodetykkelse();
    if (!document_.hasSelection()) {
        plFlytMedPil_->setText(hintTexts_[1]);
        gui::setFontPixels(plFlytMedPil_, gui::style::kDefaultPixels);
        return;
    }
    // As a click on the node selects it.
    const int column = document_.selectedColumn();
    const int row = document_.selectedRow();
    const int k = pitchClassOfNode(column, row);
    lattice_.setKeyboardNode(column, row);
    lattice_.node(column, row)->setPenWidth(selectedPenWidth_);
    if (k >= kFirstSliderPitchClass) {
        sliders_[k]->setFocus(Qt::OtherFocusReason);
        lattice_.setColumnTextColour(k, gui::style::kRed);
    }
    plFlytMedPil_->setText(hintTexts_[2]);
    gui::setFontPixels(plFlytMedPil_, gui::style::kNamePixels);
}

// ------------------------------------------------------------------------------ temperaments

void TForm1::setTemperamentCaption(std::string_view name, int left) {
    document_.setTemperamentName(name, left);
    showTemperamentCaption();
    lbStemning_->setVisible(true);
}

void TForm1::showTemperamentCaption() {
    gui::setCaption(lbStemning_, gui::coreText("harmoval::core", document_.temperamentName()));
    lbStemning_->move(document_.temperamentNameLeft(), lbStemning_->y());
}

void TForm1::applyPreset(Preset preset) {
    const std::string_view name = harmoval::temperamentName(preset);
    const int left = temperamentNameLeft(preset);
    tonemark();
    for (int k = kFirstSliderPitchClass; k <= kLastSliderPitchClass; ++k) {
        // Each change runs the slider's own handler before the next slider is set.
        sliders_[k]->setValue(presetPosition(preset, k));
        if (preset == Preset::lige)
            setTemperamentCaption(name, left);
    }
    if (preset == Preset::pyt) {
        Timer1Timer();
        setTemperamentCaption(name, left);
    } else {
        if (preset != Preset::lige)
            setTemperamentCaption(name, left);
        Timer1Timer();
    }
}

void TForm1::pytClick() {
    applyPreset(Preset::pyt);
}
void TForm1::renClick() {
    applyPreset(Preset::ren);
}
void TForm1::praetClick() {
    applyPreset(Preset::praet);
}
void TForm1::tolvinClick() {
    applyPreset(Preset::tolvin);
}
void TForm1::werck1Click() {
    applyPreset(Preset::werck1);
}
void TForm1::werck3Click() {
    applyPreset(Preset::werck3);
}
void TForm1::ligeClick() {
    applyPreset(Preset::lige);
}

// ------------------------------------------------------------------------------ readout mode

void TForm1::rbFreClick() {
    // The four mode handlers work alike: clear the highlight, show the values of the mode now
    // checked, then let focus() mark the selected node again and take the keyboard back from the
    // radio button.
    nodetykkelse();
    opdaterLabel();
    focus();
}
void TForm1::rbCentClick() {
    nodetykkelse();
    opdaterLabel();
    focus();
}
void TForm1::rbtertsClick() {
    nodetykkelse();
    opdaterLabel();
    focus();
}
void TForm1::rbkvintClick() {
    nodetykkelse();
    opdaterLabel();
    focus();
}

// ------------------------------------------------------------------------------ arrangement

void TForm1::kromkvintClick() {
    nodetykkelse();
    document_.setFifthArrangement(!document_.fifthArrangement());
    if (document_.fifthArrangement()) {
        lattice_.arrangeInFifths();
        kromkvint_->setText(visKromatisk());
    } else {
        lattice_.arrangeChromatically();
        kromkvint_->setText(visKvint());
    }
    focus();
    tegnRenStreg();
    Timer1Timer();
}

// ------------------------------------------------------------------------------ lessons

void TForm1::BitBtn1Click() {
    lessons_->BitBtn1Click();
}
void TForm1::BitBtn2Click() {
    lessons_->BitBtn2Click();
}
void TForm1::BitBtn3Click() {
    lessons_->BitBtn3Click();
}
void TForm1::Timer3Timer() {
    // Each tick of Timer3 moves on whatever lesson is running; the window itself keeps no lesson
    // state.
    lessons_->Timer3Timer();
}

}  // namespace harmoval
