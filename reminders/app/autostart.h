#pragma once

#include "core/result.h"

#include <QString>

namespace scadella {

// The XDG autostart entry that starts the program when the user logs on, so that the deadlines
// that have come due show then. The entry is the file itself: present and not hidden means on.
class AutostartEntry {
public:
    // folder: the autostart folder ($XDG_CONFIG_HOME/autostart); programPath: what to start.
    AutostartEntry(QString folder, QString programPath);

    static QString defaultFolder();
    QString filePath() const;

    bool isOn() const;
    // Writes the entry (replacing an older one of ours) or removes it.
    kit::Status setOn(bool on);

    // The entry's text for a program at this path.
    static QString desktopEntry(const QString& programPath);
    // A path as one argument of an Exec key: quoted when it needs it, escaped for the key.
    static QString execArgument(const QString& path);

private:
    QString m_folder;
    QString m_program;
};

} // namespace scadella
