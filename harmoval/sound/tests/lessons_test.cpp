#include "harmoval/sound/lessons.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "harmoval/sound/chords.h"
#include "sound_fixture.h"

namespace harmoval::sound {
namespace {

using testing::Cents;
using testing::frequenciesFromCents;

const std::string kNoKeyMessage =
    "Du skal markere hvilken grundtone, der skal anvendes under noderne";

using Bytes = std::vector<std::uint8_t>;

// A sound the lessons played, with the frequency table as it stood while it played.
struct PlayedSound {
    Bytes image;
    FrequencyTable frequencies;
};

// The window as the lessons see it: key buttons, note names, the temperament caption, DuHoer and
// Timer3 as entries in one log, and a player that captures every image.
class FakeWindow final : public LessonHost, public audio::SoundPlayer {
  public:
    std::array<bool, kKeyButtonCount + 1> checked{};  // [1] ... [13]
    int key = 1;
    Cents cents = testing::kPythagoreanCents;
    bool fillLowestH = true;
    std::string temperament = "Pythagoræisk stemning";
    FrequencyTable table;
    FrequencyTable saved;
    std::vector<std::string> log;
    std::vector<PlayedSound> sounds;
    ListeningLessons lessons{*this};

    FakeWindow() { checkOnly(1); }

    void checkOnly(int button) {
        checked.fill(false);
        if (button > 0)
            checked[static_cast<std::size_t>(button)] = true;
    }
    FrequencyTable freshTable() const { return frequenciesFromCents(cents, fillLowestH); }
    // Ticks until the lesson switches the timer off (at most a generous number of ticks).
    void tickToEnd() {
        for (int i = 0; i < 30 && timerOn_; ++i)
            lessons.Timer3Timer();
        ASSERT_FALSE(timerOn_) << "the lesson never ended";
    }
    bool timerOn() const { return timerOn_; }

    // LessonHost
    bool isKeyButtonChecked(int i) const override {
        return checked.at(static_cast<std::size_t>(i));
    }
    int keyColumn() const override { return key; }
    void setKeyColumn(int column) override { key = column; }
    std::string noteName(int column) const override {
        static const std::array<std::string, 14> names{"",   "C", "C#", "D", "Eb", "E", "F",
                                                       "F#", "G", "G#", "A", "Bb", "H", "C"};
        return names.at(static_cast<std::size_t>(column));
    }
    std::string temperamentName() const override { return temperament; }
    void setLessonText(LessonTextColour colour, const std::string& caption) override {
        log.push_back((colour == LessonTextColour::Black ? "black: " : "red: ") + caption);
    }
    void setLessonTextVisible(bool visible) override { log.push_back(visible ? "show" : "hide"); }
    void setLessonTimerEnabled(bool enabled) override {
        timerOn_ = enabled;
        log.push_back(enabled ? "timer on" : "timer off");
    }
    void fillFrequencies() override {
        table = freshTable();
        log.push_back("fill");
    }
    FrequencyTable& frequencies() override { return table; }
    FrequencyTable& savedFrequencies() override { return saved; }
    std::int32_t sampleRate() const override { return 11025; }
    audio::SoundPlayer& player() override { return *this; }
    void showMessage(const std::string& text) override { log.push_back("message: " + text); }

    // SoundPlayer
    void play(std::span<const std::uint8_t> image) override {
        sounds.push_back({Bytes(image.begin(), image.end()), table});
        log.push_back("sound");
    }

  private:
    bool timerOn_ = false;
};

Bytes triadImage(const FrequencyTable& table, const ThreeVoices& notes) {
    const auto image = renderThreeVoiceChord(table, 11025, notes, 2000, 20);
    return {image.bytes().begin(), image.bytes().end()};
}

Bytes fourVoiceImage(const FrequencyTable& table, const FourVoices& notes, std::int32_t ms) {
    const auto image = renderFourVoiceChord(table, notes, ms, 20);
    return {image.bytes().begin(), image.bytes().end()};
}

// The table with the pure major third and fifth above the tonic r.
FrequencyTable withPureTriad(FrequencyTable table, int r) {
    table[r + 4] = table[r] * 1.25;
    table[r + 7] = table[r] * 1.5;
    return table;
}

// "E4" -> 5, "G#3" -> -3, "C2" -> -23: note index from a note name with octave, 4 = middle.
int noteIndex(std::string_view spelled) {
    static const std::array<std::string_view, 12> names{"C",  "C#", "D",  "Eb", "E",  "F",
                                                        "F#", "G",  "G#", "A",  "Bb", "H"};
    const std::string_view name = spelled.substr(0, spelled.size() - 1);
    const int octave = spelled.back() - '0';
    for (int k = 0; k < 12; ++k) {
        if (names[static_cast<std::size_t>(k)] == name)
            return k + 1 + (octave - 4) * 12;
    }
    ADD_FAILURE() << "no note " << spelled;
    return 0;
}

FourVoices spelledChord(const std::string& spelled) {
    std::istringstream in(spelled);
    FourVoices notes{};
    for (int& n : notes) {
        std::string word;
        in >> word;
        n = noteIndex(word);
    }
    return notes;
}

struct SpelledChord {
    std::string notes;  // top voice first
    std::int32_t durationMs;
};

const std::vector<SpelledChord> kChoraleInC{
    {"E4 C4 G3 C2", 1000}, {"E4 H3 G3 E2", 1000}, {"D4 A3 F3 F2", 1000}, {"C4 A3 E3 A2", 1000},
    {"C4 A3 F3 F2", 1000}, {"H3 G3 D3 G2", 1100}, {"C4 G3 E3 C2", 2000}};
const std::vector<SpelledChord> kJazzChoraleInC{
    {"E4 C4 G3 C2", 1000}, {"E4 H3 G#3 E2", 1000}, {"E4 C4 A3 A2", 1000}, {"D4 A3 F#3 D3", 1000},
    {"C4 A3 F3 D2", 1000}, {"H3 G3 D3 G2", 1100},  {"C4 G3 E3 C2", 2000}};

TEST(TriadLesson, KeyCPlaysPureThenTemperedTriadAndRestoresTheTable) {
    FakeWindow window;
    window.lessons.BitBtn1Click();
    EXPECT_EQ(window.lessons.sequenceStep(), 1) << "step 0 runs at once";
    EXPECT_TRUE(window.timerOn());
    const FrequencyTable tempered = window.freshTable();
    window.tickToEnd();

    const std::vector<std::string> expected{
        "fill",  "timer on", "black: Du hører en C-durtreklang, med REN terts og REN kvint",
        "show",  "sound",    "red: Du hører nu en C-durtreklang stemt i Pythagoræisk stemning",
        "sound", "hide",     "timer off"};
    EXPECT_EQ(window.log, expected);
    EXPECT_EQ(window.lessons.sequenceStep(), 6) << "one past the last step";

    ASSERT_EQ(window.sounds.size(), 2u);
    const PlayedSound& pure = window.sounds[0];
    EXPECT_EQ(pure.frequencies[1], 261);
    EXPECT_EQ(pure.frequencies[5], 1.25 * 261);
    EXPECT_EQ(pure.frequencies[8], 1.5 * 261);
    EXPECT_EQ(pure.image, triadImage(withPureTriad(tempered, 1), {1, 5, 8}));
    const PlayedSound& tempered2 = window.sounds[1];
    EXPECT_EQ(tempered2.frequencies, tempered);
    EXPECT_NE(tempered[5], 1.25 * 261) << "the tuning must differ from pure for this test";
    EXPECT_EQ(tempered2.image, triadImage(tempered, {1, 5, 8}));

    for (int n = -24; n <= 26; ++n)
        EXPECT_EQ(window.table[n], window.saved[n]) << n;
    EXPECT_EQ(window.table, tempered);
}

// Steps beyond a lesson's end only count on; a tick at a pause step only counts on too.
TEST(TriadLesson, EveryTickCountsOnWhateverItsStepDid) {
    FakeWindow window;
    window.lessons.BitBtn1Click();
    window.lessons.Timer3Timer();  // 1
    window.lessons.Timer3Timer();  // 2
    const auto logBefore = window.log.size();
    window.lessons.Timer3Timer();  // 3: a pause
    EXPECT_EQ(window.log.size(), logBefore);
    EXPECT_EQ(window.lessons.sequenceStep(), 4);
    window.tickToEnd();
    const auto logAtEnd = window.log.size();
    for (int step = 6; step < 10; ++step) {
        window.lessons.Timer3Timer();
        EXPECT_EQ(window.lessons.sequenceStep(), step + 1);
    }
    EXPECT_EQ(window.log.size(), logAtEnd);
}

class TriadTemperamentTest : public ::testing::TestWithParam<std::string> {};

// The announcement reads the caption when step 2 runs, not when the lesson started.
TEST_P(TriadTemperamentTest, SecondAnnouncementNamesTheTemperamentOfThatMoment) {
    FakeWindow window;
    window.temperament = "Ligesvævende stemning";
    window.lessons.BitBtn1Click();
    window.lessons.Timer3Timer();
    window.temperament = GetParam();
    window.lessons.Timer3Timer();
    EXPECT_EQ(window.log.back(), "red: Du hører nu en C-durtreklang stemt i " + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table, TriadTemperamentTest,
                         ::testing::Values("Pythagoræisk stemning", "Din Egen Stemning!",
                                           "\"Wohltemperierte\" "));

struct KeyCase {
    int button;
    std::string name;
    ThreeVoices triad;
    FourVoices firstChoraleChord;
};

class LessonKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(LessonKeyTest, TriadIsBuiltOnTheTonicOfTheCheckedKey) {
    const KeyCase& c = GetParam();
    FakeWindow window;
    window.checkOnly(c.button);
    window.lessons.BitBtn1Click();
    EXPECT_EQ(window.keyColumn(), c.button);
    EXPECT_EQ(window.log.at(2),
              "black: Du hører en " + c.name + "-durtreklang, med REN terts og REN kvint");
    window.tickToEnd();
    ASSERT_EQ(window.sounds.size(), 2u);
    const FrequencyTable tempered = window.freshTable();
    const int r = c.triad[0];
    EXPECT_EQ(window.sounds[0].frequencies, withPureTriad(tempered, r));
    EXPECT_EQ(window.sounds[0].image, triadImage(withPureTriad(tempered, r), c.triad));
    EXPECT_EQ(window.sounds[1].image, triadImage(tempered, c.triad));
    EXPECT_EQ(window.table, tempered);
}

TEST_P(LessonKeyTest, BothChoralesOpenOnTheKeysTonicChord) {
    const KeyCase& c = GetParam();
    for (auto start : {&ListeningLessons::BitBtn2Click, &ListeningLessons::BitBtn3Click}) {
        FakeWindow window;
        window.checkOnly(c.button);
        (window.lessons.*start)();
        EXPECT_NE(window.log.at(2).find(" i " + c.name + "-dur "), std::string::npos)
            << window.log.at(2);
        window.tickToEnd();
        ASSERT_EQ(window.sounds.size(), 7u);
        EXPECT_EQ(window.sounds[0].image,
                  fourVoiceImage(window.freshTable(), c.firstChoraleChord, 1000));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LessonKeyTest,
    ::testing::Values(KeyCase{1, "C", {1, 5, 8}, {5, 1, -4, -23}},
                      // H is the H below middle C; its chorales reach down to element -24.
                      KeyCase{12, "H", {0, 4, 7}, {4, 0, -5, -24}},
                      // Bb: top voice D5, bass Bb2.
                      KeyCase{11, "Bb", {11, 15, 18}, {15, 11, 6, -13}},
                      // The upper C gives the lessons of the first button.
                      KeyCase{13, "C", {1, 5, 8}, {5, 1, -4, -23}}),
    [](const auto& info) { return "Button" + std::to_string(info.param.button); });

TEST(LessonKey, LastCheckedButtonIsTheKey) {
    FakeWindow window;
    window.checkOnly(3);
    window.checked[7] = true;
    window.lessons.BitBtn1Click();
    EXPECT_EQ(window.keyColumn(), 7);
    EXPECT_EQ(window.log.at(2), "black: Du hører en F#-durtreklang, med REN terts og REN kvint");
}

// The key is read when a step runs: a key chosen during a pause counts from the next step on.
TEST(LessonKey, KeyChangedInAPauseCountsFromTheNextStep) {
    FakeWindow window;
    window.lessons.BitBtn1Click();
    window.setKeyColumn(8);  // G, as the key buttons' own handler sets it
    window.lessons.Timer3Timer();
    ASSERT_EQ(window.sounds.size(), 1u);
    EXPECT_EQ(window.sounds[0].image,
              triadImage(withPureTriad(window.freshTable(), 8), {8, 12, 15}));
}

// A lesson's first chord is computed ahead, while its text waits for the tick; a table that
// changed meanwhile (the tuning refilled) is what the chord sounds in all the same.
TEST(LessonFirstChord, ATableChangedBeforeItsTickIsTheOneHeard) {
    struct Case {
        const char* name;
        void (ListeningLessons::*start)();
        std::function<Bytes(const FrequencyTable&)> expected;
    };
    const auto triad = [](const FrequencyTable& t) {
        return triadImage(withPureTriad(t, 1), {1, 5, 8});
    };
    const auto chorale = [](const FrequencyTable& t) {
        return fourVoiceImage(t, spelledChord(kChoraleInC[0].notes), kChoraleInC[0].durationMs);
    };
    const Case cases[] = {
        {"triad", &ListeningLessons::BitBtn1Click, triad},
        {"chorale", &ListeningLessons::BitBtn2Click, chorale},
    };
    for (const Case& c : cases) {
        for (const bool changed : {false, true}) {
            FakeWindow window;
            (window.lessons.*c.start)();
            if (changed) {
                window.cents = testing::kEqualCents;
                window.table = window.freshTable();
            }
            window.lessons.Timer3Timer();
            ASSERT_FALSE(window.sounds.empty()) << c.name;
            EXPECT_EQ(window.sounds[0].image, c.expected(window.freshTable()))
                << c.name << (changed ? ", table changed" : "");
        }
    }
}

struct ChoraleCase {
    std::string name;
    void (ListeningLessons::*start)();
    int firstStep;
    std::string caption;
    std::vector<SpelledChord> chords;
};

class ChoraleLessonTest : public ::testing::TestWithParam<ChoraleCase> {};

TEST_P(ChoraleLessonTest, KeyCAnnouncesThenPlaysSevenFourVoiceChords) {
    const ChoraleCase& c = GetParam();
    FakeWindow window;
    (window.lessons.*c.start)();
    EXPECT_EQ(window.lessons.sequenceStep(), c.firstStep + 1);
    window.tickToEnd();
    EXPECT_EQ(window.lessons.sequenceStep(), c.firstStep + 3);

    std::vector<std::string> expected{"fill", "timer on", "red: " + c.caption, "show"};
    expected.insert(expected.end(), 7, "sound");
    expected.insert(expected.end(), {"hide", "timer off"});
    EXPECT_EQ(window.log, expected);

    ASSERT_EQ(window.sounds.size(), c.chords.size());
    std::size_t totalSamples = 0;
    for (std::size_t i = 0; i < c.chords.size(); ++i) {
        SCOPED_TRACE("chord " + std::to_string(i + 1) + ": " + c.chords[i].notes);
        EXPECT_EQ(window.sounds[i].image,
                  fourVoiceImage(window.freshTable(), spelledChord(c.chords[i].notes),
                                 c.chords[i].durationMs));
        totalSamples += window.sounds[i].image.size() - 46;
    }
    EXPECT_EQ(totalSamples, 5u * 11025 + 12127 + 22050) << "8100 ms in all";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChoraleLessonTest,
    ::testing::Values(ChoraleCase{"Chorale", &ListeningLessons::BitBtn2Click, 10,
                                  "Koral: En 4-stemmig sats i C-dur uden kromatik", kChoraleInC},
                      ChoraleCase{"JazzChorale", &ListeningLessons::BitBtn3Click, 20,
                                  "\"Jazz-koral\": En 4-stemmig sats i C-dur med kromatik",
                                  kJazzChoraleInC}),
    [](const auto& info) { return info.param.name; });

// With the key H the first and last chords have their bass on element -24: filled with the H
// below element -12, that bass sounds (about 62 Hz here); left at 0 Hz it would be missing.
TEST(ChoraleInH, FirstAndLastChordsHaveASoundingBass) {
    for (bool filled : {true, false}) {
        SCOPED_TRACE(filled ? "element -24 filled" : "element -24 at 0 Hz");
        for (auto start : {&ListeningLessons::BitBtn2Click, &ListeningLessons::BitBtn3Click}) {
            FakeWindow window;
            window.fillLowestH = filled;
            window.checkOnly(12);
            (window.lessons.*start)();
            window.tickToEnd();
            ASSERT_EQ(window.sounds.size(), 7u);
            const double bassHz = window.freshTable()[-12] / 2;
            for (std::size_t chord : {0u, 6u}) {
                const auto values = testing::sampleValues(window.sounds[chord].image);
                const double level = testing::partialAt(values, bassHz, 11025).amplitude();
                if (filled) {
                    EXPECT_GT(level, 18) << "chord " << chord + 1;
                } else {
                    EXPECT_LT(level, 1) << "chord " << chord + 1;
                }
            }
        }
    }
}

struct RestartCase {
    std::string name;
    void (ListeningLessons::*first)();
    void (ListeningLessons::*second)();
    int secondStart;
    std::size_t secondSounds;
};

class LessonRestartTest : public ::testing::TestWithParam<RestartCase> {};

// A click in a pause abandons the running lesson and starts the new one from its first step,
// with a freshly filled table (a triad lesson left after its pure triad does not linger).
TEST_P(LessonRestartTest, ButtonInAPauseStartsItsLessonAfresh) {
    const RestartCase& c = GetParam();
    FakeWindow window;
    (window.lessons.*c.first)();
    window.lessons.Timer3Timer();  // plays the first lesson's first sound
    const std::size_t soundsBefore = window.sounds.size();
    window.log.clear();

    (window.lessons.*c.second)();
    EXPECT_EQ(window.lessons.sequenceStep(), c.secondStart + 1);
    EXPECT_EQ(window.table, window.freshTable());
    ASSERT_GE(window.log.size(), 3u);
    EXPECT_EQ(window.log[0], "fill");
    window.tickToEnd();
    EXPECT_EQ(window.sounds.size() - soundsBefore, c.secondSounds);
    EXPECT_EQ(window.lessons.sequenceStep(), c.secondStart + (c.secondStart == 0 ? 6 : 3));
}

INSTANTIATE_TEST_SUITE_P(
    Table, LessonRestartTest,
    ::testing::Values(RestartCase{"TriadThenTriad", &ListeningLessons::BitBtn1Click,
                                  &ListeningLessons::BitBtn1Click, 0, 2},
                      RestartCase{"TriadThenChorale", &ListeningLessons::BitBtn1Click,
                                  &ListeningLessons::BitBtn2Click, 10, 7},
                      RestartCase{"TriadThenJazz", &ListeningLessons::BitBtn1Click,
                                  &ListeningLessons::BitBtn3Click, 20, 7},
                      RestartCase{"ChoraleThenTriad", &ListeningLessons::BitBtn2Click,
                                  &ListeningLessons::BitBtn1Click, 0, 2},
                      RestartCase{"JazzThenChorale", &ListeningLessons::BitBtn3Click,
                                  &ListeningLessons::BitBtn2Click, 10, 7},
                      RestartCase{"ChoraleThenJazz", &ListeningLessons::BitBtn2Click,
                                  &ListeningLessons::BitBtn3Click, 20, 7}),
    [](const auto& info) { return info.param.name; });

// A restart after the pure triad must not leave the pure third and fifth in the table.
TEST(LessonRestart, TriadAbandonedAfterItsPureTriadLeavesNoPureIntervals) {
    FakeWindow window;
    window.lessons.BitBtn1Click();
    window.lessons.Timer3Timer();
    ASSERT_NE(window.table, window.freshTable());
    window.lessons.BitBtn2Click();
    window.tickToEnd();
    for (const PlayedSound& sound : std::span(window.sounds).subspan(1)) {
        EXPECT_EQ(sound.frequencies, window.freshTable());
    }
}

TEST(NoKeyChosen, TriadButtonOnlyAsksForAKey) {
    FakeWindow window;
    window.checkOnly(0);
    window.lessons.BitBtn1Click();
    EXPECT_EQ(window.log, std::vector<std::string>{"message: " + kNoKeyMessage});
    EXPECT_EQ(window.keyColumn(), 0);
    EXPECT_EQ(window.lessons.sequenceStep(), 0);
    EXPECT_FALSE(window.timerOn());
}

// During a running lesson the message leaves the lesson timer and the step as they were.
TEST(NoKeyChosen, RunningLessonKeepsItsTimerAndStep) {
    FakeWindow window;
    window.lessons.BitBtn2Click();
    window.checkOnly(0);
    window.log.clear();
    window.lessons.BitBtn1Click();
    EXPECT_EQ(window.log, std::vector<std::string>{"message: " + kNoKeyMessage});
    EXPECT_TRUE(window.timerOn());
    EXPECT_EQ(window.lessons.sequenceStep(), 11);
}

// The radio group of the key buttons always has one checked; should none be, the chorale buttons
// ask for a key as well instead of naming a key that does not exist.
TEST(NoKeyChosen, ChoraleButtonsAskForAKeyToo) {
    FakeWindow window;
    window.checkOnly(0);
    window.lessons.BitBtn2Click();
    EXPECT_EQ(window.log, std::vector<std::string>{"message: " + kNoKeyMessage});
    window.key = 0;
    window.log.clear();
    window.lessons.BitBtn3Click();
    EXPECT_EQ(window.log, std::vector<std::string>{"message: " + kNoKeyMessage});
    EXPECT_FALSE(window.timerOn());
}

// The jazz chorale's scan does not clear the key first: with no button checked it keeps the key
// found last.
TEST(NoKeyChosen, JazzChoraleKeepsTheKeyFoundBefore) {
    FakeWindow window;
    window.checkOnly(0);
    window.key = 5;
    window.lessons.BitBtn3Click();
    EXPECT_EQ(window.log.at(2), "red: \"Jazz-koral\": En 4-stemmig sats i E-dur med kromatik");
}

}  // namespace
}  // namespace harmoval::sound
