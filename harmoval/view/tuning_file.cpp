/*
 * Moves tunings and sounds between the window and files. HeardSounds stands between the window and
 * its sound player: it copies each image on its way through, or notes a held chord's parameters,
 * so that lastSound can make one WAV of what was heard last. TuningFile builds the file menu,
 * imports Scala scales through the take callback and exports the document's tuning in a format
 * chosen by the file's suffix. It remembers the last Scala file together with the cents the
 * document had then; comparing these with the present cents decides both the suggested file name
 * and whether the scale's description is shown. For that reason the owner must call tuningChanged
 * whenever the tuning or its name changes.
 */
#include "harmoval/view/tuning_file.h"

#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QStandardPaths>
#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "app/file_menu.h"
#include "app/program_window.h"
#include "audio/wav_image.h"
#include "formats/anamark_tuning.h"
#include "formats/midi_tuning.h"
#include "formats/scala.h"
#include "gui/look.h"
#include "gui/messages.h"
#include "gui/translation.h"
#include "harmoval/model/exact_frequency.h"
#include "harmoval/model/tuning_document.h"

namespace harmoval {
namespace {

// The sample rate stands in bytes 24 to 27 of a WAV header, lowest byte first: 0x44 0xAC 0 0 gives
// 68 + 172 * 256 = 44100. An image too short to hold a header gives 0.
std::uint32_t rateOf(const std::vector<std::uint8_t>& image) {
    return image.size() < audio::kWavHeaderBytes
               ? 0
               : std::uint32_t(image[24]) | std::uint32_t(image[25]) << 8 |
                     std::uint32_t(image[26]) << 16 | std::uint32_t(image[27]) << 24;
}

// Copies by length, so the result stays valid after the text has gone, and a zero byte does not
// end it.
QByteArray bytesOf(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// The copy is taken before the player runs, so lastSound already has this image while it sounds.
void HeardSounds::play(std::span<const std::uint8_t> wavImage) {
    keep(wavImage);
    player_->play(wavImage);
}

namespace {

// Hands the player each image of a sequence and keeps a copy of it.
class Kept final : public audio::SoundSequence {
  public:
    using Keep = std::function<void(std::span<const std::uint8_t>)>;
    // Borrows the sequence and leaves owned_ null; the caller keeps it alive for as long as this
    // wrapper is used.
    Kept(audio::SoundSequence& sequence, Keep keep) : sequence_(sequence), keep_(std::move(keep)) {}
    Kept(std::unique_ptr<audio::SoundSequence> owned, Keep keep)
        : owned_(std::move(owned)), sequence_(*owned_), keep_(std::move(keep)) {}
    // An image is kept when the player fetches it, not when it begins to sound. The empty image is
    // passed on but not kept, so it adds nothing to the list.
    std::vector<std::uint8_t> next() override {
        std::vector<std::uint8_t> image = sequence_.next();
        if (!image.empty())
            keep_(image);
        return image;
    }
    bool nextReady() const override { return sequence_.nextReady(); }
    void began(std::size_t index) override { sequence_.began(index); }

  private:
    // Must stand before sequence_: members are initialised in the order of declaration, and the
    // owning constructor binds sequence_ to *owned_.
    std::unique_ptr<audio::SoundSequence> owned_;
    audio::SoundSequence& sequence_;
    Keep keep_;
};

}  // namespace

// The wrapper lives on the stack, so the player must be done with it when playSequence returns.
// startSequence, whose sound outlasts the call, gives the player a wrapper on the heap instead.
void HeardSounds::playSequence(audio::SoundSequence& sequence) {
    Kept kept(sequence, [this](std::span<const std::uint8_t> image) { keep(image); });
    player_->playSequence(kept);
}

// The copy has to come first, as the image is moved into the player on the next line.
void HeardSounds::start(std::vector<std::uint8_t> wavImage, Ended ended) {
    keep(wavImage);
    player_->start(std::move(wavImage), std::move(ended));
}

// The player takes over the wrapper and, through it, the sequence. The callback holds this, so the
// HeardSounds object must outlive a sequence that is still running.
void HeardSounds::startSequence(std::unique_ptr<audio::SoundSequence> sequence, Ended ended) {
    player_->startSequence(
        std::make_unique<Kept>(std::move(sequence),
                               [this](std::span<const std::uint8_t> image) { keep(image); }),
        std::move(ended));
}

// Stores only what the chord is made from and no samples; lastSound renders them on demand. Images
// from earlier sounds are dropped, since the held chord is now the last sound.
void HeardSounds::holdChord(std::int32_t sampleRate, const sound::HeldChord::Voices& hz,
                            const sound::Timbre& timbre) {
    images_.clear();
    held_ = Held{sampleRate, hz, timbre};
    beginning_ = true;
}

// The first image after a new beginning or a held chord empties the list; later ones are appended,
// because the flag is then false and held_ is empty. A lesson of four chords thus ends as four
// images.
void HeardSounds::keep(std::span<const std::uint8_t> wavImage) {
    if (beginning_ || held_)
        images_.clear();
    held_.reset();
    beginning_ = false;
    images_.emplace_back(wavImage.begin(), wavImage.end());
}

// A held chord is rendered anew for kHeldSoundMs, a single image is returned byte for byte, and
// several are joined into one. The result is empty when nothing was heard or when the joined sound
// would be too long.
std::vector<std::uint8_t> HeardSounds::lastSound() const {
    if (held_) {
        // The chord as it starts: its samples are made from their index, as it sounds at first.
        sound::HeldChord chord(held_->sampleRate, held_->hz, held_->timbre);
        const std::int32_t count = audio::wavSampleCount(kHeldSoundMs, held_->sampleRate);
        // One byte is one sample here, which is also why the joining below can count samples as
        // bytes after the header.
        std::vector<std::uint8_t> samples(static_cast<std::size_t>(count));
        chord.fill(samples);
        audio::WavImage image(held_->sampleRate, count);
        image.appendEncoded(samples);
        return std::move(image).release();
    }
    if (images_.empty())
        return {};
    if (images_.size() == 1)
        return images_.front();
    // The chords of a lesson, one after another, at the rate they share.
    const std::uint32_t rate = rateOf(images_.front());
    // Summed in 64 bits so that the total can be compared with INT32_MAX before it is narrowed for
    // WavImage. Images with 1000 and 500 bytes after their headers give 1500.
    std::int64_t samples = 0;
    for (const auto& image : images_) {
        if (rateOf(image) == rate)
            samples += std::int64_t(image.size()) - std::int64_t(audio::kWavHeaderBytes);
    }
    if (samples > INT32_MAX)
        return {};
    audio::WavImage whole(static_cast<std::int32_t>(rate), static_cast<std::int32_t>(samples));
    // Uses the same rate test as the count above, so that the samples appended match the number
    // the header was made for; change the two together.
    for (const auto& image : images_) {
        if (rateOf(image) == rate)
            whole.appendEncoded(std::span(image).subspan(audio::kWavHeaderBytes));
    }
    return std::move(whole).release();
}

QString TuningFile::filter() {
    return tr("Scala-skalaer (*.scl *.kbm)");
}

// The three suffixes are also listed in exportChosen and told apart in exportTo, so a new format
// needs a change in all three places.
QString TuningFile::exportFilter() {
    return tr(
        "Scala-skalaer (*.scl);;MIDI-stemninger, MIDI Tuning Standard (*.syx);;"
        "AnaMark-stemninger (*.tun)");
}

// Entries are added in the order they appear, and finish comes last. The actions capture this, so
// the object must live as long as they can be triggered.
TuningFile::TuningFile(const TuningDocument& document, HeardSounds& heard, TakeTuning take,
                       app::ProgramWindow& window, gui::Messages& messages)
    : document_(document),
      heard_(heard),
      take_(std::move(take)),
      messages_(messages),
      menu_(new app::FileMenu(window, messages,
                              {QStringLiteral("Harmoval"),
                               tr("Harmoval viser og lader dig høre forskellen på historiske "
                                  "stemninger og en stemning, du selv laver. Spil selv i "
                                  "stemningen med computerens tastatur eller et MIDI-keyboard "
                                  "(Lyt → Spil med tastaturet), og se tertsernes og kvinternes "
                                  "svævninger.")})) {
    // The lambda has the same name as the member function and hides it, so this-> is needed to
    // reach the member.
    const auto importChosen = [this] { this->importChosen(); };
    menu_->addAction(tr("&Importér stemning…"), QKeySequence(Qt::CTRL | Qt::Key_O), importChosen);
    // The result can be dropped, because importFrom shows its own message when it refuses a file.
    const auto importRecent = [this](const QString& path) { importFrom(path); };
    menu_->addRecentFiles(importRecent);
    menu_->nameRecentFile(ownTuningPath(), tr("Sidste egne stemning"));
    const auto exportChosen = [this] { this->exportChosen(); };
    menu_->addAction(tr("&Eksportér stemning…"), QKeySequence(Qt::CTRL | Qt::Key_E), exportChosen);
    menu_->addSeparator();
    const auto saveSound = [this] { saveSoundChosen(); };
    menu_->addAction(tr("Gem &lyd som WAV…"), QKeySequence(), saveSound);
    menu_->finish();
}

// Gives a name without a suffix, which the callers add: after an import of /a/min.scl the answer
// is /a/min while the tuning is unchanged, and a bare name once a slider has moved. The exact
// comparison works because both sides come from scaleCents().
QString TuningFile::suggestedName() const {
    // The tuning still as it was read from a file or written to one: that file's name, in its
    // folder.
    if (!lastFile_.isEmpty() && document_.scaleCents() == lastFileCents_) {
        const QFileInfo file(lastFile_);
        return file.path() + QLatin1Char('/') + file.completeBaseName();
    }
    // Otherwise the temperament's name as the window shows it: «werckmeister-iii».
    return app::fileNameFor(gui::coreText("harmoval::core", document_.temperamentName()),
                            tr("stemning"));
}

QString TuningFile::ownTuningPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/sidste-egne-stemning.scl");
}

// False means either that the tuning is not the pupil's own, so there is nothing to keep, or that
// it could not be written. The file has a fixed name, so each call replaces the tuning kept
// before.
bool TuningFile::keepOwnTuning() {
    if (document_.temperamentName() != kOwnTuningName)
        return false;
    const QString path = ownTuningPath();
    // The application's data folder may not exist yet; mkpath also succeeds when it does.
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    return exportTo(path);
}

void TuningFile::exportChosen() {
    const QString path = menu_->askSavePath(
        tr("Eksportér stemning"), suggestedName() + QStringLiteral(".scl"), exportFilter(),
        {QStringLiteral("scl"), QStringLiteral("syx"), QStringLiteral("tun")});
    if (!path.isEmpty())
        exportTo(path);
}

// The suffix alone chooses the format: syx and tun are written as one file each, and everything
// else as a Scala scale with its keyboard mapping. Only the Scala branch updates lastFile_ and the
// recent files.
bool TuningFile::exportTo(const QString& path) {
    // The name as the temperament's caption shows it.
    QString name = gui::coreText("harmoval::core", document_.temperamentName()).trimmed();
    // Trimmed first, so that a blank after the exclamation mark does not hide it. tuningChanged
    // shortens the name in the same way, and the two must agree for its comparison with the
    // description to work.
    if (name.endsWith(QLatin1Char('!')))
        name.chop(1);
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("syx") || suffix == QLatin1String("tun")) {
        // For instruments: every key at the exact frequencies the held chord sounds at. Not
        // noted among the recent files, which open Scala scales.
        const formats::KeyFrequencies keys = midiKeyFrequenciesHz(document_.tuning());
        QByteArray bytes;
        if (suffix == QLatin1String("syx")) {
            // Key 0 (C at 261.6 / 32 Hz) lies 0.17 cent below the lowest pitch the dump can
            // hold and is written at it; no other key of a Harmoval tuning leaves the range.
            const formats::MtsMessage dump =
                formats::mtsBulkTuningDump(keys, name.toStdString(), 0);
            // QByteArray copies the bytes here, which is needed because dump ends with this block.
            bytes = QByteArray(reinterpret_cast<const char*>(dump.bytes.data()),
                               static_cast<qsizetype>(dump.bytes.size()));
        } else {
            bytes = bytesOf(formats::writeAnaMarkTuning(keys, name.toStdString()).text);
        }
        if (const auto problem = app::saveFileAtomically(path, bytes)) {
            messages_.show(*problem);
            return false;
        }
        return true;
    }
    const QString& sclPath = path;
    // Read once, so that the cents written to the file are the very ones remembered below.
    const std::array<long double, 11> cents = document_.scaleCents();
    // Only the last suffix is replaced: a.b.scl gets a.b.kbm beside it. importFrom goes the other
    // way by the same rule.
    const QFileInfo scl(sclPath);
    const QString kbmPath =
        scl.path() + QLatin1Char('/') + scl.completeBaseName() + QStringLiteral(".kbm");
    const std::string sclText =
        formats::writeScalaScale(scl.fileName().toStdString(), name.toStdString(), cents);
    const std::string kbmText = formats::writeScalaKeyboardMapping(
        QFileInfo(kbmPath).fileName().toStdString(), kSoundReferenceHz);
    // The two belong together: a scale beside an old mapping (or none) is not what was exported.
    if (const auto problem =
            app::saveFilesAtomically(sclPath, bytesOf(sclText), kbmPath, bytesOf(kbmText))) {
        messages_.show(*problem);
        return false;
    }
    // Reached only when both files are written, so a failed export leaves the remembered file as
    // it was.
    menu_->noteRecentFile(sclPath);
    lastFile_ = sclPath;
    lastFileCents_ = cents;
    // The scale just written carries the temperament's name as its description, so an earlier
    // import's words no longer belong to the remembered file.
    description_.clear();
    tuningChanged();
    return true;
}

void TuningFile::importChosen() {
    const QString path = menu_->askOpenPath(tr("Importér stemning"), filter());
    if (!path.isEmpty())
        importFrom(path);
}

// Reads, parses and converts the whole scale before take_ is called, so each refusal leaves the
// document, the recent files and the remembered file untouched.
bool TuningFile::importFrom(const QString& path) {
    // A keyboard mapping holds no tuning: it belongs to the scale of its name beside it, as
    // Harmoval writes the two and Scala keeps them.
    const QFileInfo given(path);
    if (given.suffix().compare(QLatin1String("kbm"), Qt::CaseInsensitive) == 0) {
        const QString scale =
            given.path() + QLatin1Char('/') + given.completeBaseName() + QStringLiteral(".scl");
        if (!QFileInfo(scale).isFile()) {
            messages_.show(tr("«%1» er en tastaturafbildning og holder ingen stemning, og "
                              "skalaen «%2», som hører til den, findes ikke. Stemningen er "
                              "uændret.")
                               .arg(app::shownFileName(path), app::shownFileName(scale)));
            return false;
        }
        // Calls itself at most once, since the path now ends in .scl.
        return importFrom(scale);
    }
    const auto bytes = app::readWholeFile(path, formats::kScalaFileMaxBytes);
    if (const auto* problem = std::get_if<QString>(&bytes)) {
        messages_.show(*problem);
        return false;
    }
    const QByteArray& data = std::get<QByteArray>(bytes);
    // Returns false so that each check can show its message and leave in one statement.
    const auto refuse = [&](const formats::ScalaError& error) {
        const QString where = error.line > 0 ? tr("linje %1: ").arg(error.line) : QString();
        const QString reason = app::printable(gui::translated("harmoval::core", error.reason));
        messages_.show(tr("«%1» kan ikke bruges som stemning: %2%3. Stemningen er uændret.")
                           .arg(app::shownFileName(path), where, reason));
        return false;
    };
    const auto scale = formats::readScalaScale(std::string_view(data.constData(), data.size()));
    if (const auto* error = std::get_if<formats::ScalaError>(&scale))
        return refuse(*error);
    // The scale has to be expressed in slider steps, with kSliderMaximumSteps as the limit; a
    // scale that parses well can therefore still be refused here.
    const auto steps = formats::stepsBelowEqualTemperament(std::get<formats::ScalaScale>(scale),
                                                           kSliderMaximumSteps);
    if (const auto* error = std::get_if<formats::ScalaError>(&steps))
        return refuse(*error);
    const auto& read = std::get<std::array<int, 11>>(steps);
    SliderPositions positions;
    // The array counts from 0 and the sliders from kFirstSliderPitchClass, so that pitch class
    // takes read[0].
    for (int k = kFirstSliderPitchClass; k <= kLastSliderPitchClass; ++k)
        positions[k] = read[static_cast<std::size_t>(k - kFirstSliderPitchClass)];
    take_(positions, path);
    menu_->noteRecentFile(path);
    lastFile_ = path;
    // Taken from the document after take_, not from the file: the sliders hold whole steps, so the
    // file's own cents could differ slightly and never compare equal. This relies on take_ having
    // changed the document before it returns.
    lastFileCents_ = document_.scaleCents();
    const std::string& description = std::get<formats::ScalaScale>(scale).description;
    // Control characters and runs of blanks are removed, because the description is shown on a
    // single line.
    description_ = app::printable(QString::fromUtf8(description.data(),
                                                    static_cast<qsizetype>(description.size())))
                       .simplified();
    // Needed even if take_ has already caused a refresh, since that one still saw the earlier
    // file's cents and description.
    tuningChanged();
    return true;
}

// Until this is called there is no label and tuningChanged does nothing. The form owns the label
// as its parent, and the last call shows a description that was imported before.
void TuningFile::showDescriptionIn(QWidget& form) {
    // Under the temperament's name, across its room, in the readout's grey.
    descriptionLabel_ = new QLabel(&form);
    descriptionLabel_->setObjectName(QStringLiteral("lbBeskrivelse"));
    descriptionLabel_->setGeometry(664, 48, 216, 16);
    descriptionLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    descriptionLabel_->setFont(gui::style::font(gui::style::kDefaultPixels));
    descriptionLabel_->hide();
    tuningChanged();
}

// Read from the tooltip, because the label's text may be shortened; it is empty while no
// description is shown.
QString TuningFile::shownDescription() const {
    return descriptionLabel_ != nullptr ? descriptionLabel_->toolTip() : QString();
}

void TuningFile::tuningChanged() {
    if (descriptionLabel_ == nullptr)
        return;
    // The scale's own words while its tuning is shown; a file Harmoval wrote says no more than
    // the temperament's name it already shows.
    QString name = gui::coreText("harmoval::core", document_.temperamentName()).trimmed();
    if (name.endsWith(QLatin1Char('!')))
        name.chop(1);
    // All three must hold. Moving a slider after an import makes the cents differ and hides the
    // text; undoing the move makes them equal again, and the text returns because description_ was
    // kept.
    const bool shown =
        !description_.isEmpty() && description_ != name && document_.scaleCents() == lastFileCents_;
    if (shown) {
        // The label has a fixed width, so a long description is cut with an ellipsis, while the
        // tooltip and the accessible name keep it whole.
        const QFontMetrics metrics(descriptionLabel_->font());
        descriptionLabel_->setText(
            metrics.elidedText(description_, Qt::ElideRight, descriptionLabel_->width()));
        descriptionLabel_->setToolTip(description_);
        descriptionLabel_->setAccessibleName(description_);
    } else {
        // Nothing left of it: an undone import leaves the window as it was.
        descriptionLabel_->clear();
        descriptionLabel_->setToolTip(QString());
        descriptionLabel_->setAccessibleName(QString());
    }
    descriptionLabel_->setVisible(shown);
}

void TuningFile::saveSoundChosen() {
    // Asked before the file dialog opens, so the pupil does not choose a name for a sound that
    // does not exist.
    if (heard_.empty()) {
        messages_.show(
            tr("Der er ikke spillet nogen lyd endnu. Spil en treklang eller en koral først."));
        return;
    }
    const QString path =
        menu_->askSavePath(tr("Gem lyd som WAV"), suggestedName() + QStringLiteral(".wav"),
                           tr("WAV-lyd (*.wav)"), QStringLiteral("wav"));
    if (!path.isEmpty())
        saveSoundTo(path);
}

bool TuningFile::saveSoundTo(const QString& path) {
    // Made at the moment of saving, so a held chord is rendered here from its stored parameters.
    const std::vector<std::uint8_t> image = heard_.lastSound();
    const QByteArray bytes(reinterpret_cast<const char*>(image.data()),
                           static_cast<qsizetype>(image.size()));
    if (const auto problem = app::saveFileAtomically(path, bytes)) {
        messages_.show(*problem);
        return false;
    }
    return true;
}

}  // namespace harmoval
