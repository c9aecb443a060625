/*
 * Checks the text formats for tasks and results: what is written reads back equal, and a damaged
 * file is refused with its line, problem, field and detail. Two builders give valid tasks, one for
 * each program, and the fault table mostly edits their written text in one place. A task file is a
 * header, the task's own fields and then the program's state under a second header, with lines
 * counted through from the top. Results are tested in the same way with the same error type.
 */
#include "formats/task_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "formats/key_value.h"
#include "formats/result_file.h"

namespace formats {

// GoogleTest finds this function by argument-dependent lookup, so it must stay in formats beside
// TaskFileError and not move into the unnamed namespace.
void PrintTo(const TaskFileError& e, std::ostream* os) {
    *os << "line " << e.line << ", problem " << static_cast<int>(e.problem) << ", field '"
        << e.field << "', detail '" << e.detail << "'";
}

namespace {

// Fills the answer fields of the chosen judging. The round trip compares whole tasks, so a field
// that is not written must hold the value the reader leaves in it, such as rightChoice 1 where
// there are no choices.
Task harmovalTask(Judging judging) {
    Task t;
    t.program = TaskProgram::harmoval;
    t.title = "Stem tertsen ren";
    t.question = "Træk E, til C–E ikke svæver.\nLyt efter svævningerne.";
    t.locked = {"stemninger", "toneart"};
    t.hidden = {"aflaesning"};
    t.answer.judging = judging;
    t.answer.choices = judging == Judging::choice
                           ? std::vector<std::string>{"Pythagoræisk", "Ren", "Ligesvævende"}
                           : std::vector<std::string>{};
    t.answer.rightChoice = judging == Judging::choice ? 3 : 1;
    // Cents are held in thousandths: 386314 is written as 386.314 and 500 as 0.5.
    if (judging == Judging::pitch) {
        t.answer.pitchClass = 5;
        t.answer.targetMillicents = 386314;
        t.answer.toleranceMillicents = 500;
    }
    // Index i is written as tone.(i + 2), so the -600 at index 3 becomes tone.5. It is the lowest
    // value accepted; the fault table shows -601 refused.
    t.harmoval.positions = {-45, 1, 300, -600, 600, 7, 0, 0, -1, 2, 3};
    t.harmoval.temperamentName = "Werckmeister-III";
    t.harmoval.keyButton = 8;
    t.harmoval.fifthArrangement = true;
    return t;
}

Task sonavikTask() {
    Task t;
    t.program = TaskProgram::sonavik;
    t.title = "Byg klangen";
    // The backslash and the = both have a meaning in the file, so this text shows that they come
    // back unchanged.
    t.question = "Sæt deltonerne, så klangen lyder som målet. \\ og = i teksten";
    t.locked = {"melodi", "samplerate"};
    t.answer.judging = Judging::partials;
    t.answer.targetSine = {-100, -50, 0, 0, -25, 0, 0, 0, 0, 100};
    t.answer.targetCosine[3] = 40;
    t.answer.toleranceDb = 2;
    t.sonavik.sinePositions[0] = -100;
    t.sonavik.dataLine = "1 0,5 0,25";
    t.sonavik.notes[0] = {"440", "0", "500"};
    t.sonavik.envTimes = {"10", "100", "200"};
    t.sonavik.envLevels = {"1", "0,5"};
    return t;
}

TEST(TaskFile, EveryKindOfTaskReadsBackAsWritten) {
    std::vector<Task> tasks;
    for (const Judging j : {Judging::written, Judging::choice, Judging::pitch})
        tasks.push_back(harmovalTask(j));
    tasks.push_back(sonavikTask());
    Task choice = sonavikTask();
    // Resetting the answer drops the targets for the partials before the fields of a choice are
    // filled in.
    choice.answer = {};
    choice.answer.judging = Judging::choice;
    choice.answer.choices = {"Savtak", "Firkant"};
    choice.answer.rightChoice = 2;
    choice.locked = {"deltoner", "datafelt",   "indhyldning", "melodi",
                     "vibrato",  "samplerate", "lydstyrke"};
    tasks.push_back(choice);
    for (const Task& task : tasks) {
        const std::string text = writeTaskFile(task);
        const auto read = readTaskFile(text);
        ASSERT_TRUE(std::holds_alternative<Task>(read)) << text;
        const Task& back = std::get<Task>(read);
        // The parts are compared one by one so that a failure names the part. The full comparison
        // after them also covers what they leave out, such as the program.
        EXPECT_EQ(back.title, task.title);
        EXPECT_EQ(back.question, task.question);
        EXPECT_EQ(back.locked, task.locked);
        EXPECT_EQ(back.hidden, task.hidden);
        EXPECT_EQ(back.answer, task.answer);
        EXPECT_EQ(back.harmoval, task.harmoval);
        EXPECT_EQ(back.sonavik, task.sonavik);
        EXPECT_EQ(back, task) << text;
        EXPECT_EQ(taskProgramOf(text), task.program);
        // CRLF line ends read the same.
        std::string crlf;
        for (const char c : text)
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        EXPECT_EQ(std::get<Task>(readTaskFile(crlf)), task);
    }
}

TEST(TaskFile, TheFileIsTheDocumentedText) {
    const std::string text = writeTaskFile(harmovalTask(Judging::pitch));
    EXPECT_EQ(text.substr(0, text.find("tone.2=")),
              "Harmoval-opgave 1\n"
              "titel=Stem tertsen ren\n"
              "spoergsmaal=Træk E, til C–E ikke svæver.\\nLyt efter svævningerne.\n"
              "laast=stemninger,toneart\n"
              "skjult=aflaesning\n"
              "svar=tone\n"
              "svar.tone=5\n"
              "svar.cent=386.314\n"
              "svar.tolerance=0.5\n"
              "Harmoval-stemning 1\n");
    EXPECT_NE(text.find("\nnavn=Werckmeister-III\ntoneart=8\nopstilling=kvint\n"),
              std::string::npos);
}

// A file made from the written pitch task by replacing one line (or, where `from` is empty,
// appending `to`).
std::string broken(const std::string& from, const std::string& to) {
    std::string text = writeTaskFile(harmovalTask(Judging::pitch));
    if (from.empty())
        return text + to;
    // The text sought must be in the file. If it is not, the expectation names it before replace
    // throws std::out_of_range.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// One row of a fault table, for tasks and results alike. The error is compared in full, detail
// included.
struct BrokenCase {
    const char* what;
    std::string bytes;
    TaskFileError error;
};

TEST(TaskFile, BrokenFilesAreRefusedNamingLineFieldAndFault) {
    using P = TaskFileProblem;
    const std::string sonavik = writeTaskFile(sonavikTask());
    // The line ends before lydstyrke are counted from the top of the task, because an instrument
    // error must give the line in the whole file and not in the instrument's own part.
    const std::size_t lydstyrke = sonavik.find("lydstyrke=100");
    const int lydstyrkeLine =
        1 + static_cast<int>(std::count(sonavik.begin(), sonavik.begin() + lydstyrke, '\n'));
    const BrokenCase cases[] = {
        {"nothing", "", {1, P::empty, "", ""}},
        {"an instrument, not a task", "Sonavik-instrument 1\n", {1, P::notATask, "", ""}},
        {"a later version",
         broken("Harmoval-opgave 1", "Harmoval-opgave 2"),
         {1, P::otherVersion, "", "2"}},
        {"Latin-1", broken("titel=Stem", "titel=\xE6"), {2, P::notUtf8, "", ""}},
        {"cut off", broken("opstilling=kvint\n", "opstilling=kvint"), {24, P::noLineEnd, "", ""}},
        {"no '='", broken("svar=tone", "svar tone"), {6, P::notKeyValue, "", ""}},
        {"unknown field",
         broken("skjult=aflaesning", "skjult=\nfarve=rød"),
         {6, P::unknownField, "farve", ""}},
        {"a field twice",
         broken("svar=tone", "svar=tone\ntitel=igen"),
         {7, P::fieldTwice, "titel", "2"}},
        {"a comma",
         broken("svar.cent=386.314", "svar.cent=386,314"),
         {8, P::notANumber, "svar.cent", "386,314"}},
        {"beyond the octave",
         broken("svar.cent=386.314", "svar.cent=1200.001"),
         {8, P::outOfRange, "svar.cent", "1200.001"}},
        {"no pitch class 1",
         broken("svar.tone=5", "svar.tone=1"),
         {7, P::outOfRange, "svar.tone", "1"}},
        {"unknown escape", broken("titel=Stem", "titel=\\x"), {2, P::badEscape, "titel", ""}},
        {"title too long",
         broken("titel=Stem tertsen ren", "titel=" + std::string(81, 'a')),
         {2, P::tooLong, "titel", "80"}},
        {"a control of Sonavik",
         broken("laast=stemninger", "laast=lydstyrke"),
         {4, P::unknownControl, "laast", "lydstyrke"}},
        {"a control twice",
         broken("laast=stemninger,toneart", "laast=toneart,toneart"),
         {4, P::unknownControl, "laast", "toneart"}},
        {"a lock that cannot hide",
         broken("skjult=aflaesning", "skjult=toneart"),
         {5, P::unknownControl, "skjult", "toneart"}},
        {"Sonavik's judging",
         broken("svar=tone", "svar=deltoner"),
         {6, P::unknownJudging, "svar", "deltoner"}},
        {"a field of the judging missing",
         broken("svar.tolerance=0.5\n", ""),
         {0, P::missingField, "svar.tolerance", ""}},
        {"a field of another judging",
         broken("svar.tone=5", "svar.tone=5\nsvar.antal=2"),
         {8, P::unknownField, "svar.antal", ""}},
        {"the state's header run into its first line",
         broken("Harmoval-stemning 1\n", "Harmoval-stemning"),
         {10, P::unknownField, "Harmoval-stemningtone.2", ""}},
        {"the state's version",
         broken("Harmoval-stemning 1", "Harmoval-stemning 9"),
         {10, P::otherVersion, "", "9"}},
        {"a slider beyond its end",
         broken("tone.5=-600", "tone.5=-601"),
         {14, P::outOfRange, "tone.5", "-601"}},
        {"an arrangement",
         broken("opstilling=kvint", "opstilling=rund"),
         {24, P::outOfRange, "opstilling", "rund"}},
        {"a broken instrument, its line counted in the task",
         sonavik.substr(0, lydstyrke) + "lydstyrke=900\n",
         {lydstyrkeLine, P::badInstrument, "",
          "feltet \"lydstyrke\": 900 ligger uden for 50 ... 800"}},
        {"too large", std::string(kTaskFileMaxBytes + 1, 'a'), {0, P::tooLarge, "", "1088"}},
    };
    for (const BrokenCase& c : cases) {
        const auto read = readTaskFile(c.bytes);
        ASSERT_TRUE(std::holds_alternative<TaskFileError>(read)) << c.what;
        EXPECT_EQ(std::get<TaskFileError>(read), c.error) << c.what;
    }
    // A task without any state at all.
    const std::string text = writeTaskFile(harmovalTask(Judging::written));
    const auto noState = readTaskFile(text.substr(0, text.find("Harmoval-stemning")));
    EXPECT_EQ(std::get<TaskFileError>(noState).problem, P::noState);
}

TEST(KeyValue, DecimalsAreReadInThousandthsAndWrittenShortest) {
    // 386.314 gives 386 * 1000 + 314. A fourth decimal, a leading zero, a plus, an exponent or a
    // space is refused, not rounded or trimmed. 12345678 would need 12345678000 thousandths, more
    // than 32 bits hold.
    const struct {
        const char* text;
        std::optional<std::int32_t> thousandths;
    } cases[] = {
        {"0", 0},     {"386.314", 386314}, {"-1.5", -1500}, {"1200", 1200000},
        {"0.001", 1}, {"7.10", 7100},      {"", {}},        {"-0", {}},
        {".5", {}},   {"5.", {}},          {"1.2345", {}},  {"01", {}},
        {"+1", {}},   {"1e3", {}},         {"1,5", {}},     {"12345678", {}},
        {"1 ", {}},   {"-", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plainThousandths(c.text), c.thousandths) << c.text;
        // 7.10 reads as 7100 but is written as 7.1, so it is left out of the reverse check.
        if (c.thousandths && std::string_view(c.text) != "7.10") {
            EXPECT_EQ(thousandthsText(*c.thousandths), c.text);
        }
    }
}

TaskResult aResult() {
    TaskResult r;
    r.program = TaskProgram::sonavik;
    r.pupil = "Åse Øster-Ærø";
    r.task = "Byg klangen";
    r.score = 3;
    r.maxScore = 5;
    r.passed = Passed::no;
    r.finishedAt = "2027-01-12T10:15:00+01:00";
    r.seconds = 312;
    // The line break in the second answer must be escaped, or the rest of the answer would stand
    // on a line without a field name.
    r.answers = {"deltone 1: 0,0 dB", "deltone 2: -3,5 dB\nfor lav"};
    return r;
}

TEST(ResultFile, ReadsBackAsWrittenAndRefusesWhatItCannotHold) {
    const TaskResult r = aResult();
    EXPECT_EQ(std::get<TaskResult>(readResultFile(writeResultFile(r))), r);
    TaskResult empty;
    // The time is the one field set here. It ends in Z, while aResult uses an offset from UTC, so
    // both forms are read.
    empty.finishedAt = "2027-01-12T09:00:00Z";
    EXPECT_EQ(std::get<TaskResult>(readResultFile(writeResultFile(empty))), empty);

    using P = TaskFileProblem;
    const auto with = [&](const std::string& from, const std::string& to) {
        std::string text = writeResultFile(r);
        return text.replace(text.find(from), from.size(), to);
    };
    const BrokenCase cases[] = {
        {"a task", writeTaskFile(harmovalTask(Judging::written)), {1, P::notATask, "", ""}},
        {"more points than the most", with("point=3", "point=6"), {5, P::outOfRange, "point", "6"}},
        {"no time", with("+01:00", "+1"), {8, P::notANumber, "tidspunkt", "2027-01-12T10:15:00+1"}},
        {"a month 13",
         with("2027-01", "2027-13"),
         {8, P::notANumber, "tidspunkt", "2027-13-12T10:15:00+01:00"}},
        {"an answer missing",
         with("svar.antal=2", "svar.antal=3"),
         {0, P::missingField, "svar.3", ""}},
        {"an answer too many",
         with("svar.antal=2", "svar.antal=1"),
         {12, P::unknownField, "svar.2", ""}},
        {"a name too long",
         with("elev=Åse Øster-Ærø", "elev=" + std::string(61, 'x')),
         {3, P::tooLong, "elev", "60"}},
    };
    for (const BrokenCase& c : cases) {
        const auto read = readResultFile(c.bytes);
        // std::get throws if the file was read after all, so this assertion comes first and names
        // the row.
        ASSERT_TRUE(std::holds_alternative<TaskFileError>(read)) << c.what;
        EXPECT_EQ(std::get<TaskFileError>(read), c.error) << c.what;
    }
}

}  // namespace
}  // namespace formats
