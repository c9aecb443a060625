#include "formats/whole_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace formats {
namespace {

std::optional<InjectedWriteFault>& injected() {
    static std::optional<InjectedWriteFault> fault;
    return fault;
}

// The errno a test asked for at this step of writing path, or 0.
int injectedError(InjectedWriteFault::Step step, const std::string& path) {
    const auto& fault = injected();
    if (!fault || fault->step != step || !path.ends_with(fault->pathSuffix))
        return 0;
    return fault->error;
}

FileProblem problemOf(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return FileProblem::kFull;
        case EROFS:
            return FileProblem::kReadOnly;
        case EACCES:
        case EPERM:
            return FileProblem::kNoRights;
        case EISDIR:
            return FileProblem::kFolderInTheWay;
        case ENOENT:
        case ENOTDIR:
            return FileProblem::kNoFolder;
        default:
            return FileProblem::kOther;
    }
}

FileFailure failure(int error, const std::string& path) {
    return {problemOf(error), error, path};
}

// A name for a file of our own beside name, unlikely to meet any other: ".name.PID.random~", the
// process that made it in the name so that a later save can tell a leftover from a save under way.
std::string temporaryName(const std::string& name) {
    static std::mt19937_64 random{std::random_device{}()};
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix;
    for (int i = 0; i < 8; ++i)
        suffix += kLetters[random() % (sizeof kLetters - 1)];
    return "." + name + "." + std::to_string(::getpid()) + "." + suffix + "~";
}

// Removes what a save of name killed between naming its file and renaming it left behind: files
// named as temporaryName names them, of processes that no longer run.
void removeLeftovers(int folder, const std::string& name) {
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return;
    DIR* entries = ::fdopendir(listed);
    if (entries == nullptr) {
        ::close(listed);
        return;
    }
    const std::string prefix = "." + name + ".";
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view found = entry->d_name;
        if (!found.starts_with(prefix) || !found.ends_with('~'))
            continue;
        const std::string_view tail = found.substr(prefix.size());
        const std::size_t dot = tail.find('.');
        if (dot == std::string_view::npos || dot == 0 || tail.size() != dot + 10)
            continue;
        pid_t owner = 0;
        const auto [end, error] = std::from_chars(tail.data(), tail.data() + dot, owner);
        if (error != std::errc() || end != tail.data() + dot || owner <= 0)
            continue;
        if (::kill(owner, 0) != 0 && errno == ESRCH)
            leftovers.emplace_back(found);
    }
    ::closedir(entries);
    for (const std::string& leftover : leftovers)
        ::unlinkat(folder, leftover.c_str(), 0);
}

// Where O_TMPFILE's nameless file can be given a name (linkat through /proc).
bool canNameAnonymousFiles() {
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

// One file of a save, written and flushed under no name or a temporary one, until it takes the
// target's place. Whatever is left of it on the way out (a descriptor, a temporary name) goes.
class StagedFile {
  public:
    StagedFile(std::string path, std::string_view bytes)
        : requested_(std::move(path)), bytes_(bytes) {}
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    ~StagedFile() {
        if (fd_ >= 0)
            ::close(fd_);
        if (!temporary_.empty())
            ::unlinkat(folder_, temporary_.c_str(), 0);
        if (folder_ >= 0)
            ::close(folder_);
    }

    const std::string& target() const { return target_; }
    bool existed() const { return existed_; }

    std::optional<FileFailure> write() {
        target_ = requested_;
        struct stat link = {};
        if (::lstat(target_.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            // Replace the file the link names, not the link.
            if (char* resolved = ::realpath(target_.c_str(), nullptr)) {
                target_ = resolved;
                std::free(resolved);
            }
        }
        const std::size_t slash = target_.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : target_.substr(0, slash + 1);
        name_ = slash == std::string::npos ? target_ : target_.substr(slash + 1);
        if (name_.empty())
            return FileFailure{FileProblem::kFolderInTheWay, EISDIR, requested_};

        struct stat old = {};
        if (::stat(target_.c_str(), &old) == 0) {
            if (S_ISDIR(old.st_mode))
                return FileFailure{FileProblem::kFolderInTheWay, EISDIR, requested_};
            // Writing into a pipe or a device would block or do harm; replacing it is not a save.
            if (!S_ISREG(old.st_mode))
                return FileFailure{FileProblem::kNotRegular, 0, requested_};
            existed_ = true;
            mode_ = old.st_mode & 07777;
        } else if (errno != ENOENT) {
            return failure(errno, requested_);
        }
        folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder_ < 0)
            return failure(errno, requested_);
        if (const int error = injectedError(InjectedWriteFault::Step::kOpen, requested_))
            return failure(error, requested_);
        removeLeftovers(folder_, name_);

        // A nameless file cannot be left behind by a kill before it takes the old one's place.
        if (canNameAnonymousFiles())
            fd_ = ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ < 0 && canNameAnonymousFiles() && errno != EOPNOTSUPP && errno != EISDIR &&
            errno != EINVAL)
            return failure(errno, requested_);
        if (fd_ < 0) {
            for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
                temporary_ = temporaryName(name_);
                fd_ = ::openat(folder_, temporary_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC,
                               0666);
                if (fd_ < 0 && errno != EEXIST) {
                    const int error = errno;
                    temporary_.clear();
                    return failure(error, requested_);
                }
            }
            if (fd_ < 0) {
                temporary_.clear();
                return failure(EEXIST, requested_);
            }
        }
        if (existed_)
            ::fchmod(fd_, mode_);

        std::string_view rest = bytes_;
        while (!rest.empty()) {
            if (const int error = injectedError(InjectedWriteFault::Step::kWrite, requested_))
                return failure(error, requested_);
            const ssize_t written = ::write(fd_, rest.data(), rest.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return failure(written < 0 ? errno : EIO, requested_);
            rest.remove_prefix(static_cast<std::size_t>(written));
        }
        if (const int error = injectedError(InjectedWriteFault::Step::kSync, requested_))
            return failure(error, requested_);
        if (::fsync(fd_) != 0)
            return failure(errno, requested_);
        struct stat written = {};
        if (::fstat(fd_, &written) != 0)
            return failure(errno, requested_);
        if (written.st_size != static_cast<off_t>(bytes_.size()))
            return failure(EIO, requested_);
        inode_ = written.st_ino;
        return std::nullopt;
    }

    // Puts the written file in the target's place.
    std::optional<FileFailure> replace() {
        if (const int error = injectedError(InjectedWriteFault::Step::kReplace, requested_))
            return failure(error, requested_);
        struct stat now = {};
        if (::fstatat(folder_, name_.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISDIR(now.st_mode))
            return FileFailure{FileProblem::kFolderInTheWay, EISDIR, requested_};
        if (temporary_.empty()) {
            const std::string self = "/proc/self/fd/" + std::to_string(fd_);
            // Where there was no file, the new one can take the name at once.
            if (!existed_ &&
                ::linkat(AT_FDCWD, self.c_str(), folder_, name_.c_str(), AT_SYMLINK_FOLLOW) == 0)
                return finish();
            for (int attempt = 0; attempt < 100; ++attempt) {
                temporary_ = temporaryName(name_);
                if (::linkat(AT_FDCWD, self.c_str(), folder_, temporary_.c_str(),
                             AT_SYMLINK_FOLLOW) == 0)
                    break;
                const int error = errno;
                temporary_.clear();
                if (error != EEXIST)
                    return failure(error, requested_);
            }
            if (temporary_.empty())
                return failure(EEXIST, requested_);
        }
        if (::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) != 0)
            return failure(errno, requested_);
        temporary_.clear();
        return finish();
    }

  private:
    std::optional<FileFailure> finish() {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR)
            return failure(errno, requested_);
        // The file's bytes are on the disk already; a folder that cannot be flushed (some file
        // systems do not support it) leaves only the name's durability to the system, and by now
        // the old file is gone, so this is not reported as a failure.
        ::fsync(folder_);
        struct stat now = {};
        if (::fstatat(folder_, name_.c_str(), &now, 0) != 0)
            return failure(errno, requested_);
        if (now.st_ino != inode_ || now.st_size != static_cast<off_t>(bytes_.size()))
            return failure(EIO, requested_);
        return std::nullopt;
    }

    std::string requested_;
    std::string_view bytes_;
    std::string target_;
    std::string name_;
    int folder_ = -1;
    int fd_ = -1;
    std::string temporary_;
    bool existed_ = false;
    mode_t mode_ = 0;
    ino_t inode_ = 0;
};

}  // namespace

std::optional<FileFailure> writeFileWhole(const std::string& path, std::string_view bytes) {
    const FileBytes file{path, bytes};
    return writeFilesWhole(std::span(&file, 1));
}

std::optional<FileFailure> writeFilesWhole(std::span<const FileBytes> files) {
    std::vector<std::unique_ptr<StagedFile>> staged;
    for (const FileBytes& file : files) {
        staged.push_back(std::make_unique<StagedFile>(file.path, file.bytes));
        if (auto problem = staged.back()->write())
            return problem;
    }
    // What each file held, to give it back if a later one cannot take its place.
    std::vector<std::optional<std::string>> before(staged.size());
    if (staged.size() > 1) {
        for (std::size_t i = 0; i < staged.size(); ++i) {
            if (!staged[i]->existed())
                continue;
            auto old = readRegularFile(staged[i]->target(), std::size_t{1} << 30);
            if (auto* problem = std::get_if<FileFailure>(&old)) {
                problem->path = files[i].path;
                return *problem;
            }
            before[i] = std::move(std::get<std::string>(old));
        }
    }
    for (std::size_t i = 0; i < staged.size(); ++i) {
        auto problem = staged[i]->replace();
        if (!problem)
            continue;
        for (std::size_t j = 0; j < i; ++j) {
            if (before[j])
                writeFileWhole(staged[j]->target(), *before[j]);
            else
                ::unlink(staged[j]->target().c_str());
        }
        return problem;
    }
    return std::nullopt;
}

std::variant<std::string, FileFailure> readRegularFile(const std::string& path,
                                                       std::size_t maxBytes) {
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return FileFailure{FileProblem::kMissing, error, path};
        return failure(error, path);
    }
    if (S_ISDIR(info.st_mode))
        return FileFailure{FileProblem::kFolderInTheWay, EISDIR, path};
    if (!S_ISREG(info.st_mode))
        return FileFailure{FileProblem::kNotRegular, 0, path};
    if (static_cast<unsigned long long>(info.st_size) > maxBytes)
        return FileFailure{FileProblem::kTooLarge, 0, path};
    // Without blocking: the name may have become a pipe since it was looked at.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failure(errno, path);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &info) != 0)
        return failure(errno, path);
    if (!S_ISREG(info.st_mode))
        return FileFailure{FileProblem::kNotRegular, 0, path};
    std::string bytes;
    // One byte past the limit, so a file that grew meanwhile is refused too.
    bytes.resize(std::min<std::size_t>(maxBytes, static_cast<std::size_t>(info.st_size)) + 1);
    std::size_t have = 0;
    while (true) {
        if (have == bytes.size()) {
            if (bytes.size() > maxBytes)
                return FileFailure{FileProblem::kTooLarge, 0, path};
            bytes.resize(std::min(maxBytes + 1, bytes.size() * 2));
        }
        const ssize_t got = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return failure(errno, path);
        if (got == 0)
            break;
        have += static_cast<std::size_t>(got);
    }
    if (have > maxBytes)
        return FileFailure{FileProblem::kTooLarge, 0, path};
    bytes.resize(have);
    return bytes;
}

std::optional<FileStamp> fileStamp(const std::string& path) {
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileStamp{
        static_cast<long long>(info.st_dev), static_cast<long long>(info.st_ino),
        static_cast<long long>(info.st_size),
        static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

void injectWriteFault(std::optional<InjectedWriteFault> fault) {
    injected() = std::move(fault);
}

}  // namespace formats
