#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "formats/task_file.h"

// What a pupil hands in once a task or a game is finished (.opgave-resultat): the name as typed,
// the task, the score, when and how long, and the answers given, in the same kind of "key=value"
// text as the tasks (docs/file-formats.md). The teacher's «Resultater…» reads many of them.
namespace formats {

inline constexpr int kResultFileVersion = 1;
inline constexpr std::size_t kResultFileMaxBytes = 256 * 1024;
inline constexpr std::size_t kPupilNameMaxChars = 60;
inline constexpr std::size_t kAnswerMaxChars = 200;
inline constexpr int kMaxAnswers = 100;
inline constexpr int kMaxScore = 1000;

// Whether the pupil passed: judged so, or not judged at all (a written answer).
enum class Passed { no, yes, notJudged };

struct TaskResult {
    TaskProgram program = TaskProgram::harmoval;
    std::string pupil;  // as typed, at most kPupilNameMaxChars
    std::string task;   // the task's title
    int score = 0;      // 0 ... maxScore
    int maxScore = 0;   // 0 ... kMaxScore; 0 where nothing is scored
    Passed passed = Passed::notJudged;
    // When the task was finished, as ISO 8601 with the offset from UTC
    // ("2027-01-12T10:15:00+01:00"), and how long it took.
    std::string finishedAt;
    int seconds = 0;                   // 0 ... 999 999
    std::vector<std::string> answers;  // at most kMaxAnswers, each at most kAnswerMaxChars
    bool operator==(const TaskResult&) const = default;
};

// Whether text is a time as finishedAt holds it: "YYYY-MM-DDTHH:MM:SS" and "Z" or "+HH:MM" or
// "-HH:MM", each figure in its range.
bool isResultTime(std::string_view text);

// The file's text. Precondition: the result holds what readResultFile accepts.
std::string writeResultFile(const TaskResult& result);

// Reads a file's bytes; errors as for tasks (TaskFileProblem::notATask for a file that is no
// result).
std::variant<TaskResult, TaskFileError> readResultFile(std::string_view bytes);

}  // namespace formats
