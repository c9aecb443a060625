#include "app/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace app {

void nameSettings(const QString& program) {
    QCoreApplication::setOrganizationName(QString::fromLatin1(kSettingsOrganisation));
    QCoreApplication::setApplicationName(program);
}

int moveEarlierSettings(const QStringList& earlierFiles) {
    QSettings settings;
    // ~/.config/harmoval-sonavik/harmoval.conf: the earlier files lie beside its folder, wherever
    // the settings' root has been put (XDG_CONFIG_HOME, or a test's own).
    const QDir root = QFileInfo(QFileInfo(settings.fileName()).absolutePath()).absolutePath();
    int taken = 0;
    for (const QString& earlier : earlierFiles) {
        const QString path = root.filePath(earlier);
        if (!QFileInfo(path).isFile())
            continue;
        {
            const QSettings old(path, QSettings::IniFormat);
            if (old.status() != QSettings::NoError)
                continue;  // unreadable: left where it is, and nothing guessed from it
            for (const QString& key : old.allKeys()) {
                if (settings.contains(key))
                    continue;
                settings.setValue(key, old.value(key));
                ++taken;
            }
        }
        settings.sync();
        // Removed only once its keys are safely in the new file.
        if (settings.status() != QSettings::NoError)
            continue;
        QFile::remove(path);
        const QString folder = QFileInfo(path).absolutePath();
        if (QDir(folder) != root)
            QDir(root).rmdir(folder);  // only when empty
    }
    return taken;
}

}  // namespace app
