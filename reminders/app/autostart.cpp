/*
 * Turns a login autostart entry on and off by writing or removing a desktop entry file in a folder
 * given at construction. isOn reads that file, setOn writes it through QSaveFile, and desktopEntry
 * uses execArgument to quote and escape the program path so it survives both Exec quoting and the
 * key's string escapes.
 */
#include "autostart.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace scadella {

namespace {

const QString kFileName = QStringLiteral("scadella.desktop");

// Characters that make an Exec argument need quotes, as desktop entries define them.
bool needsQuotes(const QString& arg) {
    // Any one of these characters forces quotes.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    for (QChar c : arg) {
        if (reserved.contains(c))
            return true;
    }
    // An empty path also needs quotes, so it is written as a pair of quotes rather than nothing.
    return arg.isEmpty();
}

} // namespace

AutostartEntry::AutostartEntry(QString folder, QString programPath)
    : m_folder(std::move(folder)), m_program(std::move(programPath)) {}

QString AutostartEntry::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart");
}

QString AutostartEntry::filePath() const {
    return QDir(m_folder).filePath(kFileName);
}

// A missing or unreadable file counts as off; an existing file is on unless a trimmed line equals
// Hidden=true in any case.
bool AutostartEntry::isOn() const {
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.compare(QLatin1String("Hidden=true"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return true;
}

kit::Status AutostartEntry::setOn(bool on) {
    const QString path = QDir::toNativeSeparators(filePath());
    if (!on) {
        // Removing a file that is not there is success.
        if (QFile::exists(filePath()) && !QFile::remove(filePath()))
            return kit::Error{kit::Error::Code::Io,
                              QStringLiteral("Impossibile eliminare il file \"%1\".").arg(path)};
        return {};
    }
    if (!QDir().mkpath(m_folder))
        return kit::Error{kit::Error::Code::Io,
                          QStringLiteral("Impossibile creare la cartella \"%1\".")
                              .arg(QDir::toNativeSeparators(m_folder))};
    // QSaveFile replaces the target only on commit, so a failed write leaves any earlier entry in
    // place.
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(desktopEntry(m_program).toUtf8()) < 0 ||
        !file.commit())
        return kit::Error{kit::Error::Code::Io,
                          QStringLiteral("Impossibile scrivere il file \"%1\".").arg(path)};
    return {};
}

QString AutostartEntry::desktopEntry(const QString& programPath) {
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Scadella\n"
                          "Comment=Mostra le scadenze all'accesso\n"
                          "Exec=%1\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(execArgument(programPath));
}

QString AutostartEntry::execArgument(const QString& path) {
    QString arg;
    // Example: the path a\b needs quotes and becomes "a\\b" with two backslashes, then the
    // doubling below makes four.
    if (needsQuotes(path)) {
        // Inside quotes a backslash goes before ", `, $ and \ ...
        QString quoted;
        for (QChar c : path) {
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                quoted += u'\\';
            quoted += c;
        }
        arg = u'"' + quoted + u'"';
    } else {
        arg = path;
    }
    // ... and the key's own string escapes double every backslash; a field code sign is doubled.
    arg.replace(u'\\', QStringLiteral("\\\\"));
    // Newlines and carriage returns become the \n and \r escapes, so the Exec value stays on one
    // line.
    arg.replace(u'\n', QStringLiteral("\\n"));
    arg.replace(u'\r', QStringLiteral("\\r"));
    // Doubling % keeps a path's own % from being read as a field code such as %f.
    arg.replace(u'%', QStringLiteral("%%"));
    return arg;
}

} // namespace scadella
