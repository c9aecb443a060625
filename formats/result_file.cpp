/*
 * Writes a TaskResult as key=value lines and reads such a text back. Reading checks the size, then
 * the first line with its magic word and version, then the block of lines, and last the single
 * fields through Fields. Failures before the fields are returned at once, whereas a field that
 * yields nothing is mostly passed over until the noneLeft test at the end. Both directions share
 * the word tables, but the keys are spelt out in each and must be changed together.
 */
#include "formats/result_file.h"

#include "formats/key_value.h"
#include "formats/task_fields.h"

namespace formats {
namespace {

using namespace task_fields;

constexpr std::string_view kMagic = "Opgaveresultat";
// The position is the numeric value of TaskProgram: writing indexes with it, and reading casts the
// result of oneOf back. Reordering the words would change what existing files mean.
constexpr std::string_view kPrograms[] = {"harmoval", "sonavik"};
// In the order of Passed: no, yes, notJudged.
constexpr std::string_view kPassed[] = {"nej", "ja", "-"};
constexpr int kMaxSeconds = 999999;
constexpr std::size_t kTimeMaxChars = 25;

// Reads text[at] to text[at + count - 1] without a bounds check, so the caller must have checked
// the length.
bool digitsIn(std::string_view text, std::size_t at, std::size_t count, int low, int high) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return value >= low && value <= high;
}

}  // namespace

bool isResultTime(std::string_view t) {
    // The length comes first because the tests below index fixed positions: 20 characters with
    // "Z", 25 with an offset such as "+01:00".
    if (t.size() != 20 && t.size() != 25)
        return false;
    if (t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':')
        return false;
    // Each figure is checked alone, so a 31st of February passes. Second 60 is let through for
    // leap seconds.
    if (!digitsIn(t, 0, 4, 0, 9999) || !digitsIn(t, 5, 2, 1, 12) || !digitsIn(t, 8, 2, 1, 31) ||
        !digitsIn(t, 11, 2, 0, 23) || !digitsIn(t, 14, 2, 0, 59) || !digitsIn(t, 17, 2, 0, 60))
        return false;
    if (t.size() == 20)
        return t[19] == 'Z';
    return (t[19] == '+' || t[19] == '-') && t[22] == ':' && digitsIn(t, 20, 2, 0, 14) &&
           digitsIn(t, 23, 2, 0, 59);
}

std::string writeResultFile(const TaskResult& r) {
    std::string out = std::string(kMagic) + " " + std::to_string(kResultFileVersion) + "\n";
    out += "program=" + std::string(kPrograms[static_cast<int>(r.program)]) + "\n";
    out += "elev=" + escaped(r.pupil) + "\n";
    out += "opgave=" + escaped(r.task) + "\n";
    out += "point=" + std::to_string(r.score) + "\n";
    out += "maks=" + std::to_string(r.maxScore) + "\n";
    out += "bestaaet=" + std::string(kPassed[static_cast<int>(r.passed)]) + "\n";
    // Written without escaping, unlike the names and answers; the precondition that it is a valid
    // time keeps it on one line.
    out += "tidspunkt=" + r.finishedAt + "\n";
    out += "sekunder=" + std::to_string(r.seconds) + "\n";
    out += "svar.antal=" + std::to_string(r.answers.size()) + "\n";
    // Answers are numbered from 1, as the reading loop expects.
    for (std::size_t i = 0; i < r.answers.size(); ++i)
        out += "svar." + std::to_string(i + 1) + "=" + escaped(r.answers[i]) + "\n";
    return out;
}

std::variant<TaskResult, TaskFileError> readResultFile(std::string_view bytes) {
    if (bytes.size() > kResultFileMaxBytes)
        return TaskFileError{
            0, TaskFileProblem::tooLarge, {}, std::to_string(kResultFileMaxBytes / 1024)};
    Reader reader(bytes, 1);
    auto first = reader.next();
    if (auto* error = std::get_if<TaskFileError>(&first))
        return *error;
    if (std::holds_alternative<std::monostate>(first))
        return TaskFileError{1, TaskFileProblem::empty, {}, {}};
    std::string_view line = std::get<std::string_view>(first);
    // A byte-order mark would otherwise make the magic word fail to match.
    if (line.starts_with("\xEF\xBB\xBF"))
        line.remove_prefix(3);
    if (!line.starts_with(std::string(kMagic) + " "))
        return TaskFileError{1, TaskFileProblem::notATask, {}, {}};
    // Compared as text, so "01" or a trailing blank after the number counts as another version.
    if (line.substr(kMagic.size() + 1) != std::to_string(kResultFileVersion))
        return TaskFileError{
            1, TaskFileProblem::otherVersion, {}, std::string(line.substr(kMagic.size() + 1))};
    auto read = readBlock(reader, {});
    if (auto* error = std::get_if<TaskFileError>(&read))
        return *error;
    Block& block = std::get<Block>(read);
    Fields f(block);
    TaskResult r;
    if (auto program = f.oneOf("program", kPrograms, TaskFileProblem::outOfRange))
        r.program = static_cast<TaskProgram>(*program);
    if (auto pupil = f.text("elev", kPupilNameMaxChars))
        r.pupil = *pupil;
    if (auto task = f.text("opgave", kTaskTitleMaxChars))
        r.task = *task;
    // Found before the field is read, for the error below; 0 when the field is absent.
    const int timeLine = block.fields.contains("tidspunkt") ? block.fields["tidspunkt"].line : 0;
    // Read before the score because it is the score's upper limit. Without a valid maximum the
    // score is not asked for at all.
    if (auto maxScore = f.integer("maks", 0, kMaxScore)) {
        r.maxScore = *maxScore;
        if (auto score = f.integer("point", 0, *maxScore))
            r.score = *score;
    }
    if (auto passed = f.oneOf("bestaaet", kPassed, TaskFileProblem::outOfRange))
        r.passed = static_cast<Passed>(*passed);
    if (auto time = f.text("tidspunkt", kTimeMaxChars)) {
        // This error is returned at once, ahead of whatever f would report at the end.
        if (!isResultTime(*time))
            return TaskFileError{timeLine, TaskFileProblem::notANumber, "tidspunkt", *time};
        r.finishedAt = *time;
    }
    if (auto seconds = f.integer("sekunder", 0, kMaxSeconds))
        r.seconds = *seconds;
    // The count decides which keys are asked for: 3 asks for svar.1, svar.2 and svar.3.
    if (auto count = f.integer("svar.antal", 0, kMaxAnswers)) {
        for (int i = 1; i <= *count; ++i) {
            if (auto answer = f.text("svar." + std::to_string(i), kAnswerMaxChars))
                r.answers.push_back(*answer);
        }
    }
    // The reads above do not report their failures, so r may hold defaults at this point; it must
    // not be returned before this test.
    if (!f.noneLeft())
        return f.error();
    return r;
}

}  // namespace formats
