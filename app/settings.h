#pragma once

#include <QString>
#include <QStringList>

// Where both programs keep what they remember between runs: one folder for the pair,
// ~/.config/harmoval-sonavik/, with a file per program (harmoval.conf, sonavik.conf), read through
// a default-constructed QSettings; and the user's data folder, ~/.local/share/harmoval-sonavik/
// <program>/, through QStandardPaths::AppDataLocation.
namespace app {

// The organisation's name, the pair's own folder under ~/.config and ~/.local/share.
inline constexpr char kSettingsOrganisation[] = "harmoval-sonavik";

// Names the application for QSettings and QStandardPaths: the organisation above and program
// ("harmoval"), which is the settings file's name. The desktop's name of the program (its menu
// entry, titles) is set apart from this. Needs an application object.
void nameSettings(const QString& program);

// Moves what earlier versions kept elsewhere into the settings file: each of earlierFiles
// (relative to the settings' root, ~/.config: "Unknown Organization/Radadiduda1.conf") that
// exists gives every key the settings file lacks, and is removed afterwards, its folder too when
// nothing else is left in it; so the move happens once, and a value set since is never overwritten.
// Returns the number of keys taken over.
int moveEarlierSettings(const QStringList& earlierFiles);

}  // namespace app
