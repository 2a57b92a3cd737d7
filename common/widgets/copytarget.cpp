/*
 * Chooses the file that a copy goes into and provides the refusal messages that the header's open
 * and create templates use. The chosen path is remembered in FileState for the next dialog.
 */
#include "widgets/copytarget.h"

#include "db/copying.h"

namespace kit::widgets {

std::optional<QString> chooseCopyTarget(ui::WindowService& ws, FileState& state,
                                        ui::FileDialogOptions dialog, CopyInto into,
                                        const QString& suffix) {
    // The dialog always starts at the last path chosen; any initialPath the caller set is
    // replaced.
    dialog.initialPath = state.lastDialogPath;
    const bool save = into == CopyInto::NewFile;
    const std::optional<QString> chosen = save ? ws.saveFileName(dialog) : ws.openFileName(dialog);
    // A cancelled dialog, an empty name or the open database itself all give nullopt with no
    // message. That way rows are never copied into the file they come from.
    if (!chosen || chosen->isEmpty() || db::sameFile(*chosen, state.currentDatabasePath))
        return std::nullopt;
    // Only a name from the save dialog passes through withSuffix; a name from the open dialog is
    // used as chosen.
    const QString path = save ? FileCommands::withSuffix(*chosen, suffix) : *chosen;
    // The path remembered is the one with the suffix, so the next dialog starts from the actual
    // file.
    state.lastDialogPath = path;
    return path;
}

namespace detail {

void refuseTarget(ui::WindowService& ws, const QString& refusedMessage, const Error& cause) {
    ws.message(refusedMessage + QLatin1Char('\n') + cause.message, ui::Icon::Exclamation);
}

bool refuseTakenName(ui::WindowService& ws, const QString& path) {
    if (!FileCommands::nameTaken(path))
        return false;
    ws.message(FileCommands::existsMessage(path), ui::Icon::Exclamation);
    return true;
}

void refuseNewTarget(ui::WindowService& ws, const QString& path, const Error& cause) {
    // An Exists error, meaning the file appeared while it was being made, gets the same message
    // that refuseTakenName gives for a name already taken.
    ws.message(cause.code == Error::Code::Exists
                   ? FileCommands::existsMessage(path)
                   : QStringLiteral("Impossibile creare il database '") + path +
                         QStringLiteral("'.\n") + cause.message,
               ui::Icon::Exclamation);
}

} // namespace detail

} // namespace kit::widgets
