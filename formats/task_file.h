#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "formats/sonavik_file.h"

// A task a teacher prepares for either program (.harmoval-opgave, .sonavik-opgave): the state the
// window opens in, a title and a question, the controls that are locked or hidden, and how the
// answer is judged. One versioned UTF-8 text format for both programs, of "key=value" lines like
// the instrument file; its first line names the program, and the state follows the task's fields
// in the program's own form (docs/file-formats.md describes it field by field).
namespace formats {

inline constexpr int kTaskFileVersion = 1;
// An instrument file fits whole, with room for the texts.
inline constexpr std::size_t kTaskFileMaxBytes = kSonavikFileMaxBytes + 64 * 1024;
// Lengths in characters as the window's fields count them (fieldCharacters).
inline constexpr std::size_t kTaskTitleMaxChars = 80;
inline constexpr std::size_t kTaskQuestionMaxChars = 1000;
inline constexpr std::size_t kTaskChoiceMaxChars = 60;
inline constexpr int kTaskMinChoices = 2;
inline constexpr int kTaskMaxChoices = 7;
inline constexpr int kHarmovalPitchClasses = 11;  // the eleven movable ones, C# ... H

enum class TaskProgram { harmoval, sonavik };

// The program's name as the file and its messages spell it: "Harmoval", "Sonavik".
std::string_view taskProgramName(TaskProgram program);
// The program a file's bytes are a task of, from its first line; nothing when they are none.
std::optional<TaskProgram> taskProgramOf(std::string_view bytes);

// The controls a task may lock (the pupil cannot move them) and hide, by the names the file
// gives them, in the order the file writes them.
std::span<const std::string_view> lockableControls(TaskProgram program);
std::span<const std::string_view> hideableControls(TaskProgram program);

// How the answer is judged:
//   written   the pupil writes an answer for the teacher to read; nothing is scored;
//   choice    the pupil picks one of two to seven answers, one of which is right;
//   pitch     (Harmoval) one pitch class is to be tuned to a number of cents above C, within a
//             tolerance ("tune the third pure");
//   partials  (Sonavik) the partials are to be set to the teacher's tone by ear, each within a
//             tolerance in dB, phase ignored.
enum class Judging { written, choice, pitch, partials };

// Only the fields of the judging chosen are written and read; the others read as they stand here.
struct TaskAnswer {
    Judging judging = Judging::written;
    std::vector<std::string> choices;                // choice: 2 ... 7 texts
    int rightChoice = 1;                             // choice: 1 ... choices.size()
    int pitchClass = 5;                              // pitch: 2 ... 12 (C# ... H)
    std::int32_t targetMillicents = 386314;          // pitch: 0 ... 1 200 000
    std::int32_t toleranceMillicents = 1000;         // pitch: 1 ... 50 000
    std::array<int, kSonavikPartials> targetSine{};  // partials: slider positions -100 ... 100
    std::array<int, kSonavikPartials> targetCosine{};
    int toleranceDb = 3;  // partials: 1 ... 6
    bool operator==(const TaskAnswer&) const = default;
};

// Harmoval's state in a task: what the window shows of its tuning document.
struct HarmovalTaskState {
    // Slider positions of pitch classes 2 ... 12 (index 0 ... 10), -600 ... 600.
    std::array<int, kHarmovalPitchClasses> positions{};
    std::string temperamentName;  // as the caption shows it; at most 32 characters
    int keyButton = 1;            // the checked key button, column 1 ... 13
    bool fifthArrangement = false;
    bool operator==(const HarmovalTaskState&) const = default;
};

struct Task {
    TaskProgram program = TaskProgram::harmoval;
    std::string title;
    std::string question;
    // Names from lockableControls and hideableControls, each once, in their order.
    std::vector<std::string> locked;
    std::vector<std::string> hidden;
    TaskAnswer answer;
    // The state of the task's program; the other is unused and written nowhere.
    HarmovalTaskState harmoval;
    SonavikInstrument sonavik;
    bool operator==(const Task&) const = default;
};

// What made a task file unreadable, for the window to put into words: the line (1-based; 0 for
// the file as a whole), the field concerned (empty when none), and a detail: the text that is
// wrong, a limit, an earlier line, or the instrument reader's own (Danish) message.
enum class TaskFileProblem {
    tooLarge,  // detail: the limit in kB
    empty,
    notATask,
    otherVersion,  // detail: the version
    notUtf8,
    noLineEnd,
    notKeyValue,
    unknownField,
    fieldTwice,  // detail: the earlier line
    notANumber,  // detail: the value
    outOfRange,  // detail: the value
    badEscape,
    tooLong,         // detail: the limit in characters
    unknownControl,  // detail: the name
    unknownJudging,  // detail: the value
    missingField,
    noState,
    badInstrument,  // detail: the instrument reader's message
};

struct TaskFileError {
    int line = 0;
    TaskFileProblem problem = TaskFileProblem::empty;
    std::string field;
    std::string detail;
    bool operator==(const TaskFileError&) const = default;
};

// The file's text. Precondition: the task holds what readTaskFile would accept (texts valid UTF-8
// within their lengths, numbers in their ranges, controls of the program).
std::string writeTaskFile(const Task& task);

// Reads a file's bytes: the task, or what is wrong and where. Every field of the task's judging
// must be present once and no other; the state must follow whole.
std::variant<Task, TaskFileError> readTaskFile(std::string_view bytes);

}  // namespace formats
