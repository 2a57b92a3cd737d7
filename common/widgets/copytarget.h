#pragma once

// The file that a copy of rows goes into, the same for every program: chosen in the program's
// dialog, opened with the program's own open or create function, and let in only with its user
// password. Whatever refuses the target, nothing has been written to it.

#include "widgets/filecommands.h"
#include "widgets/framehost.h"

#include "core/result.h"
#include "db/database.h"
#include "ui/windowservice.h"

#include <QString>

#include <concepts>
#include <functional>
#include <memory>
#include <optional>

namespace kit::widgets {

// Opens or creates a file of the program at path, with the program's engine key.
template <class File>
using OpenTarget = std::function<Result<std::unique_ptr<File>>(const QString&)>;

// A file of a program, as a copy's target: its database, and the cursor on its TabellaLogin,
// null in a file older than that table (which has no password).
template <class File>
concept PasswordFile = requires(File& f) {
    { *f.db } -> std::convertible_to<db::Database&>;
    { f.login.get() } -> std::convertible_to<db::Table*>;
};

enum class CopyInto { ExistingFile, NewFile };

// The name of the file to copy into, chosen in the program's dialog (the open dialog for an
// existing file, the save dialog for a new one) in the folder lastDialogPath. It becomes
// lastDialogPath; a new file's name typed without a suffix gets suffix. A cancelled dialog, an
// empty name or the open file itself end the copy without a word.
std::optional<QString> chooseCopyTarget(ui::WindowService& ws, FileState& state,
                                        ui::FileDialogOptions dialog, CopyInto into,
                                        const QString& suffix = QStringLiteral("mdb"));

namespace detail {
// The refusal of a file that cannot be used: refusedMessage and the cause on the next line.
void refuseTarget(ui::WindowService& ws, const QString& refusedMessage, const Error& cause);
// True, with the message, when a file or a link already has the name of a new target.
bool refuseTakenName(ui::WindowService& ws, const QString& path);
// The refusal of a new file that could not be made.
void refuseNewTarget(ui::WindowService& ws, const QString& path, const Error& cause);
} // namespace detail

// Opens the file at path to copy into. A file that open refuses is refused with refusedMessage
// and the cause; a target with a user password must pass the frame's question, and a refusal
// there ends the copy without a word. Null when refused.
template <PasswordFile File>
std::unique_ptr<File> openCopyTarget(FrameHost& frame, const QString& path,
                                     const OpenTarget<File>& open, const QString& refusedMessage) {
    Result<std::unique_ptr<File>> opened = [&] {
        ui::BusyPointer busy(frame.windows());
        return open(path);
    }();
    if (!opened) {
        detail::refuseTarget(frame.windows(), refusedMessage, opened.error());
        return nullptr;
    }
    std::unique_ptr<File> target = std::move(opened).value();
    if (db::Table* login = target->login.get(); login && !frame.checkTargetPassword(*login))
        return nullptr;
    return target;
}

// Creates the file at path to copy into; never over a file that exists, or that appears while it
// is made ("Un database con il nome ... esiste gia."). Null when refused.
template <class File>
std::unique_ptr<File> createCopyTarget(ui::WindowService& ws, const QString& path,
                                       const OpenTarget<File>& create) {
    if (detail::refuseTakenName(ws, path))
        return nullptr;
    Result<std::unique_ptr<File>> created = [&] {
        ui::BusyPointer busy(ws);
        return create(path);
    }();
    if (!created) {
        detail::refuseNewTarget(ws, path, created.error());
        return nullptr;
    }
    return std::move(created).value();
}

} // namespace kit::widgets
