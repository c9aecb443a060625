// The task and result files on any bytes: what reads writes back to a text that reads the same,
// a refusal always names a line within the file, and every task and result made within the
// fields' limits reads back equal to what was written.
#include <algorithm>
#include <string>

#include "formats/result_file.h"
#include "formats/task_file.h"
#include "fuzz/fuzz_input.h"

namespace {

// A text of up to maxChars characters, valid UTF-8: bytes below 0x80 (escapes and control
// characters in play) and a few Danish letters.
std::string text(fuzz::Input& input, std::size_t maxChars) {
    // The length counts characters, not bytes: one pass of the loop adds one character, and the
    // two Danish letters take two bytes each in UTF-8, so the string can be longer in bytes than
    // maxChars.
    const auto length = static_cast<std::size_t>(input.inRange(0, std::int64_t(maxChars)));
    std::string out;
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint8_t b = input.byte();
        // Byte 0x41 gives "A", 0x81 is odd and gives "å", 0x82 is even and gives "Æ".
        out += b < 0x80 ? std::string(1, static_cast<char>(b)) : b % 2 ? "å" : "Æ";
    }
    return out;
}

// Spends one byte per name and keeps the name when the byte is odd. The picks stay in the order of
// the list given, so a list that comes back in another order fails the comparison below.
std::vector<std::string> someOf(fuzz::Input& input, std::span<const std::string_view> names) {
    std::vector<std::string> out;
    for (const std::string_view name : names) {
        if (input.byte() % 2)
            out.emplace_back(name);
    }
    return out;
}

// Counts one more than the line feeds, so empty input has 1 line and "a\n" has 2. An error on the
// empty line after a final line feed is therefore still inside the file.
int lineCount(std::string_view bytes) {
    return static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
}

}  // namespace

// The same bytes are used twice: first as the text of a file, given to both readers, then from the
// start again as the choices that fill a task and a result.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto read = formats::readTaskFile(bytes);
    if (const auto* task = std::get_if<formats::Task>(&read)) {
        // Values are compared, not texts, since the input may be laid out differently from what
        // the writer produces.
        const auto again = formats::readTaskFile(formats::writeTaskFile(*task));
        FUZZ_CHECK(std::holds_alternative<formats::Task>(again),
                   "a task read does not read written");
        // The check above has to come first, as std::get throws when the variant holds the other
        // type.
        FUZZ_CHECK(std::get<formats::Task>(again) == *task, "a task read reads back different");
    } else {
        const int line = std::get<formats::TaskFileError>(read).line;
        FUZZ_CHECK(line >= 0 && line <= lineCount(bytes), "a task's error names no line of it");
    }
    const auto result = formats::readResultFile(bytes);
    if (const auto* r = std::get_if<formats::TaskResult>(&result)) {
        const auto again = formats::readResultFile(formats::writeResultFile(*r));
        FUZZ_CHECK(std::holds_alternative<formats::TaskResult>(again) &&
                       std::get<formats::TaskResult>(again) == *r,
                   "a result read reads back different");
    } else {
        // The result reader reports its failures in the task reader's error type.
        const int line = std::get<formats::TaskFileError>(result).line;
        FUZZ_CHECK(line >= 0 && line <= lineCount(bytes), "a result's error names no line of it");
    }

    fuzz::Input input(data, size);
    formats::Task made;
    // The program is drawn first because the control lists, the last kind of answer and the
    // settings further down depend on it.
    made.program =
        input.byte() % 2 ? formats::TaskProgram::sonavik : formats::TaskProgram::harmoval;
    made.title = text(input, formats::kTaskTitleMaxChars);
    made.question = text(input, formats::kTaskQuestionMaxChars);
    made.locked = someOf(input, formats::lockableControls(made.program));
    made.hidden = someOf(input, formats::hideableControls(made.program));
    formats::TaskAnswer& a = made.answer;
    const bool harmoval = made.program == formats::TaskProgram::harmoval;
    // Remainder 0 gives a written answer, 1 a choice, and 2 the judging that belongs to the
    // program: pitch for Harmoval, partials for Sonavik.
    switch (input.byte() % 3) {
        case 0:
            a.judging = formats::Judging::written;
            break;
        case 1:
            a.judging = formats::Judging::choice;
            for (auto n = input.inRange(formats::kTaskMinChoices, formats::kTaskMaxChoices); n > 0;
                 --n)
                a.choices.push_back(text(input, formats::kTaskChoiceMaxChars));
            // Counted from 1 and drawn after the choices, as their number is the upper bound:
            // three choices allow 1 ... 3.
            a.rightChoice = static_cast<int>(input.inRange(1, std::int64_t(a.choices.size())));
            break;
        default:
            if (harmoval) {
                a.judging = formats::Judging::pitch;
                a.pitchClass = static_cast<int>(input.inRange(2, 12));
                // In thousandths of a cent: 1200000 is 1200 cents, a whole octave, and the
                // tolerance runs from 0.001 to 50 cents.
                a.targetMillicents = static_cast<std::int32_t>(input.inRange(0, 1200000));
                a.toleranceMillicents = static_cast<std::int32_t>(input.inRange(1, 50000));
            } else {
                a.judging = formats::Judging::partials;
                for (int p = 0; p < formats::kSonavikPartials; ++p) {
                    a.targetSine[p] = static_cast<int>(input.inRange(-100, 100));
                    a.targetCosine[p] = static_cast<int>(input.inRange(-100, 100));
                }
                a.toleranceDb = static_cast<int>(input.inRange(1, 6));
            }
    }
    // Only the chosen program's settings are filled in; the other's stay as the task was
    // constructed.
    if (harmoval) {
        for (int& p : made.harmoval.positions)
            p = static_cast<int>(input.inRange(-600, 600));
        made.harmoval.temperamentName = text(input, 32);
        made.harmoval.keyButton = static_cast<int>(input.inRange(1, 13));
        made.harmoval.fifthArrangement = input.byte() % 2;
    } else {
        made.sonavik.dataLine = text(input, formats::kSonavikDataLineMaxChars);
        made.sonavik.volume = static_cast<int>(input.inRange(50, 800));
    }
    // Compared with the task as made, not with a second reading, so a field the writer drops or
    // the reader alters shows up even if later round trips are stable.
    const auto back = formats::readTaskFile(formats::writeTaskFile(made));
    FUZZ_CHECK(std::holds_alternative<formats::Task>(back) && std::get<formats::Task>(back) == made,
               "a task written reads back different");

    formats::TaskResult r;
    r.program = made.program;
    r.pupil = text(input, formats::kPupilNameMaxChars);
    r.task = made.title;
    r.maxScore = static_cast<int>(input.inRange(0, formats::kMaxScore));
    // Bounded by the maximum just drawn, so the score never exceeds it; a maximum of 0 forces a
    // score of 0.
    r.score = static_cast<int>(input.inRange(0, r.maxScore));
    // The cast covers the values 0, 1 and 2; an enumerator beyond 2 would not be reached until
    // this range grows.
    r.passed = static_cast<formats::Passed>(input.inRange(0, 2));
    // A fixed, well-formed UTC time: this field is not varied by the input.
    r.finishedAt = "2027-01-12T10:15:00Z";
    r.seconds = static_cast<int>(input.inRange(0, 999999));
    for (auto n = input.inRange(0, 5); n > 0; --n)
        r.answers.push_back(text(input, formats::kAnswerMaxChars));
    const auto resultBack = formats::readResultFile(formats::writeResultFile(r));
    FUZZ_CHECK(std::holds_alternative<formats::TaskResult>(resultBack) &&
                   std::get<formats::TaskResult>(resultBack) == r,
               "a result written reads back different");
    return 0;
}
