#pragma once

#include <sys/mount.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cerrno>

#include "formats/whole_file.h"

namespace gui::testing {

// A folder on a full disk for the window tests' saves: a small file system of its own (64 kB of
// tmpfs) filled to the last byte where the test may mount one (as root), else an ordinary folder
// where every write fails as on a full disk. Files put there first are the old files a failed
// save must leave as they were. Link the test with formats::formats.
class FullDisk {
  public:
    explicit FullDisk(const QString& parent) : folder_(parent + QStringLiteral("/fuld-disk")) {
        QDir().mkpath(folder_);
        mounted_ =
            ::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~FullDisk() {
        formats::injectWriteFault(std::nullopt);
        if (mounted_)
            ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
        QDir(folder_).removeRecursively();
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Whether the disk is a real full file system (else writes fail by injection).
    bool isReal() const { return mounted_; }
    QString path(const QString& name) const { return folder_ + QLatin1Char('/') + name; }
    // An old file, put there before the disk fills.
    void put(const QString& name, const QByteArray& bytes) {
        QFile file(path(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    QByteArray bytes(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList names() const {
        QStringList all = QDir(folder_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                  QDir::Hidden | QDir::System);
        all.removeAll(QStringLiteral("fyld"));
        return all;
    }
    // Fills the disk: from now on no byte more fits.
    void fill() {
        if (!mounted_) {
            formats::injectWriteFault(
                formats::InjectedWriteFault{formats::InjectedWriteFault::Step::kWrite, ENOSPC, {}});
            return;
        }
        QFile filler(path(QStringLiteral("fyld")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(512, 'f');
        while (filler.write(block) == block.size()) {
        }
        while (filler.write(block.first(1)) == 1) {
        }
    }

  private:
    QString folder_;
    bool mounted_ = false;
};

}  // namespace gui::testing
