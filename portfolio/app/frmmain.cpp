#include "frmmain.h"

#include "edita.h"
#include "portfolioframe.h"
#include "portfoliostate.h"

#include "portfolio/calc/operationtablemodel.h"
#include "portfolio/calc/selezionarecord.h"
#include "ui/statuspanels.h"
#include "ui/windowservice.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTreeView>
#include <QVBoxLayout>

namespace quotella {

using kit::ui::twipsToPixels;

frmMain::frmMain(PortfolioFrame& frame) : QWidget(nullptr), m_frame(frame) {
    setObjectName(QStringLiteral("frmMain"));
    setMinimumWidth(twipsToPixels(3000, this));
    m_model = new OperationTableModel(this);
    m_list = kit::widgets::makeRecordList(this, QStringLiteral("lvListView"),
                                          QStringLiteral("Tabella operazioni"));
    m_list->setModel(m_model);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, twipsToPixels(140, this), 0);
    layout->addWidget(m_list);

    connect(m_list, &QTreeView::clicked, this, &frmMain::onClick);
    connect(m_list, &QTreeView::doubleClicked, this, &frmMain::onDoubleClick);
    m_list->installEventFilter(this);
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (QMenu* menu = m_frame.recordMenu())
            menu->popup(m_list->viewport()->mapToGlobal(pos));
    });
    kit::widgets::loadListLayout(m_list, m_frame.settings(), kColumns);
}

frmMain::~frmMain() = default;

void frmMain::changeListFont(const QString& family, std::optional<bool> bold,
                             std::optional<int> size) {
    kit::widgets::changeListFont(m_list, family, bold, size);
}

void frmMain::unload() {
    if (m_closed)
        return;
    m_closed = true;
    kit::widgets::saveListLayout(m_list, m_frame.settings(), kColumns);
    m_model->clear();
}

// Closing the record table closes the file, the same way as the File menu's Close.
void frmMain::closeEvent(QCloseEvent* event) {
    if (!m_closed && !m_frame.closeFile()) {
        event->ignore();
        return;
    }
    event->accept();
}

// Enter on a row does what a double click does, so the keyboard reaches the editor too.
bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_list->currentIndex().isValid()) {
            onDoubleClick(m_list->currentIndex());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmMain::onClick(const QModelIndex& index) {
    if (index.isValid() && !m_frame.state().editPending())
        SelezionaRecord(index.row());
}

void frmMain::onDoubleClick(const QModelIndex& index) {
    if (m_model->rowCount() == 0 || !index.isValid() || m_frame.state().editPending())
        return;
    SelezionaRecord(index.row());
    m_frame.openEditor();
}

void frmMain::SelezionaRecord(int row) {
    PortfolioState& st = m_frame.state();
    if (!st.portfolio || st.editPending() || row < 0 || row >= m_model->rowCount())
        return;
    kit::ui::WindowService& ws = m_frame.windows();
    const std::optional<std::int64_t> rowId = [&] {
        kit::ui::BusyPointer busy(ws);
        return findOperationForRow(st.portfolio->operations, m_model->rowAt(row));
    }();
    if (!rowId) {
        ws.message(QStringLiteral("Il record selezionato è stato modificato o eliminato."),
                   kit::ui::Icon::Information);
        return;
    }
    if (!kit::ui::succeeded(ws, st.portfolio->acquisti->moveToRowId(*rowId)))
        return;
    st.currentRecordNumber = int(st.portfolio->operations.position(*rowId));
    m_frame.showRecordNumber();
    if (Edita* e = m_frame.editor())
        e->BoxText();
}

} // namespace quotella
