#include "form1.h"

#include "edita.h"
#include "ledgerframe.h"
#include "ledgerstate.h"

#include "calc/recordtablemodel.h"
#include "calc/selezionarecord.h"
#include "settings/settingsstore.h"
#include "ui/statuspanels.h"
#include "ui/windowservice.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTreeView>
#include <QVBoxLayout>

namespace spesario {

using kit::ui::twipsToPixels;

Form1::Form1(LedgerFrame& frame) : QWidget(nullptr), m_frame(frame) {
    setObjectName(QStringLiteral("Form1"));
    setMinimumWidth(twipsToPixels(3000, this));

    m_model = new RecordTableModel(this);
    m_list = kit::widgets::makeRecordList(this, QStringLiteral("ListView1"),
                                          QStringLiteral("Tabella record"));
    m_list->setModel(m_model);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twipsToPixels(20, this), 0, 0, 0);
    layout->addWidget(m_list);

    connect(m_list, &QTreeView::clicked, this, &Form1::onClick);
    connect(m_list, &QTreeView::doubleClicked, this, &Form1::onDoubleClick);
    m_list->installEventFilter(this);
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (QMenu* menu = m_frame.recordMenu())
            menu->popup(m_list->viewport()->mapToGlobal(pos));
    });
    kit::widgets::loadListLayout(m_list, m_frame.settings(), kColumns);
}

Form1::~Form1() = default;

void Form1::changeListFont(const QString& family, std::optional<bool> bold,
                           std::optional<int> size) {
    kit::widgets::changeListFont(m_list, family, bold, size);
}

void Form1::unload() {
    if (m_closed)
        return;
    m_closed = true;
    kit::widgets::saveListLayout(m_list, m_frame.settings(), kColumns);
    m_model->clear(); // its rows live in the records of the file about to close
}

// Closing the record table closes the file, the same way as the File menu's Close.
void Form1::closeEvent(QCloseEvent* event) {
    if (!m_closed && !m_frame.closeFile()) {
        event->ignore();
        return;
    }
    event->accept();
}

// Enter on a row does what a double click does, so the keyboard reaches the editor too.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_list->currentIndex().isValid()) {
            onDoubleClick(m_list->currentIndex());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::onClick(const QModelIndex& index) {
    const LedgerState& st = m_frame.state();
    if (!index.isValid() || st.editorAdding || st.editorModifying)
        return;
    SelezionaRecord(index.row());
}

void Form1::onDoubleClick(const QModelIndex& index) {
    const LedgerState& st = m_frame.state();
    if (m_model->rowCount() == 0 || !index.isValid() || st.editorAdding || st.editorModifying)
        return;
    SelezionaRecord(index.row());
    m_frame.openEditor();
}

void Form1::SelezionaRecord(int row) {
    LedgerState& st = m_frame.state();
    if (!st.ledger || st.editPending())
        return;
    const kit::Result<bool> found = findAndShowRecord(row);
    if (!found)
        m_frame.windows().message(found.error().message, kit::ui::Icon::Exclamation);
    else if (!*found)
        m_frame.windows().message(
            QStringLiteral("Il record selezionato è stato modificato o eliminato."),
            kit::ui::Icon::Information);
}

// False when the row's record is gone or changed; then the last record stays shown, as after
// a search that ran through the whole table. The hourglass is over before any message.
kit::Result<bool> Form1::findAndShowRecord(int row) {
    LedgerState& st = m_frame.state();
    kit::ui::BusyPointer busy(m_frame.windows());
    kit::db::Table& generale = *st.ledger->generale;
    if (st.calc.calcType >= 11 || !m_model->showsRecords() || row >= m_model->rowCount()) {
        if (generale.recordCount() > 0) {
            if (kit::Status s = generale.moveFirst(); !s)
                return s.error();
        }
        st.currentRecordNumber = generale.recordCount() > 0 ? 1 : 0;
        m_frame.showRecordNumber();
        if (Edita* e = m_frame.editor())
            e->showRow(false);
        return true;
    }

    const std::optional<std::int64_t> rowId =
        findRecordForRow(st.ledger->records, m_model->rowAt(row).slot);
    if (rowId) {
        if (kit::Status s = generale.moveToRowId(*rowId); !s)
            return s.error();
        st.currentRecordNumber = int(st.ledger->records.position(*rowId));
    } else {
        if (kit::Status s = generale.moveLast(); !s)
            return s.error();
        st.currentRecordNumber = int(generale.recordCount());
    }
    m_frame.showRecordNumber();
    if (Edita* e = m_frame.editor())
        e->showRow(false);
    return rowId.has_value();
}

} // namespace spesario
