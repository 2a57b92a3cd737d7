/*
 * The notes editor built on RecordEditor. It supplies the base's texts, menu layout and options,
 * builds the date label and the text box, and implements the base's hooks that read, add, change
 * and delete rows of the table that Options gives. Every display of the current row goes through
 * BoxText. Adding fixes its date when typing begins (m_newDay). storeNew and storeChange pass the
 * cleaned text to write, which sets the fields, updates, and cancels on any failure. Position,
 * count, mode, saves and deletions are emitted as signals for the owner to follow.
 */
#include "widgets/dialappunti.h"

#include "core/dates.h"
#include "core/text.h"
#include "db/database.h"
#include "ui/statuspanels.h"
#include "ui/windowservice.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace kit::widgets {

namespace {

RecordEditor::Texts notesTexts() {
    RecordEditor::Texts texts;
    texts.adding = QStringLiteral("Nuovo Record");
    texts.changing = QStringLiteral("Modifica record");
    return texts;
}

RecordEditor::Layout notesLayout(const DialAppunti::Options& options) {
    RecordEditor::Layout layout;
    layout.recordMenu = QStringLiteral("mnuRecord");
    layout.newItem = QStringLiteral("mnuRecordNuovo");
    layout.changeItem = QStringLiteral("mnuRecordModifica");
    layout.changeCaption = options.changeCaption;
    layout.saveItem = QStringLiteral("mnuRecordAggiorna");
    layout.cancelItem = QStringLiteral("mnuRecordAnnulla");
    layout.deleteItem = QStringLiteral("mnuRecordElimina");
    // Up and Down belong to the lines of the note.
    layout.arrowsCycleBoxes = false;
    layout.moves = options.moves;
    return layout;
}

RecordEditor::Options notesOptions() {
    RecordEditor::Options options;
    options.saveBeforeMove = false; // the moves are off while a note is typed
    options.cancelShowsStartRecord = true;
    return options;
}

const QColor kNoteBack(0xFD, 0xFD, 0xEE);

} // namespace

DialAppunti::DialAppunti(QWidget* owner, ui::WindowService& ws, Options options)
    : RecordEditor(owner, ws, options.objectName, notesTexts(), notesLayout(options),
                   notesOptions()),
      m_options(std::move(options)) {
    setWindowTitle(m_options.caption);
    setWindowFlag(Qt::WindowMinimizeButtonHint, m_options.minimizeButton);
    addFileMenu();
    addRecordMenu();
    if (m_options.moves)
        addSelectMenu(m_options.moveCaptions);
    addRecordButtons();
    addToolbarSeparator();
    addExitButton();

    auto* layout = new QVBoxLayout(content());
    m_date = new QLabel(content());
    m_date->setObjectName(QStringLiteral("Label1"));
    m_date->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_date->setAutoFillBackground(true);
    QPalette datePalette = m_date->palette();
    datePalette.setColor(QPalette::Window, kNoteBack);
    m_date->setPalette(datePalette);
    m_date->setMinimumHeight(m_date->fontMetrics().height() + 6);
    // Read aloud as the date it shows, described as the note's date.
    m_date->setAccessibleDescription(QStringLiteral("Data"));
    m_text = new QPlainTextEdit(content());
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setAccessibleName(QStringLiteral("Appunto"));
    QPalette textPalette = m_text->palette();
    textPalette.setColor(QPalette::Base, kNoteBack);
    m_text->setPalette(textPalette);
    m_text->setTabChangesFocus(true);
    m_text->setFixedSize(420, 150);
    layout->addWidget(m_date);
    layout->addWidget(m_text);

    finishBuilding();
    emptyState();
    // Before any table is read, status panel 4 shows a count of 0; showFirst replaces it.
    statusBar()->setText(4, QStringLiteral("0"));
    // The size is fixed from the size hint only after all content has been added.
    setFixedSize(sizeHint());
}

db::Table* DialAppunti::table() const {
    // Without a table function this is null, and every method below then shows empty boxes or
    // refuses.
    return m_options.table ? m_options.table() : nullptr;
}

void DialAppunti::showFirst() {
    db::Table* t = table();
    // moveFirst is only tried when there are rows. A failed move falls through to the empty
    // display with number 0.
    if (t && t->recordCount() > 0 && moved(t->moveFirst())) {
        BoxText();
        setNumber(1);
        restState();
    } else {
        BoxText();
        emptyState();
        setNumber(0);
    }
    showCount();
}

void DialAppunti::showCurrent(int position) {
    // A move from outside while an edit is pending is ignored, so the typed text is not
    // overwritten.
    if (editPending())
        return;
    BoxText();
    setNumber(position);
    showCount();
}

void DialAppunti::BoxText() {
    db::Table* t = table();
    // A row id of 0 is taken as no current row, just like a missing table.
    if (!t || t->currentRowId() == 0) {
        m_text->clear();
        m_date->clear();
        return;
    }
    m_text->setPlainText(t->field(m_options.textField).textOr());
    const QString stored = t->field(m_options.dateField).textOr();
    // When fullDates is off, or the stored text does not parse as a date, the date is shown as
    // stored.
    const std::optional<QDate> date = m_options.fullDates ? parseDate(stored) : std::nullopt;
    m_date->setText(date ? formatFullDate(*date) : stored);
}

void DialAppunti::showCount() {
    const int count = recordCount();
    statusBar()->setText(4, QString::number(count));
    emit countShown(count);
}

void DialAppunti::setNumber(int n) {
    RecordEditor::setNumber(n);
    emit positionShown(n);
}

QString DialAppunti::typedNote() {
    QString note = m_text->toPlainText();
    // Text that is blank or only spaces counts as nothing typed. The empty result makes the
    // callers refuse the entry.
    if (note.trimmed().isEmpty())
        return {};
    // More than 250 characters only brings a warning. The text is still kept, and below it is cut
    // to kStoredLength.
    if (note.size() > kAskedLength)
        windows().message(QStringLiteral("Attenzione. Massimo 250 caratteri."),
                          ui::Icon::Exclamation);
    Result<QString> capital =
        m_options.keepTrailingBlanks ? InizialeMaiuscolaScadella(note) : InizialeMaiuscola(note);
    // If capitalisation fails the result is empty, which the callers also treat as nothing typed.
    return capital ? cutText(capital.value(), kStoredLength) : QString();
}

QDate DialAppunti::newDay() const {
    // The given day is used only in GivenDay mode, when the function is set and returns a valid
    // date. Otherwise today comes from the window service.
    if (m_options.newDate == NewDate::GivenDay && m_options.givenDay) {
        if (const QDate day = m_options.givenDay(); day.isValid())
            return day;
    }
    return windows().today();
}

RecordEditor::Stored DialAppunti::write(db::Table& t, const QString& note, const QString& date) {
    Status s = t.setField(m_options.textField, note);
    // A null date leaves the date field alone. storeChange passes QString(), so changing a note
    // keeps its stored date.
    if (s && !date.isNull())
        s = t.setField(m_options.dateField, date);
    if (s)
        s = t.update();
    // Whichever step failed, the pending update is cancelled, so the table does not stay in add or
    // edit mode.
    if (!s) {
        t.cancelUpdate();
        windows().message(s.error().message, ui::Icon::Exclamation);
        return Stored::Failed;
    }
    emit noteSaved();
    return Stored::Done;
}

RecordEditor::Stored DialAppunti::storeNew() {
    db::Table* t = table();
    if (!t)
        return Stored::Refused;
    const QString note = typedNote();
    if (note.isEmpty()) {
        windows().message(QStringLiteral("Record non valido. Non è stato inserito correttamente."),
                          ui::Icon::Exclamation);
        // After a refused entry, the cursor goes back to the first row if there is one, and the
        // boxes show it.
        const bool any = t->recordCount() > 0 && moved(t->moveFirst());
        setNumber(any ? 1 : 0);
        BoxText();
        return Stored::Refused;
    }
    QString date;
    // Shown stores Label1's text as it stands, which is the full date set when adding began. Today
    // and GivenDay store the short form.
    switch (m_options.newDate) {
    case NewDate::Shown:
        date = m_date->text();
        break;
    case NewDate::Today:
        date = formatDate(windows().today());
        break;
    case NewDate::GivenDay:
        // m_newDay was fixed when adding began, so a later change of the selected day does not
        // move this entry.
        date = formatDate(m_newDay);
        break;
    }
    t->addNew();
    const Stored stored = write(*t, note, date);
    if (stored == Stored::Done) {
        // The new row is counted as the last one. For example, with 3 rows before, the window
        // shows 4 and a count of 4.
        setNumber(recordCount());
        showCount();
    }
    return stored;
}

RecordEditor::Stored DialAppunti::storeChange(std::int64_t rowId) {
    db::Table* t = table();
    if (!t)
        return Stored::Refused;
    // The cursor is moved back to the edited row first, since it may have moved away while the
    // note was typed.
    if (Status s = t->moveToRowId(rowId); !s) {
        windows().message(s.error().message, ui::Icon::Exclamation);
        return Stored::Failed;
    }
    const QString note = typedNote();
    if (note.isEmpty()) {
        windows().message(
            QStringLiteral("Record non valido. Non è stato modificato correttamente."),
            ui::Icon::Exclamation);
        // Refilling the boxes brings back the stored note in place of the refused text.
        BoxText();
        return Stored::Refused;
    }
    if (Status s = t->edit(); !s) {
        windows().message(s.error().message, ui::Icon::Exclamation);
        return Stored::Failed;
    }
    return write(*t, note, QString());
}

QString DialAppunti::deleteQuestion() const {
    return QStringLiteral("Eliminare il record?");
}

Status DialAppunti::deleteRecord(std::int64_t rowId) {
    db::Table* t = table();
    if (!t)
        return {};
    if (Status s = t->moveToRowId(rowId); !s)
        return s;
    return t->deleteCurrent();
}

void DialAppunti::recordDeleted() {
    showCount();
    emit noteDeleted();
}

void DialAppunti::modeChanged() {
    emit modeSwitched(int(mode()));
}

void DialAppunti::setTypingControls(bool typing) {
    // The text box is read-only at rest. Only adding clears it and sets a new date; changing keeps
    // the text shown.
    m_text->setReadOnly(!typing);
    if (!typing)
        return;
    if (mode() == Mode::Adding) {
        m_text->clear();
        // The day is fixed once, here, and shown in full; storeNew stores this same day under
        // GivenDay.
        m_newDay = newDay();
        m_date->setText(formatFullDate(m_newDay));
    }
    m_text->setFocus();
}

void DialAppunti::emptyState() {
    RecordEditor::emptyState();
    // The base's empty state is extended with a position of 0 for the owner.
    emit positionShown(0);
}

void DialAppunti::afterSave(Stored) {
    // Whatever the save's result, the boxes are read again from the table, so a failed or refused
    // save shows what is stored.
    BoxText();
}

} // namespace kit::widgets
