/*
 * Builds the Error values for creating and opening database files, each pairing an Error::Code
 * that callers can branch on with an Italian sentence naming the file. Several distinct messages
 * share NotADatabase or Io, so the code gives the kind of failure and the text gives the detail.
 * systemError turns an errno into one of these. It keeps its own words for missing files and
 * denied access and falls back to the C library's strerror text.
 */
#include "db/fileerrors.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace kit::db::detail {

namespace {

// Capitalizes only the first character, so "gestione" becomes "Gestione"; an empty name is
// returned unchanged.
QString programTitle(const QString& program) {
    return program.isEmpty() ? program : program.left(1).toUpper() + program.mid(1);
}

} // namespace

Error notADatabase(const QString& path) {
    return {Error::Code::NotADatabase,
            QStringLiteral("Il file \"%1\" non è un database.").arg(path)};
}

Error damaged(const QString& path) {
    return {
        Error::Code::NotADatabase,
        QStringLiteral("Il file \"%1\" è danneggiato: usare una copia di sicurezza.").arg(path)};
}

Error otherProgram(const QString& path, const QString& program) {
    return {
        Error::Code::NotADatabase,
        QStringLiteral("Il file \"%1\" non è un database di %2.").arg(path, programTitle(program))};
}

Error newerVersion(const QString& path) {
    return {
        Error::Code::NotADatabase,
        QStringLiteral("Il file \"%1\" è di una versione più recente del programma.").arg(path)};
}

Error wrongKey(const QString& path) {
    return {Error::Code::WrongKey,
            QStringLiteral("La chiave del database \"%1\" non è corretta.").arg(path)};
}

Error locked(const QString& path) {
    return {Error::Code::Locked,
            QStringLiteral("Il database \"%1\" è già aperto da un altro programma.").arg(path)};
}

Error notWritable(const QString& path) {
    return {Error::Code::Io, QStringLiteral("Il file \"%1\" non può essere modificato.").arg(path)};
}

Error folderNotWritable(const QString& path) {
    return {Error::Code::Io,
            QStringLiteral("Il file \"%1\" non può essere modificato: nella sua cartella non si "
                           "possono creare file.")
                .arg(path)};
}

Error hardLinked(const QString& path) {
    return {Error::Code::Io,
            QStringLiteral("Il file \"%1\" ha più di un nome (collegamento fisso) e non può essere "
                           "usato: aprirne una copia.")
                .arg(path)};
}

// Both placeholders are filled in a single arg call, so a "%2" that happens to be inside path is
// not replaced again; only the side file's bare name is shown.
Error strayFile(const QString& path, const QString& sideFile) {
    return {Error::Code::NotADatabase,
            QStringLiteral("Accanto al file \"%1\" c'è \"%2\", che non appartiene a questo "
                           "database. Nessuno dei due è stato modificato: spostare \"%2\" in "
                           "un'altra cartella e riaprire il file.")
                .arg(path, QFileInfo(sideFile).fileName())};
}

Error unreadable(const QString& path) {
    return {Error::Code::Io, QStringLiteral("Impossibile leggere \"%1\".").arg(path)};
}

Error systemError(const QString& path, int errnum) {
    // A missing file and a missing folder on the way to it (ENOTDIR) both read as "does not exist"
    // with Code::NotFound.
    if (errnum == ENOENT || errnum == ENOTDIR)
        return {Error::Code::NotFound, QStringLiteral("Il file \"%1\" non esiste.").arg(path)};
    if (errnum == EACCES || errnum == EPERM)
        return {Error::Code::Io, QStringLiteral("Accesso negato al file \"%1\".").arg(path)};
    // Any other errno keeps its strerror text, converted from the local 8-bit encoding.
    return {Error::Code::Io, QStringLiteral("Impossibile aprire il file \"%1\": %2.")
                                 .arg(path, QString::fromLocal8Bit(std::strerror(errnum)))};
}

} // namespace kit::db::detail
