#include "copytarget.h"

#include "ledgerframe.h"
#include "ledgerstate.h"

#include "ui/windowservice.h"

#include <QFileInfo>

namespace spesario {

bool sameFile(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

std::unique_ptr<Ledger> openCopyTarget(LedgerFrame& frame, const QString& path,
                                       const QString& refusedMessage) {
    kit::ui::WindowService& ws = frame.windows();
    kit::Result<std::unique_ptr<Ledger>> opened = [&] {
        kit::ui::BusyPointer busy(ws);
        return openLedger(path, frame.ledgerKey());
    }();
    if (!opened) {
        ws.message(refusedMessage + QStringLiteral("\n") + opened.error().message,
                   kit::ui::Icon::Exclamation);
        return nullptr;
    }
    std::unique_ptr<Ledger> target = std::move(opened).value();
    // A ledger older than the password table has no password.
    if (target->login && !frame.checkTargetPassword(*target->login))
        return nullptr;
    return target;
}

} // namespace spesario
