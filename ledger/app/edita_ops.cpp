/*
 * Implements the record editor's reading, storing and deleting of records, working on the ledger's
 * general table or, when m_instalmentMode is set, its instalment table, as chosen by table().
 * showRow copies the table's current row into the boxes, input() gathers the boxes into a
 * RecordInput, and storeNew and storeChange normalise that input, write it, then let showStored
 * put the normalised values back. The editor's mode flags, the general record number and the
 * info-window suppression flag live in the shared LedgerState, where the frame and the record
 * table read them too. The instalment number is kept in the editor and shown directly in status
 * panel 2.
 */
#include "edita.h"

#include "ledgerframe.h"
#include "ledgerstate.h"

#include "core/numbers.h"
#include "records/records.h"
#include "ui/statuspanels.h"
#include "ui/windowservice.h"
#include "widgets/namedactions.h"

#include <QComboBox>
#include <QLineEdit>

namespace spesario {

// Null when no ledger is open; showRow treats that as nothing to show and clears the boxes.
kit::db::Table* Edita::table() const {
    if (!m_state.ledger)
        return nullptr;
    return m_instalmentMode ? m_state.ledger->rate.get() : m_state.ledger->generale.get();
}

// Splits the base editor's mode into four LedgerState flags by table, so at most one is true:
// adding in instalment mode sets only editorAddingInstalment. Form1 reads editorAdding and
// editorModifying to ignore clicks while a general record is being edited.
void Edita::modeChanged() {
    const bool adding = mode() == Mode::Adding;
    const bool changing = mode() == Mode::Changing;
    m_state.editorAdding = !m_instalmentMode && adding;
    m_state.editorModifying = !m_instalmentMode && changing;
    m_state.editorAddingInstalment = m_instalmentMode && adding;
    m_state.editorModifyingInstalment = m_instalmentMode && changing;
}

// The general record number lives in shared state so the frame can show it; the instalment number
// belongs to the editor alone.
int Edita::number() const {
    return m_instalmentMode ? m_instalmentNumber : m_state.currentRecordNumber;
}

void Edita::setNumber(int n) {
    if (m_instalmentMode) {
        m_instalmentNumber = n;
        // Panel 2 is written here because the frame's showRecordNumber only reflects the general
        // record number.
        statusBar()->setText(2, QString::number(n));
    } else {
        m_state.currentRecordNumber = n;
        m_frame.showRecordNumber();
    }
}

// In instalment mode panel 2 holds the instalment number set by setNumber, so the general number
// is not written over it.
void Edita::showRecordNumber() {
    if (!m_instalmentMode)
        statusBar()->setText(2, QString::number(m_state.currentRecordNumber));
}

// In instalment mode storeNew writes the instalment count to panel 4 itself, so this leaves the
// panel alone.
void Edita::showRecordCount(int count) {
    if (!m_instalmentMode)
        statusBar()->setText(4, QString::number(count));
}

// A list that cannot be read is said, rather than shown as an empty box.
void Edita::fillNames(QComboBox* box, kit::Result<QStringList> names) {
    // Clearing first means a failed read leaves an empty box rather than the previous file's
    // names.
    box->clear();
    if (!names) {
        windows().message(names.error().message, kit::ui::Icon::Exclamation);
        return;
    }
    QStringList sorted = std::move(names).value();
    sorted.sort(Qt::CaseInsensitive);
    box->addItems(sorted);
    // Index -1 leaves no name preselected after filling.
    box->setCurrentIndex(-1);
}

// Without an open ledger the box is only emptied.
void Edita::ListaCategorie() {
    if (m_state.ledger)
        fillNames(m_combo1, categoryNames(*m_state.ledger));
    else
        m_combo1->clear();
}

void Edita::ListaArticoli() {
    if (m_state.ledger)
        fillNames(m_combo2, articleNames(*m_state.ledger));
    else
        m_combo2->clear();
}

// Clears the boxes when there is no table, the table is empty, or there is no current row (row id
// 0). formatted picks formatAmount over formatPlain; Form1 calls this with false after moving to a
// record.
void Edita::showRow(bool formatted) {
    kit::db::Table* t = table();
    if (!t || t->recordCount() == 0 || t->currentRowId() == 0) {
        clearBoxes();
        return;
    }
    // A field with no currency value gives an empty box, not "0".
    auto amount = [&](const char* field) {
        const auto c = t->field(QString::fromLatin1(field)).currency();
        if (!c)
            return QString();
        return formatted ? kit::formatAmount(*c) : kit::formatPlain(*c);
    };
    m_categoria->setText(t->field(QStringLiteral("Categoria")).textOr());
    m_articolo->setText(t->field(QStringLiteral("Articolo")).textOr());
    m_descrizione->setText(t->field(QStringLiteral("Descrizione")).textOr());
    m_entrata->setText(amount("Entrate"));
    m_uscita->setText(amount("Uscite"));
    if (m_instalmentMode) {
        m_data->setText(t->field(QStringLiteral("Prossima")).textOr());
        // Resto exists only in the instalment table; in general mode its box is cleared so no
        // instalment value lingers.
        const auto resto = t->field(QStringLiteral("Resto")).integer();
        m_resto->setText(resto ? QString::number(*resto) : QString());
    } else {
        m_data->setText(t->field(QStringLiteral("Data")).textOr());
        m_resto->clear();
    }
}

// Brace initialisation fills RecordInput's members in declaration order, so the boxes must be
// listed in that same order.
RecordInput Edita::input() const {
    return {m_categoria->text(), m_articolo->text(), m_descrizione->text(), m_entrata->text(),
            m_uscita->text(),    m_data->text(),     m_resto->text()};
}

// The boxes keep what was stored: trimmed names with their capital initial, the date in its
// stored form, "0" for amounts that were empty or not numbers.
void Edita::showStored(const NormalisedRecord& rec, const RecordInput& typed) {
    m_categoria->setText(rec.categoria);
    m_articolo->setText(rec.articolo);
    m_descrizione->setText(rec.descrizione);
    // Typed amounts are kept as typed unless blank or not numeric: "  " and "abc" both become "0",
    // while "12" stays "12".
    auto amountText = [](const QString& t) {
        return t.trimmed().isEmpty() || !kit::isNumeric(t) ? QStringLiteral("0") : t;
    };
    m_entrata->setText(amountText(typed.entrate));
    m_uscita->setText(amountText(typed.uscite));
    m_data->setText(rec.data);
    // A category or article seen for the first time is reloaded into its combo so the next record
    // can pick it.
    if (rec.newCategory)
        ListaCategorie();
    if (rec.newArticle)
        ListaArticoli();
}

// Expects an open ledger, which is dereferenced at once. Returns Refused when normalisation
// rejects the input, Failed when the write fails (boxes keep what was typed), Done otherwise.
Edita::Stored Edita::storeNew() {
    Ledger& ledger = *m_state.ledger;
    kit::ui::WindowService& ws = windows();
    const RecordInput typed = input();
    const QDate today = ws.today();

    if (m_instalmentMode) {
        kit::Result<NormalisedRecord> rec = normaliseInstalment(typed, ledger, today);
        if (!rec) {
            ws.message(rec.error().message, kit::ui::Icon::Exclamation);
            // On refusal the boxes are reloaded from the current row, so the typed text is
            // dropped, and the number is set to the instalment count.
            BoxText();
            setNumber(int(ledger.rate->recordCount()));
            return Stored::Refused;
        }
        // The warning is only shown; the record is still stored with the amounts as normalised.
        if (rec->amountWarning)
            ws.message(kMessaggioImportiNonNumerici, kit::ui::Icon::Exclamation);
        kit::Result<std::int64_t> id = addInstalment(ledger, *rec);
        if (!id) {
            ws.message(id.error().message, kit::ui::Icon::Exclamation);
            return Stored::Failed;
        }
        showStored(*rec, typed);
        // Written directly because showRecordCount does nothing in instalment mode.
        statusBar()->setText(4, QString::number(ledger.rate->recordCount()));
        // The new instalment is counted as the last one: with 12 rows after adding, the number
        // becomes 12.
        setNumber(int(ledger.rate->recordCount()));
    } else {
        kit::Result<NormalisedRecord> rec = normaliseRecord(typed, ledger, today);
        if (!rec) {
            ws.message(rec.error().message, kit::ui::Icon::Exclamation);
            BoxText();
            setNumber(m_state.currentRecordNumber - 1);
            return Stored::Refused;
        }
        m_state.suppressInfoWindow = true;
        if (rec->amountWarning)
            ws.message(kMessaggioImportiNonNumerici, kit::ui::Icon::Exclamation);
        kit::Result<std::int64_t> id = AggiungiDato(ledger, *rec);
        if (!id) {
            ws.message(id.error().message, kit::ui::Icon::Exclamation);
            return Stored::Failed;
        }
        showStored(*rec, typed);
        m_frame.showRecordCount();
        // Likewise the new general record becomes number recordCount().
        setNumber(int(ledger.generale->recordCount()));
    }
    // After a store the boxes are locked and the name combos disabled; change, cut and navigation
    // are enabled only when the table has records.
    setBoxesLocked(true);
    m_combo1->setEnabled(false);
    m_combo2->setEnabled(false);
    if (recordCount() > 0)
        actions().setEnabled(
            {"mModifica", "mTaglia", "primo", "precedente", "successivo", "ultimo"}, true);
    return Stored::Done;
}

// Same flow as storeNew with EditKind::Changing, but a refusal also disables the name combos and
// reloads the row, and the record number is not touched.
Edita::Stored Edita::storeChange(std::int64_t rowId) {
    Ledger& ledger = *m_state.ledger;
    kit::ui::WindowService& ws = windows();
    const RecordInput typed = input();
    kit::Result<NormalisedRecord> rec =
        m_instalmentMode ? normaliseInstalment(typed, ledger, ws.today(), EditKind::Changing)
                         : normaliseRecord(typed, ledger, ws.today(), EditKind::Changing);
    if (!rec) {
        ws.message(rec.error().message, kit::ui::Icon::Exclamation);
        m_combo1->setEnabled(false);
        m_combo2->setEnabled(false);
        BoxText();
        return Stored::Refused;
    }
    // The suppression flag is shared state for the general table only, as in storeNew and
    // recordDeleted.
    if (!m_instalmentMode)
        m_state.suppressInfoWindow = true;
    if (rec->amountWarning)
        ws.message(kMessaggioImportiNonNumerici, kit::ui::Icon::Exclamation);
    kit::Status s =
        m_instalmentMode ? changeInstalment(ledger, rowId, *rec) : Modifica(ledger, rowId, *rec);
    if (!s) {
        ws.message(s.error().message, kit::ui::Icon::Exclamation);
        return Stored::Failed;
    }
    showStored(*rec, typed);
    return Stored::Done;
}

// The two spaces before the quote are part of the question as shown.
QString Edita::deleteQuestion() const {
    return QStringLiteral("Rimuovere il record della categoria  '") + m_categoria->text() +
           QStringLiteral("' ?");
}

// The spesario:: qualifier is needed: unqualified, the name would resolve to this member function
// itself.
kit::Status Edita::deleteRecord(std::int64_t rowId) {
    Ledger& ledger = *m_state.ledger;
    return m_instalmentMode ? deleteInstalment(ledger, rowId)
                            : spesario::deleteRecord(ledger, rowId);
}

// Only the general table refreshes the frame's record count after a deletion.
void Edita::recordDeleted() {
    if (!m_instalmentMode) {
        m_state.suppressInfoWindow = true;
        m_frame.showRecordCount();
    }
}

// In instalment mode Change stays on while a change is typed; pressing it again changes nothing.
void Edita::changeStarted() {
    if (m_instalmentMode)
        actions().setEnabled({"mModifica"}, true);
}

} // namespace spesario
