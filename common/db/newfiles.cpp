/*
 * Creates new files so that a name appears only with complete content. writeNewFile refuses a path
 * that exists, has createTemporary make an empty exclusive file beside it, and lets the caller's
 * fill write that file. moveIntoPlace then gives it the final name without replacing anything. On
 * failure the temporary file is removed; on success the folder is synced so the new name lasts,
 * and copyToNewFile is one such fill.
 */
#include "db/newfiles.h"
#include "db/filecopy.h"
#include "db/fileerrors.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kit::db {

namespace detail {

void syncFolder(const QByteArray& folder) {
    // The folder itself is opened and fsynced so its new entry reaches disk; if it cannot be
    // opened, nothing is done.
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

int moveIntoPlace(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL or ENOSYS mean the filesystem or kernel lacks RENAME_NOREPLACE. link() then keeps the
    // same no-replace rule, failing with EEXIST if the name is taken, and the temporary name is
    // dropped afterwards.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    ::unlink(from.constData());
    return 0;
}

Result<QByteArray> createTemporary(const QByteArray& native, const QString& path) {
    const QFileInfo target(QFile::decodeName(native));
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Names look like ".conti.db.nuovo-00a3f21c": hidden, with eight random hex digits, and
        // kept in the target's own folder so the final rename stays on one filesystem.
        const QString name =
            QStringLiteral(".%1.nuovo-%2")
                .arg(target.fileName())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const QByteArray temp = QFile::encodeName(target.absolutePath() + QLatin1Char('/') + name);
        // O_EXCL makes creation fail rather than reuse a file already there; EEXIST then retries
        // with a fresh random name, up to 100 times.
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return temp;
        }
        if (errno == EEXIST)
            continue;
        if (errno == ENOENT || errno == ENOTDIR)
            return Error{Error::Code::NotFound,
                         QStringLiteral("La cartella di \"%1\" non esiste.").arg(path)};
        return systemError(path, errno);
    }
    return systemError(path, EEXIST);
}

Error alreadyExists(const QString& path) {
    return {Error::Code::Exists, QStringLiteral("Il file \"%1\" esiste già.").arg(path)};
}

Status writeNewFile(const QString& path,
                    const std::function<Status(const QByteArray& temp)>& fill) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QByteArray native = QFile::encodeName(absolute);
    struct stat info {};
    // lstat counts a symlink, even a dangling one, as an existing name. This check only gives an
    // early message; moveIntoPlace still refuses a name taken later.
    if (::lstat(native.constData(), &info) == 0)
        return alreadyExists(path);
    Result<QByteArray> temp = createTemporary(native, path);
    if (!temp)
        return temp.error();
    Status s = fill(*temp);
    if (s) {
        if (const int errnum = moveIntoPlace(*temp, native); errnum != 0)
            s = errnum == EEXIST ? alreadyExists(path) : systemError(path, errnum);
    }
    if (!s) {
        ::unlink(temp->constData());
        return s;
    }
    syncFolder(QFile::encodeName(QFileInfo(absolute).absolutePath()));
    return {};
}

} // namespace detail

namespace {

Status copyContents(const QString& from, const QByteArray& temp, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return detail::unreadable(from);
    QFile target(QFile::decodeName(temp));
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return detail::notWritable(to);
    QByteArray block;
    // read returns an empty block both at the end of the file and on error, hence the error check
    // after the loop.
    while (!(block = source.read(1 << 16)).isEmpty()) {
        if (target.write(block) != block.size())
            return detail::notWritable(to);
    }
    if (source.error() != QFileDevice::NoError)
        return detail::unreadable(from);
    // Data is flushed and synced here so the content is on disk before writeNewFile gives the file
    // its name.
    if (!target.flush() || ::fsync(target.handle()) != 0)
        return detail::notWritable(to);
    return {};
}

} // namespace

Status copyToNewFile(const QString& from, const QString& to) {
    return detail::writeNewFile(to, [&](const QByteArray& temp) -> Status {
        // Checked inside fill, after the temporary file exists, so a directory or missing source
        // reads as "does not exist" and the temporary file is removed.
        if (!QFileInfo(from).isFile())
            return detail::systemError(from, ENOENT);
        return copyContents(from, temp, to);
    });
}

} // namespace kit::db
