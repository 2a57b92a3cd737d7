/*
 * Hosts a single record list in a parentless widget tied to a FrameHost, which supplies the
 * settings, the record menu and closing of the file. A subclass calls setModel, which applies the
 * saved layout once columns exist, and answers rowClicked and rowActivated. unload saves the
 * layout once and then calls unloaded.
 */
#include "widgets/recordlistwindow.h"

#include "widgets/framehost.h"

#include "ui/statuspanels.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTreeView>
#include <QVBoxLayout>

namespace kit::widgets {

RecordListWindow::RecordListWindow(FrameHost& frame, const QString& name, const QString& listName,
                                   const QString& accessibleName,
                                   std::span<const ListColumn> columns)
    : QWidget(nullptr), m_frame(frame), m_columns(columns) {
    setObjectName(name);
    setMinimumWidth(ui::twipsToPixels(3000, this));
    m_list = makeRecordList(this, listName, accessibleName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);

    connect(m_list, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            rowClicked(index.row());
    });
    connect(m_list, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            rowActivated(index.row());
    });
    // Lets eventFilter see the list's key presses before the list does.
    m_list->installEventFilter(this);
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // A frame with no record menu gives null and nothing pops up; the position arrives in
        // viewport coordinates and is mapped to global from there.
        if (QMenu* menu = m_frame.recordMenu())
            menu->popup(m_list->viewport()->mapToGlobal(pos));
    });
}

RecordListWindow::~RecordListWindow() = default;

void RecordListWindow::setModel(QAbstractItemModel* model) {
    m_list->setModel(model);
    loadListLayout(m_list, m_frame.settings(), m_columns);
}

void RecordListWindow::changeListFont(const QString& family, std::optional<bool> bold,
                                      std::optional<int> size) {
    widgets::changeListFont(m_list, family, bold, size);
}

void RecordListWindow::unload() {
    // m_closed also makes closeEvent accept at once after unloading, without asking the frame
    // again.
    if (m_closed)
        return;
    m_closed = true;
    saveListLayout(m_list, m_frame.settings(), m_columns);
    unloaded();
}

// Closing the record table closes the file, the same way as the File menu's Close.
void RecordListWindow::closeEvent(QCloseEvent* event) {
    // If closeFile returns false the close is ignored and the window stays open.
    if (!m_closed && !m_frame.closeFile()) {
        event->ignore();
        return;
    }
    event->accept();
}

bool RecordListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_list->currentIndex().isValid()) {
            rowActivated(m_list->currentIndex().row());
            // Returning true consumes the key so the tree view never acts on it; other keys and
            // other watched objects go on to the base filter.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kit::widgets
