/*
 * Turns a Task into its text and reads that text back. Writing puts down a magic line with the
 * version, the task's fields, and then the state under a magic line of its own. Reading follows
 * the same order: the first line picks the program, the block of fields runs up to the state's
 * magic line, and the program decides which reader takes the rest. One Reader is passed along from
 * step to step, so the steps depend on the position the one before left it at. The first problem
 * returned ends the reading, and no partly filled Task comes out.
 */
#include "formats/task_file.h"

#include <algorithm>
#include <map>

#include "formats/key_value.h"
#include "formats/task_fields.h"

namespace formats {
namespace {

using namespace task_fields;

constexpr std::string_view kHarmovalMagic = "Harmoval-opgave";
constexpr std::string_view kSonavikMagic = "Sonavik-opgave";
// The header of Harmoval's state block.
constexpr std::string_view kTuningMagic = "Harmoval-stemning";
// Has to match the start of what writeSonavikFile puts out, since that text is appended as it is
// and this word marks where the task's fields end.
constexpr std::string_view kInstrumentMagic = "Sonavik-instrument";
constexpr std::size_t kNameMaxChars = 32;
// In thousandths of a cent: an octave of 1200 cents, and below it a tolerance of at most 50 cents.
constexpr std::int32_t kOctaveMillicents = 1200000;
constexpr std::int32_t kMaxToleranceMillicents = 50000;

// These spellings go into the files, so changing one makes files already saved with it unreadable.
constexpr std::string_view kHarmovalLockable[] = {"stemninger", "skydere", "toneart", "opstilling",
                                                  "lektioner"};
constexpr std::string_view kHarmovalHideable[] = {"navn", "aflaesning"};
constexpr std::string_view kSonavikLockable[] = {"deltoner", "datafelt",   "indhyldning", "melodi",
                                                 "vibrato",  "samplerate", "lydstyrke"};

// Indexed by the value of Judging when writing, so the order here must follow the enum.
constexpr std::string_view kJudgingNames[] = {"fri", "valg", "tone", "deltoner"};

std::string_view magicOf(TaskProgram program) {
    return program == TaskProgram::harmoval ? kHarmovalMagic : kSonavikMagic;
}

std::string header(std::string_view magic) {
    return std::string(magic) + " " + std::to_string(kTaskFileVersion) + "\n";
}

// The comma goes in front of a name once something stands before it: "toneart" and "lektioner"
// give "toneart,lektioner". An empty list gives an empty value, and the key is still written.
std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ",") + name;
    return out;
}

// Precondition: the line begins with the magic and one space, or substr would cut in the wrong
// place or throw. With the 15 characters of "Harmoval-opgave", the version in "Harmoval-opgave 2"
// starts at 16. It is compared as text, so "01" counts as another version.
std::optional<TaskFileError> versionError(std::string_view line, std::string_view magic,
                                          int lineNumber) {
    if (line.substr(magic.size() + 1) != std::to_string(kTaskFileVersion))
        return TaskFileError{lineNumber,
                             TaskFileProblem::otherVersion,
                             {},
                             std::string(line.substr(magic.size() + 1))};
    return std::nullopt;
}

std::string writeHarmovalState(const HarmovalTaskState& state) {
    std::string out = header(kTuningMagic);
    // Index 0 is written as tone.2 and index 10 as tone.12; the reader uses the same shift.
    for (int k = 0; k < kHarmovalPitchClasses; ++k)
        out += "tone." + std::to_string(k + 2) + "=" + std::to_string(state.positions[k]) + "\n";
    out += "navn=" + escaped(state.temperamentName) + "\n";
    out += "toneart=" + std::to_string(state.keyButton) + "\n";
    out += std::string("opstilling=") + (state.fifthArrangement ? "kvint" : "kromatisk") + "\n";
    return out;
}

// Starts after the state's magic line, which the caller's readBlock has already consumed. On an
// error the state may be partly filled, and the caller drops it.
std::optional<TaskFileError> readHarmovalState(Reader& reader, HarmovalTaskState& state) {
    auto read = readBlock(reader, {});
    if (auto* error = std::get_if<TaskFileError>(&read))
        return *error;
    Fields f(std::get<Block>(read));
    for (int k = 0; k < kHarmovalPitchClasses; ++k) {
        if (auto p = f.integer("tone." + std::to_string(k + 2), -600, 600))
            state.positions[k] = *p;
    }
    if (auto name = f.text("navn", kNameMaxChars))
        state.temperamentName = *name;
    if (auto key = f.integer("toneart", 1, 13))
        state.keyButton = *key;
    // The index found is the meaning: 0 is chromatic and 1 is fifths, so the order matters.
    constexpr std::string_view arrangements[] = {"kromatisk", "kvint"};
    if (auto arrangement = f.oneOf("opstilling", arrangements, TaskFileProblem::outOfRange))
        state.fifthArrangement = *arrangement == 1;
    // A lookup above that gave nothing just left the default in place; the error is handed on
    // here.
    if (!f.noneLeft())
        return f.error();
    return std::nullopt;
}

}  // namespace

std::string_view taskProgramName(TaskProgram program) {
    return program == TaskProgram::harmoval ? "Harmoval" : "Sonavik";
}

// The version is not looked at, so a task of another version is still recognised and can be
// reported as such. The space after the magic keeps a longer word with the same beginning from
// matching.
std::optional<TaskProgram> taskProgramOf(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    for (const TaskProgram program : {TaskProgram::harmoval, TaskProgram::sonavik}) {
        if (bytes.starts_with(std::string(magicOf(program)) + " "))
            return program;
    }
    return std::nullopt;
}

std::span<const std::string_view> lockableControls(TaskProgram program) {
    if (program == TaskProgram::harmoval)
        return kHarmovalLockable;
    return kSonavikLockable;
}

std::span<const std::string_view> hideableControls(TaskProgram program) {
    if (program == TaskProgram::harmoval)
        return kHarmovalHideable;
    return {};
}

// Checks nothing itself and relies on the precondition in the header.
std::string writeTaskFile(const Task& task) {
    std::string out = header(magicOf(task.program));
    out += "titel=" + escaped(task.title) + "\n";
    out += "spoergsmaal=" + escaped(task.question) + "\n";
    out += "laast=" + joined(task.locked) + "\n";
    out += "skjult=" + joined(task.hidden) + "\n";
    const TaskAnswer& a = task.answer;
    out += "svar=" + std::string(kJudgingNames[static_cast<int>(a.judging)]) + "\n";
    switch (a.judging) {
        case Judging::written:
            break;
        case Judging::choice:
            out += "svar.antal=" + std::to_string(a.choices.size()) + "\n";
            // Numbered from 1, as rightChoice is: choices[0] becomes svar.valg.1.
            for (std::size_t i = 0; i < a.choices.size(); ++i)
                out += "svar.valg." + std::to_string(i + 1) + "=" + escaped(a.choices[i]) + "\n";
            out += "svar.rigtigt=" + std::to_string(a.rightChoice) + "\n";
            break;
        case Judging::pitch:
            out += "svar.tone=" + std::to_string(a.pitchClass) + "\n";
            out += "svar.cent=" + thousandthsText(a.targetMillicents) + "\n";
            out += "svar.tolerance=" + thousandthsText(a.toleranceMillicents) + "\n";
            break;
        case Judging::partials:
            for (int p = 0; p < kSonavikPartials; ++p) {
                const std::string n = std::to_string(p + 1);
                out += "svar.deltone." + n + ".sinus=" + std::to_string(a.targetSine[p]) + "\n";
                out += "svar.deltone." + n + ".cosinus=" + std::to_string(a.targetCosine[p]) + "\n";
            }
            // The same key as for pitch, here in whole dB. They cannot meet, as one judging is
            // written per file.
            out += "svar.tolerance=" + std::to_string(a.toleranceDb) + "\n";
            break;
    }
    // Must come last: the reader takes the state's magic line as the end of the fields above.
    if (task.program == TaskProgram::harmoval)
        out += writeHarmovalState(task.harmoval);
    else
        out += writeSonavikFile(task.sonavik);
    return out;
}

std::variant<Task, TaskFileError> readTaskFile(std::string_view bytes) {
    // Tested before any parsing; a file of exactly the limit passes.
    if (bytes.size() > kTaskFileMaxBytes)
        return TaskFileError{
            0, TaskFileProblem::tooLarge, {}, std::to_string(kTaskFileMaxBytes / 1024)};
    Reader reader(bytes, 1);
    auto first = reader.next();
    if (auto* error = std::get_if<TaskFileError>(&first))
        return *error;
    if (std::holds_alternative<std::monostate>(first))
        return TaskFileError{1, TaskFileProblem::empty, {}, {}};
    std::string_view line = std::get<std::string_view>(first);
    // Stripped here too, as taskProgramOf shortens just its own copy of the view. With the three
    // bytes left in, versionError would cut "ve 1" instead of "1" out of a Harmoval line.
    if (line.starts_with("\xEF\xBB\xBF"))
        line.remove_prefix(3);
    const std::optional<TaskProgram> program = taskProgramOf(line);
    if (!program)
        return TaskFileError{1, TaskFileProblem::notATask, {}, {}};
    if (auto error = versionError(line, magicOf(*program), 1))
        return *error;

    Task task;
    task.program = *program;
    const bool harmoval = *program == TaskProgram::harmoval;
    const std::string_view stateMagic = harmoval ? kTuningMagic : kInstrumentMagic;
    auto read = readBlock(reader, std::string(stateMagic) + " ");
    if (auto* error = std::get_if<TaskFileError>(&read))
        return *error;
    Block& block = std::get<Block>(read);
    // Taken now, while the reader stands at the state's magic line; reading the state moves it on.
    const int stateLine = reader.line();
    Fields f(block);
    if (auto title = f.text("titel", kTaskTitleMaxChars))
        task.title = *title;
    if (auto question = f.text("spoergsmaal", kTaskQuestionMaxChars))
        task.question = *question;
    if (auto locked = f.names("laast", lockableControls(*program)))
        task.locked = *locked;
    if (auto hidden = f.names("skjult", hideableControls(*program)))
        task.hidden = *hidden;
    // Harmoval has no partials and Sonavik no pitch slider to judge.
    const std::string_view judgings[] = {kJudgingNames[0], kJudgingNames[1],
                                         kJudgingNames[harmoval ? 2 : 3]};
    TaskAnswer& a = task.answer;
    // Indexes 0 and 1 equal the enum's values, but 2 depends on the program: "deltoner" is index 2
    // in a Sonavik task and becomes Judging::partials, whose value is 3.
    if (auto judging = f.oneOf("svar", judgings, TaskFileProblem::unknownJudging))
        a.judging = *judging == 2 ? (harmoval ? Judging::pitch : Judging::partials)
                                  : static_cast<Judging>(*judging);
    // After a failure the judging may still be the default, and choosing fields by it would be
    // misleading.
    if (!f.failed()) {
        switch (a.judging) {
            case Judging::written:
                break;
            case Judging::choice:
                if (auto count = f.integer("svar.antal", kTaskMinChoices, kTaskMaxChoices)) {
                    for (int i = 1; i <= *count; ++i) {
                        if (auto choice =
                                f.text("svar.valg." + std::to_string(i), kTaskChoiceMaxChars))
                            a.choices.push_back(*choice);
                    }
                    // Bounded by the count just read: with svar.antal=3, 1 to 3 are accepted.
                    if (auto right = f.integer("svar.rigtigt", 1, *count))
                        a.rightChoice = *right;
                }
                break;
            case Judging::pitch:
                // Numbered like the tone keys of the state, so 2 is the first movable pitch class.
                if (auto k = f.integer("svar.tone", 2, 12))
                    a.pitchClass = *k;
                if (auto cents = f.thousandths("svar.cent", 0, kOctaveMillicents))
                    a.targetMillicents = *cents;
                // The lower limit is 0.001 cent, so a tolerance of zero is refused.
                if (auto tolerance = f.thousandths("svar.tolerance", 1, kMaxToleranceMillicents))
                    a.toleranceMillicents = *tolerance;
                break;
            case Judging::partials:
                for (int p = 0; p < kSonavikPartials; ++p) {
                    const std::string n = "svar.deltone." + std::to_string(p + 1);
                    if (auto s = f.integer(n + ".sinus", -100, 100))
                        a.targetSine[p] = *s;
                    if (auto c = f.integer(n + ".cosinus", -100, 100))
                        a.targetCosine[p] = *c;
                }
                if (auto tolerance = f.integer("svar.tolerance", 1, 6))
                    a.toleranceDb = *tolerance;
                break;
        }
    }
    // Comes before the check for a state, so a file with a bad field and no state is reported for
    // the field.
    if (!f.noneLeft())
        return f.error();
    // Must precede the next check, which dereferences stopLine.
    if (!block.stopLine)
        return TaskFileError{0, TaskFileProblem::noState, {}, {}};
    // For Sonavik the result is ignored here, because readSonavikFile is given that same line
    // again and judges it itself.
    if (auto error = versionError(*block.stopLine, stateMagic, stateLine); error && harmoval)
        return *error;

    if (harmoval) {
        if (auto error = readHarmovalState(reader, task.harmoval))
            return *error;
        return task;
    }
    // The instrument file as Sonavik saves it, its lines counted on from the task's.
    const auto instrument = readSonavikFile(reader.fromLastLine());
    if (const auto* error = std::get_if<SonavikFileError>(&instrument))
        return TaskFileError{error->line == 0 ? 0 : error->line + stateLine - 1,
                             TaskFileProblem::badInstrument,
                             {},
                             error->message};
    task.sonavik = std::get<SonavikInstrument>(instrument);
    return task;
}

}  // namespace formats
