// Saves that cannot lose the old file: every failure a disk can give (injected, and on a real full
// or read-only file system where the test may mount one), pairs written all or nothing, saves
// killed at random moments, and reads that refuse what is not a regular file without blocking.
#include "formats/whole_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using formats::FileProblem;
using formats::InjectedWriteFault;

namespace {

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class WholeFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/whole-file-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        formats::injectWriteFault(std::nullopt);
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

const std::string kOld = "Sonavik-instrument 1\nlydstyrke=100\n";
const std::string kNew(1906, 'n');

// Each step of a save failing with each kind of error: the old file stays as it was, nothing is
// left beside it, and the reason is the one the pupil can act on.
TEST_F(WholeFileTest, AFailureAtAnyStepKeepsTheOldFileAndLeavesNothing) {
    const struct {
        InjectedWriteFault::Step step;
        int error;
        FileProblem problem;
    } cases[] = {
        {InjectedWriteFault::Step::kWrite, ENOSPC, FileProblem::kFull},
        {InjectedWriteFault::Step::kWrite, EDQUOT, FileProblem::kFull},
        {InjectedWriteFault::Step::kSync, ENOSPC, FileProblem::kFull},
        {InjectedWriteFault::Step::kSync, EIO, FileProblem::kOther},
        {InjectedWriteFault::Step::kOpen, EROFS, FileProblem::kReadOnly},
        {InjectedWriteFault::Step::kOpen, EACCES, FileProblem::kNoRights},
        {InjectedWriteFault::Step::kReplace, EPERM, FileProblem::kNoRights},
        {InjectedWriteFault::Step::kReplace, EIO, FileProblem::kOther},
    };
    for (const bool oldFileExists : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(int(c.step)) + " errno " + std::to_string(c.error));
            const fs::path file = dir_ / "klang.sonavik";
            fs::remove(file);
            if (oldFileExists)
                put(file, kOld);
            formats::injectWriteFault(InjectedWriteFault{c.step, c.error, ""});
            const auto failure = formats::writeFileWhole(file.string(), kNew);
            ASSERT_TRUE(failure.has_value());
            EXPECT_EQ(failure->problem, c.problem);
            EXPECT_EQ(failure->path, file.string());
            if (oldFileExists) {
                EXPECT_EQ(contents(file), kOld);
                EXPECT_EQ(namesIn(dir_), std::set<std::string>{"klang.sonavik"});
            } else {
                EXPECT_TRUE(namesIn(dir_).empty());
            }
        }
    }
    formats::injectWriteFault(std::nullopt);
    EXPECT_FALSE(formats::writeFileWhole((dir_ / "klang.sonavik").string(), kNew));
    EXPECT_EQ(contents(dir_ / "klang.sonavik"), kNew);
    EXPECT_EQ(namesIn(dir_), std::set<std::string>{"klang.sonavik"});
}

TEST_F(WholeFileTest, WhatStandsInTheWayIsNamed) {
    fs::create_directory(dir_ / "mappe.sonavik");
    ASSERT_EQ(::mkfifo((dir_ / "rør.sonavik").c_str(), 0600), 0);
    const struct {
        fs::path path;
        FileProblem problem;
    } cases[] = {
        {dir_ / "mappe.sonavik", FileProblem::kFolderInTheWay},
        {dir_ / "rør.sonavik", FileProblem::kNotRegular},
        {dir_ / "ingen-mappe" / "klang.sonavik", FileProblem::kNoFolder},
    };
    for (const auto& c : cases) {
        const auto failure = formats::writeFileWhole(c.path.string(), kNew);
        ASSERT_TRUE(failure.has_value()) << c.path;
        EXPECT_EQ(failure->problem, c.problem) << c.path;
    }
    EXPECT_EQ(namesIn(dir_), (std::set<std::string>{"mappe.sonavik", "rør.sonavik"}));
}

// A save keeps the file's permission bits and replaces the file a link names, not the link.
TEST_F(WholeFileTest, PermissionsAndLinksAreKept) {
    const fs::path file = dir_ / "delt.scl";
    put(file, kOld);
    ::chmod(file.c_str(), 0640);
    fs::create_symlink("delt.scl", dir_ / "genvej.scl");
    ASSERT_FALSE(formats::writeFileWhole((dir_ / "genvej.scl").string(), kNew));
    EXPECT_EQ(contents(file), kNew);
    EXPECT_TRUE(fs::is_symlink(dir_ / "genvej.scl"));
    struct stat info = {};
    ::stat(file.c_str(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// A scale and its keyboard mapping: either both are the new ones or both the old.
TEST_F(WholeFileTest, APairIsWrittenAllOrNothing) {
    const fs::path scl = dir_ / "stemning.scl";
    const fs::path kbm = dir_ / "stemning.kbm";
    const std::string newScl = "ny skala\n";
    const std::string newKbm = "ny afbildning\n";
    const formats::FileBytes pair[] = {{scl.string(), newScl}, {kbm.string(), newKbm}};

    // A folder where the .kbm should go: the .scl is not touched.
    put(scl, kOld);
    fs::create_directory(kbm);
    auto failure = formats::writeFilesWhole(pair);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->problem, FileProblem::kFolderInTheWay);
    EXPECT_EQ(failure->path, kbm.string());
    EXPECT_EQ(contents(scl), kOld);
    fs::remove(kbm);

    // The .kbm cannot take its place after the .scl did: the .scl gets its old bytes back, or
    // goes again where there was none.
    for (const bool sclExisted : {true, false}) {
        fs::remove(scl);
        if (sclExisted)
            put(scl, kOld);
        put(kbm, "gammel afbildning\n");
        formats::injectWriteFault(
            InjectedWriteFault{InjectedWriteFault::Step::kReplace, EIO, ".kbm"});
        failure = formats::writeFilesWhole(pair);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->path, kbm.string());
        EXPECT_EQ(contents(kbm), "gammel afbildning\n");
        EXPECT_EQ(fs::exists(scl), sclExisted);
        if (sclExisted) {
            EXPECT_EQ(contents(scl), kOld);
        }
        EXPECT_EQ(namesIn(dir_).size(), sclExisted ? 2u : 1u);
    }
    formats::injectWriteFault(std::nullopt);
    ASSERT_FALSE(formats::writeFilesWhole(pair));
    EXPECT_EQ(contents(scl), newScl);
    EXPECT_EQ(contents(kbm), newKbm);
}

// A real small file system, filled up and then made read-only (where this test may mount one).
TEST_F(WholeFileTest, AFullAndAReadOnlyFileSystemKeepTheOldFile) {
    const fs::path mountPoint = dir_ / "lille";
    fs::create_directory(mountPoint);
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no right to mount a small file system here";
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{mountPoint};
    const fs::path file = mountPoint / "klang.sonavik";
    put(file, kOld);
    {
        std::ofstream filler(mountPoint / "fyld", std::ios::binary);
        const std::string block(1024, 'f');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    auto failure = formats::writeFileWhole(file.string(), kNew);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->problem, FileProblem::kFull);
    EXPECT_EQ(contents(file), kOld);
    EXPECT_EQ(namesIn(mountPoint), (std::set<std::string>{"fyld", "klang.sonavik"}));

    fs::remove(mountPoint / "fyld");
    ASSERT_EQ(::mount(nullptr, mountPoint.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    failure = formats::writeFileWhole(file.string(), kNew);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->problem, FileProblem::kReadOnly);
    EXPECT_EQ(contents(file), kOld);
}

// A process killed at a random moment of its saves leaves the old file or the new one, whole.
// The file under way has no name until it is whole; a kill in the moment between naming it and
// renaming it over the old one can leave that name, and the next save of the file removes it.
TEST_F(WholeFileTest, AKilledSaveLeavesAWholeFileAndNothingElse) {
    const fs::path file = dir_ / "klang.sonavik";
    const std::string first(200000, 'a');
    const std::string second(150000, 'b');
    put(file, first);
    std::mt19937 random(36);
    for (int round = 0; round < 30; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i)
                formats::writeFileWhole(file.string(), i % 2 == 0 ? second : first);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::string now = contents(file);
        ASSERT_TRUE(now == first || now == second) << "a torn file of " << now.size() << " bytes";
        ASSERT_LE(namesIn(dir_).size(), 2u);
        ASSERT_FALSE(formats::writeFileWhole(file.string(), now));
        ASSERT_EQ(namesIn(dir_), std::set<std::string>{"klang.sonavik"});
    }
}

TEST_F(WholeFileTest, ReadingRefusesWhatIsNotARegularFileWithoutBlocking) {
    put(dir_ / "skala.scl", "x\n");
    put(dir_ / "stor.scl", std::string(101, 'x'));
    fs::create_directory(dir_ / "mappe.scl");
    ASSERT_EQ(::mkfifo((dir_ / "rør.scl").c_str(), 0600), 0);
    const struct {
        const char* name;
        FileProblem problem;
    } cases[] = {
        {"rør.scl", FileProblem::kNotRegular},
        {"mappe.scl", FileProblem::kFolderInTheWay},
        {"findes-ikke.scl", FileProblem::kMissing},
        {"stor.scl", FileProblem::kTooLarge},
    };
    for (const auto& c : cases) {
        const auto read = formats::readRegularFile((dir_ / c.name).string(), 100);
        ASSERT_TRUE(std::holds_alternative<formats::FileFailure>(read)) << c.name;
        EXPECT_EQ(std::get<formats::FileFailure>(read).problem, c.problem) << c.name;
    }
    // /dev/zero would never end; it is refused before it is read.
    const auto device = formats::readRegularFile("/dev/zero", 100);
    ASSERT_TRUE(std::holds_alternative<formats::FileFailure>(device));
    EXPECT_EQ(std::get<formats::FileFailure>(device).problem, FileProblem::kNotRegular);
    const auto read = formats::readRegularFile((dir_ / "skala.scl").string(), 100);
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_EQ(std::get<std::string>(read), "x\n");
}

TEST_F(WholeFileTest, AStampSeesAnotherProgramsChange) {
    const fs::path file = dir_ / "klang.sonavik";
    put(file, kOld);
    const auto before = formats::fileStamp(file.string());
    ASSERT_TRUE(before.has_value());
    EXPECT_EQ(formats::fileStamp(file.string()), before);
    // Another program saves its own way (a new file renamed over the old one).
    put(dir_ / "andet", kOld);
    fs::rename(dir_ / "andet", file);
    EXPECT_NE(formats::fileStamp(file.string()), before);
    EXPECT_FALSE(formats::fileStamp((dir_ / "findes-ikke").string()).has_value());
}

}  // namespace
