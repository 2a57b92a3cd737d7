/*
 * Shows every calendar-day entry in a non-modal list and reports the row the user picks. The model
 * gets its rows from calendarEntries in refill and fetches each entry's text by row id through a
 * callback, from the reminders database held in ReminderState. A click or Enter on a row emits
 * entryChosen with that row's entry, and a left click on the OK label closes the dialog.
 */
#include "dialelenco.h"

#include "reminderstate.h"

#include "records/entries.h"

#include "ui/rowcolours.h"
#include "ui/statuspanels.h"
#include "ui/windowservice.h"

#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTreeView>
#include <QVBoxLayout>

namespace scadella {

using kit::ui::twipsToPixels;

DialElenco::DialElenco(const ReminderState& state, kit::ui::WindowService& ws, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_state(state), m_ws(ws) {
    setObjectName(QStringLiteral("DialElenco"));
    setWindowTitle(QStringLiteral("Elenco appunti"));
    setModal(false);

    // Entry text is looked up per record id when the model asks for it; with no reminders open, or
    // when the read fails, the text is empty.
    m_entries = new EntryListModel(
        [this](std::int64_t rowId) {
            if (!m_state.reminders)
                return QString();
            return entryText(*m_state.reminders->db, rowId).valueOr(QString());
        },
        this);
    m_list = new QTreeView(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setModel(m_entries);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->header()->setSectionsMovable(false);
    m_list->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_list->setColumnWidth(0, twipsToPixels(2200, this));
    kit::ui::applyRowColours(m_list);
    const auto choose = [this](const QModelIndex& index) {
        // A row the model has no entry for gives null and emits nothing.
        if (const ListedEntry* e = m_entries->entry(index.row()))
            emit entryChosen(*e);
    };
    connect(m_list, &QTreeView::clicked, this, choose);
    // Enter on a row chooses it as a click does.
    connect(m_list, &QTreeView::activated, this, choose);

    m_ok = new QLabel(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_ok->setAlignment(Qt::AlignCenter);
    m_ok->setCursor(Qt::PointingHandCursor);
    m_ok->setFixedSize(twipsToPixels(1200, this), twipsToPixels(360, this));
    m_ok->setAccessibleName(QStringLiteral("OK"));
    // The OK label is a plain QLabel, so its clicks are caught by eventFilter.
    m_ok->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_ok, 0, Qt::AlignHCenter);
    resize(twipsToPixels(7200, this), twipsToPixels(5400, this));
}

// With no reminders or no calendar set, the list is emptied without reading. The busy pointer
// lasts only for the read, and a failed read is reported and leaves the list empty.
void DialElenco::refill() {
    if (!m_state.reminders || !m_state.reminders->calendarSet) {
        m_entries->setEntries({});
        return;
    }
    kit::Result<std::vector<ListedEntry>> read = [&] {
        kit::ui::BusyPointer busy(m_ws);
        return calendarEntries(*m_state.reminders->db);
    }();
    if (!read)
        m_ws.message(read.error().message, kit::ui::Icon::Exclamation);
    m_entries->setEntries(read ? std::move(read).value() : std::vector<ListedEntry>());
}

bool DialElenco::eventFilter(QObject* watched, QEvent* event) {
    // Only a release of the left button on OK closes the dialog, and the event is consumed.
    if (watched == m_ok && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace scadella
