/*
 * Builds a list-of-names window on the record editor. The constructor makes the window modal, adds
 * the File and Record menus with a Delete item on Ctrl+X and its toolbar button, then adds List1.
 * A selection in the list stores the name in m_chosen and enables Delete. eliminaNome deletes
 * through the derived class, refills the list and puts the window back at rest. refillList reloads
 * and sorts the names with the list's signals blocked. Typing mode enables the boxes and disables
 * both the list and Delete.
 */
#include "widgets/namelistwindow.h"

#include "widgets/namedactions.h"

#include "db/database.h"
#include "ui/statuspanels.h"
#include "ui/windowservice.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>

namespace kit::widgets {

namespace {

const QString kDelete = QStringLiteral("mnuRecordElimina");

RecordEditor::Texts listTexts() {
    RecordEditor::Texts texts;
    texts.adding = QStringLiteral("Nuovo record");
    texts.closingQuestion.clear();
    return texts;
}

RecordEditor::Layout listLayout() {
    RecordEditor::Layout layout;
    layout.recordMenu = QStringLiteral("mnuRecord");
    layout.newItem = QStringLiteral("mnuRecordNuovo");
    layout.changeItem.clear();
    layout.saveItem = QStringLiteral("mnuRecordAggiorna");
    layout.cancelItem = QStringLiteral("mnuRecordAnnulla");
    // Delete works on the chosen name, not on the table's current row.
    layout.deleteItem.clear();
    layout.moves = false;
    layout.arrowsCycleBoxes = false;
    layout.panels = 3;
    layout.labels = {{1, QStringLiteral(" N° Record")}};
    layout.numberPanel = 0;
    layout.countPanel = 2;
    layout.modePanel = 3;
    return layout;
}

} // namespace

NameListWindow::NameListWindow(QWidget* owner, ui::WindowService& ws, const QString& name,
                               Options options)
    : RecordEditor(owner, ws, name, listTexts(), listLayout(), options) {
    setModal(true);
    addFileMenu();
    QMenu* record = addRecordMenu();
    // Delete is wired to eliminaNome, not to the editor's own delete, since listLayout leaves
    // deleteItem empty.
    QAction* eliminate = actions().addItem(record, kDelete, QStringLiteral("&Elimina"),
                                           QKeySequence(QStringLiteral("Ctrl+X")));
    connect(eliminate, &QAction::triggered, this, &NameListWindow::eliminaNome);
    addRecordButtons();
    addButton(QStringLiteral("taglia"), QStringLiteral("Elimina record"), eliminate);
    addExitButton();

    m_list = new QListWidget(content());
    m_list->setObjectName(QStringLiteral("List1"));
    connect(m_list, &QListWidget::itemSelectionChanged, this, &NameListWindow::choose);
}

NameListWindow::~NameListWindow() = default;

void NameListWindow::choose() {
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    // An empty selection keeps the last chosen name rather than clearing it.
    if (selected.isEmpty())
        return;
    m_chosen = selected.first()->text();
    actions().setEnabled({kDelete}, true);
}

void NameListWindow::refillList() {
    {
        // With signals blocked, clear() and addItems do not run choose, so m_chosen and the Delete
        // item keep their state during the refill.
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        Result<QStringList> names = listNames();
        if (names) {
            QStringList sorted = std::move(names).value();
            sorted.sort(Qt::CaseInsensitive);
            m_list->addItems(sorted);
        } else {
            // If the names cannot be read, the list stays empty and the user sees the error, but
            // the count is still written.
            windows().message(names.error().message, ui::Icon::Exclamation);
        }
    }
    // Panel 2 is the countPanel set in listLayout.
    statusBar()->setText(2, QString::number(recordCount()));
}

void NameListWindow::setTypingControls(bool typing) {
    for (QLineEdit* box : boxes()) {
        box->setEnabled(typing);
        // Leaving typing mode empties the boxes, while entering it keeps their text.
        if (!typing)
            box->clear();
    }
    m_list->setEnabled(!typing);
    // Delete is turned off in both modes and comes back only when choose sees a selection.
    actions().setEnabled({kDelete}, false);
}

void NameListWindow::eliminaNome() {
    // With nothing chosen, or an edit still pending, Delete does nothing.
    if (m_chosen.isEmpty() || editPending())
        return;
    if (Status s = deleteName(m_chosen); !s)
        windows().message(s.error().message, ui::Icon::Exclamation);
    // The name is cleared even when deleteName refused it, so a second Delete needs a new choice
    // in the list.
    m_chosen.clear();
    refillList();
    restState();
}

} // namespace kit::widgets
