/*
 * Runs a copy's work under the hourglass and the wait window, then closes the target and reports
 * the result in a single message. If either the work or the close failed, a target made for this
 * copy is removed.
 */
#include "widgets/copyrunner.h"

#include "db/database.h"
#include "db/tablehelpers.h"
#include "ui/attesa.h"
#include "ui/windowservice.h"

namespace kit::widgets {

bool runCopy(ui::WindowService& ws, QWidget* waitParent, db::Database& target, const CopyRun& run,
             const CopyWork& work) {
    // When the lambda ends, the hourglass and the wait window go away before any message box
    // appears.
    const Result<int> copied = [&] {
        ui::BusyPointer busy(ws);
        ui::Attesa wait(waitParent);
        wait.setText(ui::Attesa::kCopia);
        wait.showInFront(ui::Attesa::Drawing::WhenSlow);
        return work([&wait](int percent) { wait.setProgress(percent); });
    }();
    // The target is closed even when the work failed. A failed close counts as a failed copy.
    const Status closed = target.close();
    if (!copied || !closed) {
        if (run.newTarget)
            db::removeCreatedFile(run.path);
        ws.message(QStringLiteral("Impossibile copiare i record nel database:\n") + run.path +
                       QStringLiteral("\nIl database non è stato modificato.\n") +
                       (copied ? closed.error().message : copied.error().message),
                   ui::Icon::Exclamation);
        return false;
    }
    ws.message(run.doneMessage + QLatin1Char('\n') + run.path +
                   QStringLiteral("\nRecord copiati: %1").arg(*copied),
               ui::Icon::Information);
    return true;
}

} // namespace kit::widgets
