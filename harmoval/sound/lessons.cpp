#include "harmoval/sound/lessons.h"

#include <array>
#include <climits>
#include <future>
#include <memory>
#include <utility>

#include "harmoval/sound/chords.h"
#include "harmoval/sound/timbre.h"

namespace harmoval::sound {

const Timbre& LessonHost::timbre() const {
    static const Timbre builtIn = builtInTimbre();
    return builtIn;
}
namespace {

const std::string kNoKeyMessage =
    "Du skal markere hvilken grundtone, der skal anvendes under noderne";

// Highest index of the frequencies copied before the triad lesson changes the table.
constexpr int kSavedHighestIndex = 26;
constexpr std::int32_t kTriadMs = 2000;

// One chord of a chorale: the four voices from the top down as note indices relative to the
// key's tonic r, and how long it sounds.
struct ChoraleChord {
    FourVoices offsets;
    std::int32_t durationMs;
};
using Chorale = std::array<ChoraleChord, 7>;

// The chorale without chromatic notes; in C: E4 C4 G3 C2, E4 H3 G3 E2, D4 A3 F3 F2, C4 A3 E3 A2,
// C4 A3 F3 F2, H3 G3 D3 G2 (held a little longer: 1000 ms x 1.1), C4 G3 E3 C2.
constexpr Chorale kChorale{{
    {{4, 0, -5, -24}, 1000},
    {{4, -1, -5, -20}, 1000},
    {{2, -3, -7, -19}, 1000},
    {{0, -3, -8, -15}, 1000},
    {{0, -3, -7, -19}, 1000},
    {{-1, -5, -10, -17}, 1100},
    {{0, -5, -8, -24}, 2000},
}};

// The chorale with chromatic notes; in C: E4 C4 G3 C2, E4 H3 G#3 E2, E4 C4 A3 A2, D4 A3 F#3 D3,
// C4 A3 F3 D2, H3 G3 D3 G2, C4 G3 E3 C2.
constexpr Chorale kJazzChorale{{
    {{4, 0, -5, -24}, 1000},
    {{4, -1, -4, -20}, 1000},
    {{4, 0, -3, -15}, 1000},
    {{2, -3, -6, -10}, 1000},
    {{0, -3, -7, -22}, 1000},
    {{-1, -5, -10, -17}, 1100},
    {{0, -5, -8, -24}, 2000},
}};

// Note index of the key's tonic: keys C ... Bb (1 ... 11) in the middle octave, H (12) as the H
// below middle C (0), the upper C (13) as middle C again. Any other column still gives 0 ... 11,
// so every index a lesson forms stays inside the frequency table.
int rootIndex(int keyColumn) {
    return (keyColumn % 12 + 12) % 12;
}

// The notes of a chorale's chord in the key of r.
FourVoices choraleNotes(const Chorale& chorale, std::size_t chord, int r);

// The chords of a chorale in the key of r, as one sound: each next chord is computed on a thread
// of its own while the one before it sounds, so that the player can queue it behind it and the
// chords follow each other with no silence between them. The lattice rings each chord when it
// begins to be heard. The chords are computed from a copy of the table as it stands when the
// chorale starts, which nothing can change while it sounds.
class ChoraleSound final : public audio::SoundSequence {
  public:
    // first: the first chord's image where it was rendered ahead (empty: rendered here).
    ChoraleSound(LessonHost& host, const Chorale& chorale, int r, std::vector<std::uint8_t> first)
        : host_(host),
          chorale_(chorale),
          r_(r),
          frequencies_(host.frequencies()),
          timbre_(host.timbre()),
          first_(std::move(first)) {}
    ChoraleSound(const ChoraleSound&) = delete;
    ChoraleSound& operator=(const ChoraleSound&) = delete;
    ~ChoraleSound() override {
        if (ahead_.valid())
            ahead_.wait();
    }

    std::vector<std::uint8_t> next() override {
        if (given_ == chorale_.size())
            return {};
        std::vector<std::uint8_t> image = given_ > 0       ? ahead_.get()
                                          : first_.empty() ? render(0)
                                                           : std::move(first_);
        ++given_;
        if (given_ < chorale_.size()) {
            // A thread where one can be had; otherwise the chord is computed when it is asked for.
            ahead_ = std::async(std::launch::async | std::launch::deferred,
                                [this, chord = given_] { return render(chord); });
        }
        return image;
    }

    bool nextReady() const override {
        return !ahead_.valid() ||
               ahead_.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
    }

    void began(std::size_t index) override {
        if (index >= chorale_.size())
            return;
        const FourVoices voices = notes(index);
        host_.chordSounding(std::vector<int>(voices.begin(), voices.end()), false);
    }

  private:
    FourVoices notes(std::size_t chord) const { return choraleNotes(chorale_, chord, r_); }
    std::vector<std::uint8_t> render(std::size_t chord) const {
        return renderFourVoiceChord(frequencies_, notes(chord), chorale_[chord].durationMs,
                                    kChordAmplitude, timbre_)
            .release();
    }

    LessonHost& host_;
    const Chorale& chorale_;
    const int r_;
    const FrequencyTable frequencies_;
    // A copy: the chords ahead are rendered on another thread.
    const Timbre timbre_;
    std::size_t given_ = 0;
    std::vector<std::uint8_t> first_;
    std::future<std::vector<std::uint8_t>> ahead_;
};

FourVoices choraleNotes(const Chorale& chorale, std::size_t chord, int r) {
    FourVoices voices{};
    for (std::size_t k = 0; k < voices.size(); ++k)
        voices[k] = r + chorale[chord].offsets[k];
    return voices;
}

// What a chord reads of the table: the frequencies of its notes.
std::vector<double> frequenciesOf(const FrequencyTable& table, const std::vector<int>& notes) {
    std::vector<double> hz;
    for (const int note : notes)
        hz.push_back(table[note]);
    return hz;
}

}  // namespace

ListeningLessons::~ListeningLessons() = default;

void ListeningLessons::renderAhead(std::vector<int> notes, std::int32_t sampleRate,
                                   const FrequencyTable& table,
                                   std::function<std::vector<std::uint8_t>()> render) {
    ahead_.notes = std::move(notes);
    ahead_.sampleRate = sampleRate;
    ahead_.hz = frequenciesOf(table, ahead_.notes);
    ahead_.timbre = host_.timbre();
    // A thread where one can be had; otherwise the chord is computed when its step asks.
    ahead_.image = std::async(std::launch::async | std::launch::deferred, std::move(render));
}

std::vector<std::uint8_t> ListeningLessons::takeAhead(const std::vector<int>& notes,
                                                      std::int32_t sampleRate,
                                                      const FrequencyTable& table) {
    if (!ahead_.image.valid())
        return {};
    std::future<std::vector<std::uint8_t>> image = std::move(ahead_.image);
    if (notes != ahead_.notes || sampleRate != ahead_.sampleRate ||
        frequenciesOf(table, notes) != ahead_.hz || host_.timbre() != ahead_.timbre)
        return {};
    return image.get();
}

void ListeningLessons::scanKeyButtons() {
    for (int i = 1; i <= kKeyButtonCount; ++i) {
        if (host_.isKeyButtonChecked(i))
            host_.setKeyColumn(i);
    }
}

void ListeningLessons::start(int firstStep) {
    sequenceStep_ = firstStep;
    running_ = true;
    // The first chord comes at the next tick.
    host_.prepareSound(firstStep == kTriadLessonStart ? host_.sampleRate() : kFourVoiceSampleRate);
    host_.setLessonTimerEnabled(true);
    Timer3Timer();
}

bool ListeningLessons::findCheckedKey() {
    scanKeyButtons();
    if (host_.keyColumn() <= 0) {
        host_.showMessage(kNoKeyMessage);
        return false;
    }
    return true;
}

void ListeningLessons::BitBtn1Click() {
    host_.setKeyColumn(0);
    if (!findCheckedKey())
        return;
    host_.fillFrequencies();
    FrequencyTable& frequencies = host_.frequencies();
    FrequencyTable& saved = host_.savedFrequencies();
    for (int n = FrequencyTable::kLowestIndex; n <= kSavedHighestIndex; ++n) {
        saved[n] = frequencies[n];
    }
    start(kTriadLessonStart);
}

// The chorale buttons look for the key before they change anything: with no key found (which the
// radio group of the key buttons never allows) they tell the pupil to choose one, as the triad
// button does, instead of naming a key that does not exist.
void ListeningLessons::BitBtn2Click() {
    host_.setKeyColumn(0);
    if (!findCheckedKey())
        return;
    host_.fillFrequencies();
    start(kChoraleLessonStart);
}

void ListeningLessons::BitBtn3Click() {
    if (!findCheckedKey())
        return;
    host_.fillFrequencies();
    start(kJazzChoraleLessonStart);
}

void ListeningLessons::finish() {
    running_ = false;
    host_.setLessonTextVisible(false);
    host_.setLessonTimerEnabled(false);
}

void ListeningLessons::stop() {
    if (!running_)
        return;
    // The lessons' last steps: 5, 12 and 22.
    const int lastStep = sequenceStep_ < kChoraleLessonStart       ? 5
                         : sequenceStep_ < kJazzChoraleLessonStart ? 12
                                                                   : 22;
    finish();
    sequenceStep_ = lastStep + 1;
}

void ListeningLessons::Timer3Timer() {
    const int step = sequenceStep_;
    // Counting on stops at the top of the range instead of overflowing; no lesson gets near it.
    // It counts before the step runs: a chord's end, which may come after the tick, sets the
    // counter itself.
    if (sequenceStep_ < INT_MAX)
        ++sequenceStep_;
    runStep(step);
}

void ListeningLessons::runStep(int step) {
    const int column = host_.keyColumn();
    const int r = rootIndex(column);
    FrequencyTable& frequencies = host_.frequencies();

    // Each chord plays on while the lesson timer goes on; when it has been heard, its rings go.
    // A sound the pupil stopped ends its lesson: the lesson's last step runs at once, and the
    // step counter stands one past it, as after a lesson that has played to its end.
    const auto afterChord = [this](audio::SoundPlayer& player, int lastStep) {
        return [this, played = &player, lastStep] {
            host_.chordEnded();
            if (played->lastSoundStopped()) {
                finish();
                sequenceStep_ = lastStep + 1;
            }
        };
    };
    const ThreeVoices triad{r, r + 4, r + 7};
    const auto playTriad = [&](int lastStep) {
        host_.chordSounding({triad.begin(), triad.end()}, true);
        const std::int32_t rate = host_.sampleRate();
        std::vector<std::uint8_t> image =
            takeAhead({triad.begin(), triad.end()}, rate, frequencies);
        if (image.empty())
            image = renderThreeVoiceChord(frequencies, rate, triad, kTriadMs, kChordAmplitude,
                                          host_.timbre())
                        .release();
        audio::SoundPlayer& player = host_.player();
        player.start(std::move(image), afterChord(player, lastStep));
    };
    // A lesson's first chord, while its text waits for the tick that plays it: rendered from the
    // table as it will stand, and taken at the tick if the table still says the same then.
    const auto triadAhead = [&](const FrequencyTable& table) {
        const std::int32_t rate = host_.sampleRate();
        renderAhead({triad.begin(), triad.end()}, rate, table,
                    [table, rate, triad, timbre = host_.timbre()] {
                        return renderThreeVoiceChord(table, rate, triad, kTriadMs, kChordAmplitude,
                                                     timbre)
                            .release();
                    });
    };
    const auto choraleAhead = [&](const Chorale& chorale) {
        const FourVoices notes = choraleNotes(chorale, 0, r);
        const std::int32_t ms = chorale[0].durationMs;
        renderAhead(
            {notes.begin(), notes.end()}, kFourVoiceSampleRate, frequencies,
            [table = frequencies, notes, ms, timbre = host_.timbre()] {
                return renderFourVoiceChord(table, notes, ms, kChordAmplitude, timbre).release();
            });
    };
    const auto playChorale = [&](const Chorale& chorale, int lastStep) {
        const FourVoices notes = choraleNotes(chorale, 0, r);
        std::vector<std::uint8_t> first =
            takeAhead({notes.begin(), notes.end()}, kFourVoiceSampleRate, frequencies);
        audio::SoundPlayer& player = host_.player();
        player.startSequence(std::make_unique<ChoraleSound>(host_, chorale, r, std::move(first)),
                             afterChord(player, lastStep));
    };

    switch (step) {
        case 0:
            host_.setLessonText(LessonTextColour::Black,
                                "Du hører en " + host_.noteName(column) +
                                    "-durtreklang, med REN terts og REN kvint");
            host_.setLessonTextVisible(true);
            {
                // Step 1's table: the pure third and fifth.
                FrequencyTable pure = frequencies;
                pure[r + 4] = static_cast<double>(pure[r] * 5.0L / 4);
                pure[r + 7] = static_cast<double>(pure[r] * 3.0L / 2);
                triadAhead(pure);
            }
            break;
        case 1:
            // The pure major third 5/4 and fifth 3/2 above the tonic.
            frequencies[r + 4] = static_cast<double>(frequencies[r] * 5.0L / 4);
            frequencies[r + 7] = static_cast<double>(frequencies[r] * 3.0L / 2);
            playTriad(5);
            break;
        case 2:
            host_.setLessonText(LessonTextColour::Red, "Du hører nu en " + host_.noteName(column) +
                                                           "-durtreklang stemt i " +
                                                           host_.temperamentName());
            break;
        case 3:
            break;  // a pause of one tick
        case 4: {
            const FrequencyTable& saved = host_.savedFrequencies();
            frequencies[r + 4] = saved[r + 4];
            frequencies[r + 7] = saved[r + 7];
            playTriad(5);
            break;
        }
        case 5:
            finish();
            break;
        case 10:
            host_.setLessonText(
                LessonTextColour::Red,
                "Koral: En 4-stemmig sats i " + host_.noteName(column) + "-dur uden kromatik");
            host_.setLessonTextVisible(true);
            choraleAhead(kChorale);
            break;
        case 11:
            playChorale(kChorale, 12);
            break;
        case 12:
            finish();
            break;
        case 20:
            host_.setLessonText(LessonTextColour::Red, "\"Jazz-koral\": En 4-stemmig sats i " +
                                                           host_.noteName(column) +
                                                           "-dur med kromatik");
            host_.setLessonTextVisible(true);
            choraleAhead(kJazzChorale);
            break;
        case 21:
            playChorale(kJazzChorale, 22);
            break;
        case 22:
            finish();
            break;
        default:
            break;
    }
}

}  // namespace harmoval::sound
