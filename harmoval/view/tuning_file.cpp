#include "harmoval/view/tuning_file.h"

#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <array>

#include "app/file_menu.h"
#include "app/program_window.h"
#include "audio/wav_image.h"
#include "formats/scala.h"
#include "gui/messages.h"
#include "harmoval/model/tuning.h"
#include "harmoval/view/tform1.h"

namespace harmoval {
namespace {

QScrollBar* pitchSlider(const TForm1& form, int pitchClass) {
    return form.findChild<QScrollBar*>(QStringLiteral("sb%1").arg(pitchClass));
}

std::uint32_t rateOf(const std::vector<std::uint8_t>& image) {
    return image.size() < audio::kWavHeaderBytes
               ? 0
               : std::uint32_t(image[24]) | std::uint32_t(image[25]) << 8 |
                     std::uint32_t(image[26]) << 16 | std::uint32_t(image[27]) << 24;
}

QByteArray bytesOf(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void HeardSounds::play(std::span<const std::uint8_t> wavImage) {
    keep(wavImage);
    player_->play(wavImage);
}

void HeardSounds::playSequence(audio::SoundSequence& sequence) {
    // Hands the player each image of the sequence and keeps a copy of it.
    class Kept final : public audio::SoundSequence {
      public:
        Kept(audio::SoundSequence& sequence, HeardSounds& heard)
            : sequence_(sequence), heard_(heard) {}
        std::vector<std::uint8_t> next() override {
            std::vector<std::uint8_t> image = sequence_.next();
            if (!image.empty())
                heard_.keep(image);
            return image;
        }
        bool nextReady() const override { return sequence_.nextReady(); }
        void began(std::size_t index) override { sequence_.began(index); }

      private:
        audio::SoundSequence& sequence_;
        HeardSounds& heard_;
    };
    Kept kept(sequence, *this);
    player_->playSequence(kept);
}

void HeardSounds::keep(std::span<const std::uint8_t> wavImage) {
    if (beginning_)
        images_.clear();
    beginning_ = false;
    images_.emplace_back(wavImage.begin(), wavImage.end());
}

std::vector<std::uint8_t> HeardSounds::lastSound() const {
    if (images_.empty())
        return {};
    if (images_.size() == 1)
        return images_.front();
    // The chords of a lesson, one after another, at the rate they share.
    const std::uint32_t rate = rateOf(images_.front());
    std::int64_t samples = 0;
    for (const auto& image : images_) {
        if (rateOf(image) == rate)
            samples += std::int64_t(image.size()) - std::int64_t(audio::kWavHeaderBytes);
    }
    if (samples > INT32_MAX)
        return {};
    audio::WavImage whole(static_cast<std::int32_t>(rate), static_cast<std::int32_t>(samples));
    for (const auto& image : images_) {
        if (rateOf(image) == rate)
            whole.appendEncoded(std::span(image).subspan(audio::kWavHeaderBytes));
    }
    return {whole.bytes().begin(), whole.bytes().end()};
}

const QString TuningFile::kFilter = QStringLiteral("Scala-skalaer (*.scl)");

TuningFile::TuningFile(TForm1& form, app::ProgramWindow& window, gui::Messages& messages)
    : form_(form),
      messages_(messages),
      menu_(new app::FileMenu(
          window, messages,
          {QStringLiteral("Harmoval"),
           QStringLiteral("Harmoval viser og lader dig høre forskellen på historiske "
                          "stemninger og en stemning, du selv laver.")})) {
    const auto importChosen = [this] { this->importChosen(); };
    menu_->addAction(QStringLiteral("&Importér stemning…"), QKeySequence(Qt::CTRL | Qt::Key_O),
                     importChosen);
    const auto importRecent = [this](const QString& path) { importFrom(path); };
    menu_->addRecentFiles(importRecent);
    const auto exportChosen = [this] { this->exportChosen(); };
    menu_->addAction(QStringLiteral("&Eksportér stemning…"), QKeySequence(Qt::CTRL | Qt::Key_E),
                     exportChosen);
    menu_->addSeparator();
    const auto saveSound = [this] { saveSoundChosen(); };
    menu_->addAction(QStringLiteral("Gem &lyd som WAV…"), QKeySequence(), saveSound);
    menu_->finish();
    // A lesson button begins a new last sound.
    const auto beginSound = [&form] { form.heardSounds().beginSound(); };
    for (const char* name : {"BitBtn1", "BitBtn2", "BitBtn3"}) {
        if (auto* button = form.findChild<QPushButton*>(QString::fromLatin1(name)))
            connect(button, &QPushButton::pressed, this, beginSound);
    }
}

void TuningFile::exportChosen() {
    const QString path =
        menu_->askSavePath(QStringLiteral("Eksportér stemning"), QStringLiteral("stemning.scl"),
                           kFilter, QStringLiteral("scl"));
    if (!path.isEmpty())
        exportTo(path);
}

bool TuningFile::exportTo(const QString& sclPath) {
    std::array<long double, 11> cents{};
    for (int k = kFirstSliderPitchClass; k <= kLastSliderPitchClass; ++k)
        cents[k - 2] = (k - 1) * 100.0L - pitchSlider(form_, k)->value() / 20.0L;
    QString name = form_.findChild<QLabel*>(QStringLiteral("lbStemning"))->text().trimmed();
    if (name.endsWith(QLatin1Char('!')))
        name.chop(1);
    const QFileInfo scl(sclPath);
    const QString kbmPath =
        scl.path() + QLatin1Char('/') + scl.completeBaseName() + QStringLiteral(".kbm");
    const std::string sclText =
        formats::writeScalaScale(scl.fileName().toStdString(), name.toStdString(), cents);
    const std::string kbmText = formats::writeScalaKeyboardMapping(
        QFileInfo(kbmPath).fileName().toStdString(), kSoundReferenceHz);
    for (const auto& [path, text] : {std::pair{sclPath, sclText}, std::pair{kbmPath, kbmText}}) {
        if (const auto problem = app::saveFileAtomically(path, bytesOf(text))) {
            messages_.show(*problem);
            return false;
        }
    }
    menu_->noteRecentFile(sclPath);
    return true;
}

void TuningFile::importChosen() {
    const QString path = menu_->askOpenPath(QStringLiteral("Importér stemning"), kFilter);
    if (!path.isEmpty())
        importFrom(path);
}

bool TuningFile::importFrom(const QString& path) {
    const auto bytes = app::readWholeFile(path, formats::kScalaFileMaxBytes);
    if (const auto* problem = std::get_if<QString>(&bytes)) {
        messages_.show(*problem);
        return false;
    }
    const QByteArray& data = std::get<QByteArray>(bytes);
    const auto refuse = [&](const formats::ScalaError& error) {
        const QString where =
            error.line > 0 ? QStringLiteral("linje %1: ").arg(error.line) : QString();
        messages_.show(
            QStringLiteral("«%1» kan ikke bruges som stemning: %2%3. Stemningen er "
                           "uændret.")
                .arg(app::shownFileName(path), where, QString::fromStdString(error.message)));
        return false;
    };
    const auto scale = formats::readScalaScale(std::string_view(data.constData(), data.size()));
    if (const auto* error = std::get_if<formats::ScalaError>(&scale))
        return refuse(*error);
    const auto steps = formats::stepsBelowEqualTemperament(std::get<formats::ScalaScale>(scale),
                                                           kSliderMaximumSteps);
    if (const auto* error = std::get_if<formats::ScalaError>(&steps))
        return refuse(*error);
    // Each slider's change runs its handler, as the arrow keys do: the tuning becomes the own.
    const auto& positions = std::get<std::array<int, 11>>(steps);
    for (int k = kFirstSliderPitchClass; k <= kLastSliderPitchClass; ++k)
        pitchSlider(form_, k)->setValue(positions[k - 2]);
    menu_->noteRecentFile(path);
    return true;
}

void TuningFile::saveSoundChosen() {
    if (form_.heardSounds().lastSound().empty()) {
        messages_.show(
            QStringLiteral("Der er ikke spillet nogen lyd endnu. Spil en treklang "
                           "eller en koral først."));
        return;
    }
    const QString path =
        menu_->askSavePath(QStringLiteral("Gem lyd som WAV"), QStringLiteral("lyd.wav"),
                           QStringLiteral("WAV-lyd (*.wav)"), QStringLiteral("wav"));
    if (!path.isEmpty())
        saveSoundTo(path);
}

bool TuningFile::saveSoundTo(const QString& path) {
    const std::vector<std::uint8_t> image = form_.heardSounds().lastSound();
    const QByteArray bytes(reinterpret_cast<const char*>(image.data()),
                           static_cast<qsizetype>(image.size()));
    if (const auto problem = app::saveFileAtomically(path, bytes)) {
        messages_.show(*problem);
        return false;
    }
    return true;
}

}  // namespace harmoval
