#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kit::test {

// The bytes of a file (empty when it cannot be read), and a file written with them.
QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);
// Every file in the folder of path with its bytes: what a refused open must leave as it was.
QMap<QString, QByteArray> folderBytes(const QString& path);

// Reads a database file that nothing holds through SQLite alone, read-only, with the real file
// system: what a crash or a fault left on the disk, whatever the layer would think of it.

// The rows of a query, each row its columns joined by '|', Null as "Null"; nullopt when the
// query cannot be prepared (a table the file lacks). A read error ends the list with
// "unreadable: ..."; a file that cannot be opened gives {"cannot open"}.
std::optional<QStringList> rawRows(const QString& path, const QString& sql);

// What PRAGMA integrity_check says of the file ("ok" when it is whole).
QString integrityOf(const QString& path);

// Runs SQL on the file as the sqlite3 tool would, to damage or change it behind the layer's
// back; whileOpen, when given, runs before the connection closes (to copy the side files it
// keeps). The error text, empty when it ran.
QString rawExec(const QString& path, const QString& sql,
                const std::function<void()>& whileOpen = {});

} // namespace kit::test
