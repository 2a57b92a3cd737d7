/*
 * Implements the shared record-editor dialog, whose window is a menu bar, a toolbar, a content
 * widget and a panelled status bar, with a 400 ms timer that blinks the mode text. A derived
 * editor's constructor calls the add helpers, which register menu items and toolbar buttons by
 * name, then setBoxes, and finishBuilding last. At run time nuovo, modifica, aggiorna and annulla
 * move the editor between Browse, Adding and Changing, and elimina and the moves work in Browse.
 * Rows are written and shown only through the virtual hooks. Every way out of the window goes
 * through closeEvent and leave, which stores or drops a typed record first.
 */
#include "widgets/recordeditor.h"

#include "widgets/namedactions.h"
#include "widgets/toolbaricons.h"

#include "db/database.h"
#include "ui/statuspanels.h"
#include "ui/windowservice.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <tuple>

namespace kit::widgets {

namespace {

// The move buttons, and the menu items that they run in editors with a "Seleziona" menu.
const QStringList kMoves = {"primo",  "precedente",  "successivo",  "ultimo",
                            "mPrimo", "mPrecedente", "mSuccessivo", "mUltimo"};

} // namespace

// An empty name in Layout means the command was left out, so dropping it keeps every enable or
// disable call to commands that exist; with deleteItem empty, {"mAggiorna", ""} gives
// {"mAggiorna"}.
QStringList RecordEditor::present(const QStringList& names) const {
    QStringList out;
    for (const QString& name : names) {
        if (!name.isEmpty())
            out << name;
    }
    return out;
}

// Holds both the toolbar button keys and the Seleziona item names, so one call reaches the moves
// wherever they were built; when Layout::moves is false, the moves are never switched on or off.
QStringList RecordEditor::moves() const {
    return m_layout.moves ? kMoves : QStringList();
}

// Each shorter constructor fills the missing parts with their defaults and delegates to the full
// one.
RecordEditor::RecordEditor(QWidget* owner, ui::WindowService& ws, const QString& name)
    : RecordEditor(owner, ws, name, Texts(), Layout(), Options()) {}

RecordEditor::RecordEditor(QWidget* owner, ui::WindowService& ws, const QString& name, Texts texts)
    : RecordEditor(owner, ws, name, std::move(texts), Layout(), Options()) {}

RecordEditor::RecordEditor(QWidget* owner, ui::WindowService& ws, const QString& name, Texts texts,
                           Layout commands)
    : RecordEditor(owner, ws, name, std::move(texts), std::move(commands), Options()) {}

RecordEditor::RecordEditor(QWidget* owner, ui::WindowService& ws, const QString& name, Texts texts,
                           Options options)
    : RecordEditor(owner, ws, name, std::move(texts), Layout(), options) {}

RecordEditor::RecordEditor(QWidget* owner, ui::WindowService& ws, const QString& name, Texts texts,
                           Layout commands, Options options)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_ws(ws), m_texts(std::move(texts)), m_layout(std::move(commands)), m_options(options),
      m_actions(new NamedActions(this)) {
    setObjectName(name);
    setModal(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_menuBar = new QMenuBar(this);
    layout->setMenuBar(m_menuBar);
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setIconSize(QSize(20, 20));
    layout->addWidget(m_toolbar);
    m_content = new QWidget(this);
    layout->addWidget(m_content, 1);

    // Panel numbers start at 1 and 0 means none, hence the > 0 tests: the number and count panels
    // get 800 twips, the mode panel 1800 for the blinking text.
    m_status = new ui::StatusPanels(QStringLiteral("StatusBar1"), m_layout.panels, this);
    for (const auto& [panel, label] : std::as_const(m_layout.labels))
        m_status->setText(panel, label);
    for (int panel : {m_layout.numberPanel, m_layout.countPanel}) {
        if (panel > 0)
            m_status->setWidthTwips(panel, 800);
    }
    if (m_layout.modePanel > 0)
        m_status->setWidthTwips(m_layout.modePanel, 1800);
    layout->addWidget(m_status);

    // The timer runs from construction until leave stops it; blink does nothing in Browse, so it
    // is not started or stopped with the mode.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(400);
    connect(m_timer, &QTimer::timeout, this, &RecordEditor::blink);
    m_timer->start();
}

RecordEditor::~RecordEditor() = default;

QAction* RecordEditor::item(const QString& name) const {
    return m_actions->item(name);
}

QAction* RecordEditor::button(const QString& key) const {
    return m_actions->button(key);
}

QMenu* RecordEditor::addFileMenu() {
    QMenu* file = m_menuBar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    // Esci goes through close(), so it takes the same path as the title bar, through closeEvent
    // and leave.
    connect(m_actions->addItem(file, "mnuFileEsci", "&Esci"), &QAction::triggered, this,
            &QWidget::close);
    return file;
}

QMenu* RecordEditor::addRecordMenu() {
    QMenu* record = m_menuBar->addMenu(QStringLiteral("&Record"));
    record->setObjectName(m_layout.recordMenu);
    // The names are held by reference to m_layout, so an item whose layout name is empty is
    // skipped by the loop below.
    const struct {
        const QString& name;
        QString caption;
        const char* shortcut;
        void (RecordEditor::*command)();
    } items[] = {
        {m_layout.newItem, QStringLiteral("&Nuovo"), "Ctrl+N", &RecordEditor::nuovo},
        {m_layout.changeItem, m_layout.changeCaption, "Ctrl+M", &RecordEditor::modifica},
        {m_layout.saveItem, QStringLiteral("&Aggiorna"), "Ctrl+A", &RecordEditor::aggiorna},
        {m_layout.cancelItem, QStringLiteral("&Annulla"), "Ctrl+Z", &RecordEditor::annulla},
        {m_layout.deleteItem, QStringLiteral("&Elimina"), "Ctrl+X", &RecordEditor::elimina},
    };
    for (const auto& i : items) {
        if (!i.name.isEmpty())
            connect(m_actions->addItem(record, i.name, i.caption, QKeySequence(i.shortcut)),
                    &QAction::triggered, this, i.command);
    }
    return record;
}

QMenu* RecordEditor::addSelectMenu(const MoveCaptions& captions) {
    QMenu* select = m_menuBar->addMenu(captions.menu);
    select->setObjectName(QStringLiteral("mSeleziona"));
    const struct {
        const char* name;
        const QString& caption;
        const char* shortcut;
        void (RecordEditor::*command)();
    } items[] = {
        {"mPrimo", captions.first, "Shift+F1", &RecordEditor::primo},
        {"mPrecedente", captions.previous, "Shift+F2", &RecordEditor::precedente},
        {"mSuccessivo", captions.next, "Shift+F3", &RecordEditor::successivo},
        {"mUltimo", captions.last, "Shift+F4", &RecordEditor::ultimo},
    };
    // All four moves are always added, under the fixed names that addRecordButtons looks up, so
    // this menu has to be built before the buttons.
    for (const auto& i : items)
        connect(m_actions->addItem(select, QString::fromLatin1(i.name), i.caption,
                                   QKeySequence(i.shortcut)),
                &QAction::triggered, this, i.command);
    return select;
}

QAction* RecordEditor::addButton(const QString& key, const QString& tip, QAction* item) {
    return m_actions->addButton(m_toolbar, key, tip, item, toolbarIcon(key));
}

void RecordEditor::addToolbarSeparator() {
    m_toolbar->addSeparator();
}

void RecordEditor::addRecordButtons() {
    const std::tuple<const char*, const char*, const QString&> buttons[] = {
        {"nuovo", "Nuovo record", m_layout.newItem},
        {"modifica", "Modifica record", m_layout.changeItem},
        {"aggiorna", "Aggiorna record", m_layout.saveItem},
        {"annulla", "Annulla", m_layout.cancelItem},
        {"elimina", "Elimina record", m_layout.deleteItem},
    };
    // Each record button is tied to its menu item by name, so addRecordMenu must come first for
    // the buttons to run those commands.
    for (const auto& [key, tip, name] : buttons) {
        if (!name.isEmpty())
            addButton(QString::fromLatin1(key), QString::fromLatin1(tip), item(name));
    }
    if (!m_layout.moves)
        return;
    addToolbarSeparator();
    // With a Seleziona menu the buttons reuse its items; without one they are connected straight
    // to the move methods below.
    if (item("mPrimo")) {
        addButton("primo", "Primo record", item("mPrimo"));
        addButton("precedente", "Record precedente", item("mPrecedente"));
        addButton("successivo", "Record successivo", item("mSuccessivo"));
        addButton("ultimo", "Ultimo record", item("mUltimo"));
        return;
    }
    connect(addButton("primo", "Primo record"), &QAction::triggered, this, &RecordEditor::primo);
    connect(addButton("precedente", "Record precedente"), &QAction::triggered, this,
            &RecordEditor::precedente);
    connect(addButton("successivo", "Record successivo"), &QAction::triggered, this,
            &RecordEditor::successivo);
    connect(addButton("ultimo", "Ultimo record"), &QAction::triggered, this, &RecordEditor::ultimo);
}

void RecordEditor::addExitButton() {
    addButton("esci", "Esci", item("mnuFileEsci"));
}

void RecordEditor::setBoxes(const QList<QLineEdit*>& boxes) {
    m_boxes = boxes;
    // The boxes are read-only from the moment they are handed over, matching Browse.
    setBoxesLocked(true);
}

void RecordEditor::finishBuilding() {
    // Menus keep their own arrow keys.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (!qobject_cast<QMenuBar*>(w) && !qobject_cast<QMenu*>(w))
            w->installEventFilter(this);
    }
    setTypingControls(false);
    m_actions->setEnabled(present({m_layout.saveItem, m_layout.cancelItem}), false);
}

int RecordEditor::recordCount() const {
    // No table, no file: the count is 0 and every check against it treats the editor as empty.
    const db::Table* t = table();
    return t ? int(t->recordCount()) : 0;
}

void RecordEditor::setMode(Mode mode) {
    m_mode = mode;
    // modeChanged runs on every call, even when the mode is unchanged.
    modeChanged();
}

void RecordEditor::setNumber(int n) {
    m_number = n;
    if (m_layout.numberPanel > 0)
        m_status->setText(m_layout.numberPanel, QString::number(n));
}

// Also used to unlock: nuovo and modifica pass false.
void RecordEditor::setBoxesLocked(bool locked) {
    for (QLineEdit* box : std::as_const(m_boxes))
        box->setReadOnly(locked);
}

void RecordEditor::clearBoxes() {
    for (QLineEdit* box : std::as_const(m_boxes))
        box->clear();
}

// A failed move is shown to the user through the window service, so callers may ignore the return
// value.
bool RecordEditor::moved(const Status& status) {
    return ui::succeeded(m_ws, status);
}

// New is not touched here; it keeps whatever state the caller left it in.
void RecordEditor::emptyState() {
    clearBoxes();
    if (m_layout.numberPanel > 0)
        m_status->setText(m_layout.numberPanel, QStringLiteral("0"));
    m_actions->setEnabled(present({m_layout.changeItem, m_layout.saveItem, m_layout.cancelItem,
                                   m_layout.deleteItem}) +
                              moves(),
                          false);
    m_actions->setEnabled(restItems(), true);
}

// Three cases: an editor held on its record keeps New, Delete and the moves off and Change on only
// when there are records; a browsing editor with records has everything on; an empty one falls to
// emptyState.
void RecordEditor::restState() {
    setBoxesLocked(true);
    setTypingControls(false);
    m_actions->setEnabled(present({m_layout.saveItem, m_layout.cancelItem}), false);
    if (!browsingAllowed()) {
        m_actions->setEnabled(present({m_layout.newItem, m_layout.deleteItem}) + moves(), false);
        m_actions->setEnabled(present({m_layout.changeItem}) + restItems(), recordCount() > 0);
    } else if (recordCount() > 0) {
        m_actions->setEnabled(
            present({m_layout.newItem, m_layout.changeItem, m_layout.deleteItem}) + moves() +
                restItems(),
            true);
    } else {
        emptyState();
    }
    // Clearing the mode panel removes whatever blink phase was showing when the mode ended.
    if (m_layout.modePanel > 0)
        m_status->setText(m_layout.modePanel, {});
}

// In Browse nothing is stored and the result is Done, so callers may run this unconditionally.
RecordEditor::Stored RecordEditor::storePending() {
    switch (m_mode) {
    case Mode::Adding:
        return storeNew();
    case Mode::Changing:
        return storeChange(m_changingRow);
    case Mode::Browse:
        break;
    }
    return Stored::Done;
}

// Failed always keeps the record typed; Refused does only with refusalKeepsTyping, otherwise the
// mode ends and afterSave gets Refused.
bool RecordEditor::keepsTyping(Stored result) const {
    return result == Stored::Failed || (result == Stored::Refused && m_options.refusalKeepsTyping);
}

void RecordEditor::nuovo() {
    db::Table* t = table();
    // New while a record is typed stores it first, and stops if that store leaves it pending.
    if (!t || !browsingAllowed() || keepsTyping(storePending()))
        return;
    // Row and number are kept so that annulla can go back to them with cancelShowsStartRecord.
    m_startRow = t->currentRowId();
    m_startNumber = number();
    setMode(Mode::Adding);
    // The new record is numbered after the last: with 7 records the panel shows 8.
    setNumber(recordCount() + 1);
    (void)moved(t->moveLast());
    clearBoxes();
    setBoxesLocked(false);
    setTypingControls(true);
    m_actions->setEnabled(present({m_layout.saveItem, m_layout.cancelItem}), true);
    m_actions->setEnabled(
        present({m_layout.changeItem, m_layout.deleteItem}) + moves() + restItems(), false);
    if (!m_boxes.isEmpty())
        m_boxes.first()->setFocus();
}

void RecordEditor::modifica() {
    db::Table* t = table();
    // A row id of 0 is taken as no current row.
    if (!t || t->recordCount() == 0 || t->currentRowId() == 0)
        return;
    // Saved here because storeChange writes to this row even if another window moves the shared
    // cursor meanwhile.
    m_changingRow = t->currentRowId();
    m_startRow = m_changingRow;
    m_startNumber = number();
    setMode(Mode::Changing);
    setBoxesLocked(false);
    setTypingControls(true);
    m_actions->setEnabled(present({m_layout.saveItem, m_layout.cancelItem}), true);
    m_actions->setEnabled(present({m_layout.newItem, m_layout.changeItem, m_layout.deleteItem}) +
                              moves() + restItems(),
                          false);
    changeStarted();
}

void RecordEditor::aggiorna() {
    if (!table())
        return;
    const Stored result = storePending();
    if (keepsTyping(result))
        return; // the typed record stays pending so that nothing is lost
    // Reached for Done, and for Refused without refusalKeepsTyping; afterSave learns which.
    setMode(Mode::Browse);
    restState();
    afterSave(result);
}

void RecordEditor::annulla() {
    db::Table* t = table();
    if (!t)
        return;
    // Short-circuiting means moveToRowId is tried only when the option applies, and back is tried
    // only when stay did not hold, so at most one of them moves the cursor.
    const bool stay = m_mode == Mode::Changing && m_options.cancelKeepsChangedRecord &&
                      t->moveToRowId(m_changingRow).ok();
    const bool back = !stay && m_mode != Mode::Browse && m_options.cancelShowsStartRecord &&
                      m_startRow != 0 && t->moveToRowId(m_startRow).ok();
    // Browse is set before BoxText so the record is shown at rest.
    setMode(Mode::Browse);
    if (back) {
        BoxText();
        setNumber(m_startNumber);
        restState();
        afterCancel();
        return;
    }
    // An editor held on its record, or a cancelled change that keeps its record, stays there;
    // otherwise the editor goes back to the first record.
    if (browsingAllowed() && !stay) {
        // With records and a good move to the first the number becomes 1; an empty table or a
        // failed move leaves 0.
        if (t->recordCount() > 0 && moved(t->moveFirst()))
            setNumber(1);
        else
            setNumber(0);
    }
    BoxText();
    restState();
    afterCancel();
}

void RecordEditor::elimina() {
    db::Table* t = table();
    if (!t || !browsingAllowed() || t->recordCount() == 0 || t->currentRowId() == 0)
        return;
    // The row is taken before the question, so the row deleted is the one current when Delete was
    // chosen.
    const std::int64_t rowId = t->currentRowId();
    if (m_ws.message(deleteQuestion(), ui::Icon::Question, ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    if (Status s = deleteRecord(rowId); !s) {
        m_ws.message(s.error().message, ui::Icon::Exclamation);
        return;
    }
    if (t->recordCount() > 0)
        (void)moved(t->moveFirst());
    BoxText();
    // Only Adding is ended here; a change in progress keeps its mode.
    if (m_mode == Mode::Adding)
        setMode(Mode::Browse);
    const int count = recordCount();
    if (m_layout.countPanel > 0)
        m_status->setText(m_layout.countPanel, QString::number(count));
    recordDeleted();
    // With 3 records deleting one leaves 2 and the number is 1; deleting the last leaves 0 and the
    // empty state.
    setNumber(count > 0 ? 1 : 0);
    if (count == 0)
        emptyState();
}

// Previous and Next start again from the first record after an addition.
bool RecordEditor::saveBeforeMove(bool restartAfterAdding) {
    const Mode was = m_mode;
    if (was == Mode::Browse)
        return true;
    if (!m_options.saveBeforeMove)
        return false;
    // aggiorna leaves the mode unchanged when the store keeps the record typed, which the next
    // test catches.
    aggiorna();
    if (m_mode != Mode::Browse)
        return false;
    // After an addition the editor's number no longer matches a stored position, so Previous and
    // Next restart from record 1 rather than step from it.
    if (was == Mode::Adding && restartAfterAdding) {
        const bool any = recordCount() > 0 && moved(table()->moveFirst());
        setNumber(any ? 1 : 0);
        BoxText();
    }
    return true;
}

bool RecordEditor::movesAllowed() {
    return m_layout.moves && table() && browsingAllowed();
}

void RecordEditor::primo() {
    // primo and ultimo pass false, since they jump to an end whatever the number was.
    if (!movesAllowed() || !saveBeforeMove(false) || recordCount() == 0)
        return;
    if (moved(table()->moveFirst())) {
        BoxText();
        setNumber(1);
    }
}

void RecordEditor::ultimo() {
    if (!movesAllowed() || !saveBeforeMove(false) || recordCount() == 0)
        return;
    if (moved(table()->moveLast())) {
        BoxText();
        setNumber(recordCount());
    }
}

void RecordEditor::precedente() {
    if (!movesAllowed() || !saveBeforeMove(true))
        return;
    // The number the editor tracks, not the cursor, guards the ends: at 1 nothing moves.
    if (number() >= 2 && moved(table()->movePrevious())) {
        BoxText();
        setNumber(number() - 1);
    }
}

void RecordEditor::successivo() {
    if (!movesAllowed() || !saveBeforeMove(true))
        return;
    // At number 5 of 5 nothing moves; the count is read after any save made above.
    if (number() < recordCount() && moved(table()->moveNext())) {
        BoxText();
        setNumber(number() + 1);
    }
}

void RecordEditor::blink() {
    QString text;
    if (m_mode == Mode::Adding)
        text = m_texts.adding;
    else if (m_mode == Mode::Changing)
        text = m_texts.changing;
    else
        return;
    // Each 400 ms tick flips the phase, so the text shows for one tick and is blank for the next.
    m_blinkOn = !m_blinkOn;
    if (m_layout.modePanel > 0)
        m_status->setText(m_layout.modePanel, m_blinkOn ? text : QString());
}

// Every way out comes here: the title bar, Escape, the Esci commands and whoever closes the
// window from outside.
void RecordEditor::closeEvent(QCloseEvent* event) {
    // leave refuses only when a write of the typed record failed, keeping the window open with the
    // record.
    if (leave())
        event->accept();
    else
        event->ignore();
}

void RecordEditor::reject() {
    // Escape would otherwise just hide the dialog, skipping the question and the left signal.
    close();
}

bool RecordEditor::leave() {
    if (editPending()) {
        // An empty question stores without asking; the answer No drops the record through annulla.
        if (m_texts.closingQuestion.isEmpty() ||
            m_ws.message(m_texts.closingQuestion, ui::Icon::Question, ui::Buttons::YesNo) ==
                ui::Answer::Yes) {
            if (storePending() == Stored::Failed)
                return false; // nothing typed is thrown away by a failed write
            setMode(Mode::Browse);
            restState();
        } else {
            annulla();
        }
    }
    m_timer->stop();
    hide();
    emit left();
    return true;
}

void RecordEditor::moveFocus(bool down) {
    QList<QLineEdit*> cycle;
    for (QLineEdit* box : std::as_const(m_boxes)) {
        if (!box->isHidden())
            cycle << box;
    }
    // No visible box: focus stays where it is.
    if (cycle.isEmpty())
        return;
    // The clamp keeps a stale index in range after boxes were hidden; with 3 visible boxes, down
    // from 2 goes to 0 and up from 0 goes to 2.
    const int from = std::clamp(m_focusIndex, 0, int(cycle.size()) - 1);
    const int count = int(cycle.size());
    const int to = down ? (from + 1) % count : (from + count - 1) % count;
    cycle[to]->setFocus(Qt::TabFocusReason);
}

bool RecordEditor::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            QList<QLineEdit*> visible;
            for (QLineEdit* b : std::as_const(m_boxes)) {
                if (!b->isHidden())
                    visible << b;
            }
            // The index counts visible boxes only, like moveFocus, so Up and Down start from the
            // box that last had focus.
            if (const qsizetype i = visible.indexOf(box); i >= 0)
                m_focusIndex = int(i);
        }
        break;
    case QEvent::ShortcutOverride: {
        // The record commands keep their keys (Ctrl+A saves, Ctrl+Z cancels, Ctrl+X deletes)
        // even inside a text box, which would otherwise take them for its own editing.
        if (m_actions->ownsKey(*static_cast<QKeyEvent*>(event))) {
            // An ignored ShortcutOverride lets the key go on to the window's shortcuts instead of
            // the box.
            event->ignore();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Consuming the key means no filtered control, not only the boxes, gets its own Up and
        // Down while this layout flag is on.
        if (m_layout.arrowsCycleBoxes && (key == Qt::Key_Down || key == Qt::Key_Up)) {
            moveFocus(key == Qt::Key_Down);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kit::widgets
