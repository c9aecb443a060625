#pragma once

#include <QCoreApplication>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

namespace gui::testing {

// Keeps what a test run remembers (recent files, choices) out of the user's own settings: they go
// into `folder`, under an organisation of this run's own (`program`-test-<pid>).
inline void keepSettingsIn(const QTemporaryDir& folder, const QString& program) {
    QCoreApplication::setOrganizationName(program + QStringLiteral("-test-") +
                                          QString::number(QCoreApplication::applicationPid()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       folder.filePath(QStringLiteral("settings")));
}

}  // namespace gui::testing
