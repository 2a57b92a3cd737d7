#pragma once

#include "core/result.h"

#include <QString>

#include <functional>

class QWidget;

namespace kit::db {
class Database;
}
namespace kit::ui {
class WindowService;
}

namespace kit::widgets {

// One copy of rows into a target that is open and let in.
struct CopyRun {
    QString path;           // the target, as the messages name it
    QString doneMessage;    // "I record sono stati copiati nel database:"
    bool newTarget = false; // made for this copy: a copy that fails removes it
};

// Writes the rows into the target, all or none, reporting progress 0..100; the number copied.
using CopyWork = std::function<Result<int>(const std::function<void(int percent)>& progress)>;

// Runs work under the hourglass and the wait window (over waitParent) with "Attendere copia dei
// record in corso....", then closes the target. Success is told only once the target has
// committed and closed: doneMessage, the path and the number copied (information icon). A failure
// is told with its cause, and the target is left as it was, or removed when it is new. True when
// the rows are in the target.
bool runCopy(ui::WindowService& ws, QWidget* waitParent, db::Database& target, const CopyRun& run,
             const CopyWork& work);

} // namespace kit::widgets
