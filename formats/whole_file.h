#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// Files written and read whole, as the programs keep what a pupil makes: a save either leaves the
// new file in place, flushed to the disk, or the old file as it was and nothing else beside it.
// Paths are the system's bytes (on Linux, what open() takes). No Qt: the windows put the reasons
// into words.
namespace formats {

// Why a file could not be written or read, as far as the pupil can act on it.
enum class FileProblem {
    kFull,            // no room on the disk (or the quota is used up)
    kReadOnly,        // the file system is mounted read-only
    kNoRights,        // no permission to write there (or to read the file)
    kFolderInTheWay,  // a folder has the file's name
    kNoFolder,        // the folder to write into does not exist
    kNotRegular,      // the name is a device, a pipe or a socket, not a file
    kMissing,         // (reading) no file of that name
    kTooLarge,        // (reading) larger than the reader takes
    kOther,           // any other failure of the system (error holds errno)
};

struct FileFailure {
    FileProblem problem = FileProblem::kOther;
    int error = 0;     // the errno behind it, 0 where the check was ours
    std::string path;  // the file it concerns (for a pair, the one that failed)
};

// One file of a save: where and what.
struct FileBytes {
    std::string path;
    std::string_view bytes;
};

// Writes bytes to path through a file of its own in the same folder (never visible under a name
// where the system supports it), with every write, the file's size, fsync of the file and of the
// folder checked before and after it takes the old file's place. A symbolic link is followed and
// the file it names replaced; the old file's permission bits are kept. On any failure the old
// file is untouched and nothing is left beside it.
std::optional<FileFailure> writeFileWhole(const std::string& path, std::string_view bytes);

// Writes several files all or nothing: every target is checked and every new file written and
// flushed before any takes its place; if one cannot take its place, those already replaced get
// their old bytes back (or are removed, where there was no file). Failure names the file at fault.
std::optional<FileFailure> writeFilesWhole(std::span<const FileBytes> files);

// The whole of a regular file of at most maxBytes. Anything that is not a regular file (a pipe,
// a device) is refused before it is opened, and the file is opened without blocking, so neither
// can stall the caller.
std::variant<std::string, FileFailure> readRegularFile(const std::string& path,
                                                       std::size_t maxBytes);

// What a file on disk is at one moment (to see whether another program changed it since).
struct FileStamp {
    long long device = 0;
    long long inode = 0;
    long long size = 0;
    long long modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
// The stamp of the file at path, or nothing when there is none.
std::optional<FileStamp> fileStamp(const std::string& path);

// For tests: makes the next writes fail at one step with errno error, for files whose path ends
// with pathSuffix (every file when empty), until cleared with std::nullopt.
struct InjectedWriteFault {
    enum class Step { kOpen, kWrite, kSync, kReplace };
    Step step = Step::kWrite;
    int error = 0;
    std::string pathSuffix;
};
void injectWriteFault(std::optional<InjectedWriteFault> fault);

}  // namespace formats
