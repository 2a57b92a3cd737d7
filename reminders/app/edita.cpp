/*
 * Specialises the shared record editor for the deadline table. The base editor runs the modes,
 * moves, saves and deletes, and calls back here for the table, the typed and stored record, the
 * position and the count. Each store normalises the typed fields first, and refuses the record
 * with a message when that fails. The position, mode, due-blink flag and list-dirty flag live in
 * the ReminderState shared with the main frame and the due-deadline window. A save only marks the
 * list dirty, and leaving refills the main list once; while the mode is Due, the editor closes
 * after a successful save or a cancel.
 */
#include "edita.h"

#include "dialscadenze.h"
#include "reminderframe.h"
#include "reminderstate.h"

#include "core/dates.h"
#include "ui/statuspanels.h"
#include "ui/windowservice.h"
#include "widgets/namedactions.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace scadella {

namespace {

const QString kInvalidNew = QStringLiteral("Record non valido. E' necessario aggiungere "
                                           "correttamente la data di scagenza e l'oggetto.");
const QString kInvalidChange =
    QStringLiteral("Record non valido. E' necessario aggiungere correttamente la data di "
                   "scadenza e l'oggetto. Il record non subira alcuna modifica.");

} // namespace

// The captions the base editor uses for its adding and changing modes; the closing question stays
// empty.
Edita::Texts Edita::blinkTexts() {
    Texts texts;
    texts.adding = QStringLiteral("Nuovo record");
    texts.changing = QStringLiteral("Modifica record");
    texts.closingQuestion.clear(); // closing saves what is typed
    return texts;
}

// Moves wait for the rest.
Edita::Options Edita::editorOptions() {
    Options options;
    options.saveBeforeMove = false;
    return options;
}

// The boxes and commands must exist before finishBuilding, and followCursor fills the boxes before
// the first show.
Edita::Edita(ReminderFrame& frame, QWidget* owner)
    : RecordEditor(owner, frame.windows(), QStringLiteral("Edita"), blinkTexts(), editorOptions()),
      m_frame(frame), m_state(frame.state()) {
    setWindowTitle(QStringLiteral("Scadenze"));
    buildBoxes();
    buildCommands();
    finishBuilding();
    // Panel 3 sits between the position (panel 2, written by showPosition) and the count (panel 4,
    // written by showCount).
    statusBar()->setText(3, QStringLiteral("   di"));
    connect(this, &RecordEditor::left, this, &Edita::leaving);

    // The picker opens on the date the shared state remembers, which the picker's dateChanged
    // handler writes, or on today when that date is invalid.
    m_picker->setDate(m_state.editorDefaultDate.isValid() ? m_state.editorDefaultDate
                                                          : windows().today());
    followCursor();
    // At least 7000 twips wide, as tall as the layout asks, and fixed so it cannot be resized.
    setFixedSize(sizeHint().expandedTo(QSize(kit::ui::twipsToPixels(7000, this), 0)));
}

Edita::~Edita() = default;

void Edita::buildBoxes() {
    auto* grid = new QGridLayout(content());
    // Each label is the buddy of its box, so the label's mnemonic focuses the box, and the caption
    // also becomes the box's accessible name.
    const auto addBox = [&](int row, const char* label, const char* box, const char* caption) {
        auto* l = new QLabel(QString::fromLatin1(caption), content());
        l->setObjectName(QString::fromLatin1(label));
        auto* b = new QLineEdit(content());
        b->setObjectName(QString::fromLatin1(box));
        b->setAccessibleName(l->text());
        l->setBuddy(b);
        grid->addWidget(l, row, 0);
        grid->addWidget(b, row, 1);
        return b;
    };
    m_scadenza = addBox(0, "Label1", "Text1", "Scadenza");
    m_oggetto = addBox(1, "Label3", "Text2", "Oggetto");
    m_note = addBox(2, "Label4", "Text3", "Descrizione");
    // Same order as typed() reads the boxes into a Deadline: date, subject, note.
    setBoxes({m_scadenza, m_oggetto, m_note});

    m_command1 = new QPushButton(QStringLiteral("<"), content());
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setToolTip(QStringLiteral("Inserisci data"));
    m_command1->setAccessibleName(QStringLiteral("Inserisci data"));
    m_command1->setAutoDefault(false);
    m_command1->setFixedWidth(kit::ui::twipsToPixels(450, this));
    m_picker = new QDateEdit(content());
    m_picker->setObjectName(QStringLiteral("DTPicker1"));
    m_picker->setCalendarPopup(true);
    m_picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_picker->setAccessibleName(QStringLiteral("Data da inserire"));
    grid->addWidget(m_command1, 0, 2);
    grid->addWidget(m_picker, 0, 3);
    grid->setColumnStretch(1, 1);

    // "<" copies the picked date, formatted by kit::formatDate, into the Scadenza box only while
    // editPending() holds; otherwise the click does nothing.
    connect(m_command1, &QPushButton::clicked, this, [this] {
        if (editPending())
            m_scadenza->setText(kit::formatDate(m_picker->date()));
    });
    // Every picked date goes into the shared state, so the next editor opened in this run starts
    // on it.
    connect(m_picker, &QDateEdit::dateChanged, this,
            [this](const QDate& d) { m_state.editorDefaultDate = d; });
}

void Edita::buildCommands() {
    addFileMenu();
    addRecordMenu();
    addSelectMenu({QStringLiteral("Seleziona"), QStringLiteral("&Primo record"),
                   QStringLiteral("Record pr&ecedente"), QStringLiteral("Record &successivo"),
                   QStringLiteral("&Ultimo Record")});
    addRecordButtons();
    addToolbarSeparator();
    addExitButton();
}

kit::db::Table* Edita::table() const {
    return m_state.deadlines();
}

// Due mode means the due-deadline window holds a deadline and this editor works only on that one.
bool Edita::dueMode() const {
    return m_state.deadlineMode == deadline::Due;
}

// Moves are refused in due mode so the editor cannot leave the held deadline.
bool Edita::browsingAllowed() const {
    return !dueMode();
}

int Edita::number() const {
    return m_state.deadlinePosition;
}

// The position lives in the shared state, and the frame is told at once so the main window shows
// the same number.
void Edita::setNumber(int n) {
    m_state.deadlinePosition = n;
    m_frame.showDeadlinePosition();
}

void Edita::showPosition() {
    statusBar()->setText(2, QString::number(m_state.deadlinePosition));
}

void Edita::showCount() {
    statusBar()->setText(4, QString::number(recordCount()));
}

// Mapping the base modes onto the shared deadline mode lets the main window see that a record is
// being typed.
void Edita::modeChanged() {
    if (dueMode())
        return; // the due-deadline window holds the mode until it lets the deadline go
    switch (mode()) {
    case Mode::Adding:
        m_state.deadlineMode = deadline::Adding;
        break;
    case Mode::Changing:
        m_state.deadlineMode = deadline::Changing;
        break;
    case Mode::Browse:
        m_state.deadlineMode = deadline::Idle;
        break;
    }
}

// With no table or no records an empty Deadline is shown, so the boxes are cleared instead of
// reading a record that is not there.
void Edita::BoxText() {
    const kit::db::Table* t = table();
    showDeadline(t && t->recordCount() > 0 ? currentDeadline(*t) : Deadline{});
}

void Edita::showDeadline(const Deadline& deadline) {
    m_scadenza->setText(deadline.scadenza);
    m_oggetto->setText(deadline.oggetto);
    m_note->setText(deadline.note);
}

// Returning while an edit is pending keeps what the user typed from being overwritten by the
// record under the cursor.
void Edita::followCursor() {
    if (editPending())
        return;
    showPosition();
    showCount();
    BoxText();
    restState();
}

Deadline Edita::typed() const {
    return {m_scadenza->text(), m_oggetto->text(), m_note->text()};
}

// An empty Descrizione is filled with kEmptyNote before normalising, so that text is what gets
// stored and shown.
Edita::Stored Edita::storeNew() {
    kit::db::Table& t = *table();
    if (m_note->text().isEmpty())
        m_note->setText(kEmptyNote);
    const std::optional<Deadline> deadline = normaliseDeadline(typed());
    if (!deadline) {
        windows().message(kInvalidNew, kit::ui::Icon::Exclamation);
        // After a refused new record the editor falls back to the first record: position 1 when
        // the table has rows and the move succeeds, otherwise 0.
        const bool any = t.recordCount() > 0 && moved(t.moveFirst());
        setNumber(any ? 1 : 0);
        BoxText();
        return Stored::Refused;
    }
    if (kit::Status s = addDeadline(t, *deadline); !s) {
        windows().message(s.error().message, kit::ui::Icon::Exclamation);
        return Stored::Failed;
    }
    showDeadline(*deadline);
    // The main list is only marked here; leaving refills it once.
    m_state.listDirty = true;
    // The new record's position is taken as the record count; with four records before the add, it
    // shows as 5.
    setNumber(recordCount());
    m_frame.showDeadlineCount();
    m_frame.pulsantiNormali();
    return Stored::Done;
}

Edita::Stored Edita::storeChange(std::int64_t rowId) {
    kit::db::Table& t = *table();
    if (m_note->text().isEmpty())
        m_note->setText(kEmptyNote);
    const std::optional<Deadline> deadline = normaliseDeadline(typed());
    // A refused change shows the stored record again, and in due mode the due window goes back to
    // blinking. afterSave then receives Refused and keeps the editor open.
    if (!deadline) {
        windows().message(kInvalidChange, kit::ui::Icon::Exclamation);
        BoxText();
        if (dueMode())
            m_state.dueBlinking = true;
        return Stored::Refused;
    }
    if (kit::Status s = changeDeadline(t, rowId, *deadline); !s) {
        windows().message(s.error().message, kit::ui::Icon::Exclamation);
        return Stored::Failed;
    }
    showDeadline(*deadline);
    // In due mode the due window's boxes get the saved values and the list is not marked dirty; in
    // other modes only the list is marked.
    if (dueMode()) {
        if (DialScadenze* due = m_frame.dueWindow())
            due->showDeadline(*deadline);
    } else {
        m_state.listDirty = true;
    }
    return Stored::Done;
}

// The due deadline is changed from its own window: the boxes start again from what is stored.
void Edita::changeStarted() {
    if (dueMode()) {
        m_state.dueBlinking = false;
        BoxText();
    }
    m_scadenza->setFocus();
}

// Only a save that stored the record closes the editor in due mode; Refused or Failed leaves it
// open.
void Edita::afterSave(Stored result) {
    if (dueMode() && result == Stored::Done)
        close();
}

void Edita::afterCancel() {
    if (dueMode())
        close();
}

QString Edita::deleteQuestion() const {
    return QStringLiteral("Eliminare il record?");
}

// The cursor moves only when it is not already on rowId; a failed move returns its status and
// nothing is deleted.
kit::Status Edita::deleteRecord(std::int64_t rowId) {
    kit::db::Table& t = *table();
    if (t.currentRowId() != rowId) {
        if (kit::Status s = t.moveToRowId(rowId); !s)
            return s;
    }
    return t.deleteCurrent();
}

// After a delete the main list is refilled at once, not through listDirty.
void Edita::recordDeleted() {
    m_frame.CaricaTabella();
}

// Every way out: the due-deadline window comes back, and a list that a save changed is shown
// again.
void Edita::leaving() {
    if (dueMode()) {
        m_state.dueBlinking = true;
        if (DialScadenze* due = m_frame.dueWindow())
            due->showAgain();
    }
    // The busy pointer covers the reload, and clearing the flag afterwards keeps the next leave
    // from reloading an unchanged list.
    if (m_state.listDirty) {
        kit::ui::BusyPointer busy(windows());
        m_frame.CaricaTabella();
        m_state.listDirty = false;
    }
}

} // namespace scadella
