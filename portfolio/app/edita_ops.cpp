/*
 * Ties the operation editor to the purchases table. BoxText reads the current row into the boxes,
 * and adding, changing and deleting go through the portfolio record functions. Each store path
 * first normalises the typed input with today's date; on an error it shows the message and
 * refuses. Otherwise it warns about a zero unit value, writes the row and puts the normalised text
 * back into the boxes. modeChanged copies the editor's mode into the shared state.
 */
#include "edita.h"

#include "dialog.h"
#include "portfolioframe.h"
#include "portfoliostate.h"

#include "core/numbers.h"
#include "portfolio/records/shares.h"
#include "ui/statuspanels.h"
#include "ui/windowservice.h"
#include "widgets/namedactions.h"

#include <QComboBox>
#include <QLineEdit>

namespace quotella {

kit::db::Table* Edita::table() const {
    // Null when no portfolio is open; BoxText then shows empty boxes.
    return m_state.portfolio ? m_state.portfolio->acquisti.get() : nullptr;
}

void Edita::modeChanged() {
    m_state.editorAdding = mode() == Mode::Adding;
    m_state.editorModifying = mode() == Mode::Changing;
    // Starting a new record clears the operation box, so neither Acquisto nor Vendita is
    // preselected.
    if (m_state.editorAdding)
        m_operazione->clear();
}

void Edita::BoxText() {
    kit::db::Table* t = table();
    // With no table, an empty table or a current row id of 0, every box is cleared instead of
    // reading fields.
    if (!t || t->recordCount() == 0 || t->currentRowId() == 0) {
        m_operazione->clear();
        clearBoxes();
        return;
    }
    const auto text = [&](const char* field) {
        return t->field(QString::fromLatin1(field)).textOr();
    };
    // A field that is empty or not a currency gives an empty box; Valore is formatted with
    // formatAmount3, the other amounts with formatAmount.
    const auto amount = [&](const char* field, QString (*format)(kit::Currency)) {
        const std::optional<kit::Currency> c = t->field(QString::fromLatin1(field)).currency();
        return c ? format(*c) : QString();
    };
    m_operazione->setText(text("Operazione"));
    m_azione->setText(text("Azione"));
    m_data->setText(text("Data"));
    m_lordo->setText(amount("Lordo", kit::formatAmount));
    m_spese->setText(amount("Spese", kit::formatAmount));
    m_netto->setText(amount("Netto", kit::formatAmount));
    m_quote->setText(amount("Quote", kit::formatAmount));
    m_valore->setText(amount("Valore", kit::formatAmount3));
}

// The boxes show amounts rounded to two or three decimals; a change saved from them must not
// round away the decimals the stored amount has, so those amounts are shown in full.
void Edita::changeStarted() {
    kit::db::Table* t = table();
    const char* fields[] = {"Lordo", "Spese", "Netto", "Quote", "Valore"};
    const QList<QLineEdit*> boxes = amountBoxes();
    // Example: if Lordo stores 1234.567 and the two-decimal box text parses to a different value,
    // the box is rewritten with formatPlain of the stored value. A box whose text already parses
    // to the stored value is left alone.
    for (int i = 0; i < boxes.size(); ++i) {
        const std::optional<kit::Currency> stored =
            t->field(QString::fromLatin1(fields[i])).currency();
        if (stored && kit::parseCurrency(boxes[i]->text()) != stored)
            boxes[i]->setText(kit::formatPlain(*stored));
    }
}

void Edita::ListaAzioni() {
    m_combo1->clear();
    if (!m_state.portfolio)
        return;
    kit::Result<QStringList> names = shareNames(*m_state.portfolio);
    // On a read error the message is shown and the list stays empty, because clear ran first.
    if (!names) {
        windows().message(names.error().message, kit::ui::Icon::Exclamation);
        return;
    }
    QStringList sorted = std::move(names).value();
    // The sort ignores case, and no item is selected, so the combo stays blank until the user
    // picks a share.
    sorted.sort(Qt::CaseInsensitive);
    m_combo1->addItems(sorted);
    m_combo1->setCurrentIndex(-1);
}

OperationInput Edita::input() const {
    return {m_azione->text(), m_operazione->text(), m_data->text(),  m_lordo->text(),
            m_spese->text(),  m_netto->text(),      m_quote->text(), m_valore->text()};
}

// The boxes keep what was stored: the share's stored spelling, the date in its stored form, "0"
// for amounts that were empty or not numbers.
void Edita::showStored(const NormalisedOperation& operation) {
    const OperationInput& shown = operation.shown;
    m_azione->setText(shown.azione);
    m_data->setText(shown.data);
    m_lordo->setText(shown.lordo);
    m_spese->setText(shown.spese);
    m_netto->setText(shown.netto);
    m_quote->setText(shown.quote);
    m_valore->setText(shown.valore);
    // A share seen for the first time has just been added, so the list is refilled to include it.
    if (!operation.newShare.isEmpty())
        ListaAzioni();
}

Edita::Stored Edita::storeNew() {
    Portfolio& portfolio = *m_state.portfolio;
    kit::ui::WindowService& ws = windows();
    kit::Result<NormalisedOperation> op =
        normaliseOperation(input(), portfolio, ws.today(), EditKind::Adding);
    if (!op) {
        ws.message(op.error().message, kit::ui::Icon::Exclamation);
        // After a refused new record, the record number is stepped back by one and BoxText shows
        // the current row again in place of the typed text.
        setNumber(m_state.currentRecordNumber - 1);
        BoxText();
        return Stored::Refused;
    }
    // This is set before the write, so it stays set even if AggiungiDato fails.
    m_state.suppressInfoWindow = true;
    if (op->zeroValueWarning)
        ws.message(kMessaggioValoreQuotaZero, kit::ui::Icon::Information);
    kit::Result<std::int64_t> id = AggiungiDato(portfolio, *op);
    if (!id) {
        ws.message(id.error().message, kit::ui::Icon::Exclamation);
        return Stored::Failed;
    }
    showStored(*op);
    m_frame.showRecordCount();
    // The record number becomes the table's record count, which is the new operation's position as
    // the last row.
    setNumber(int(portfolio.acquisti->recordCount()));
    // Turns today's values back on after emptyState disabled them.
    actions().setEnabled({"mValoreQuota"}, true);
    return Stored::Done;
}

Edita::Stored Edita::storeChange(std::int64_t rowId) {
    Portfolio& portfolio = *m_state.portfolio;
    kit::ui::WindowService& ws = windows();
    kit::Result<NormalisedOperation> op =
        normaliseOperation(input(), portfolio, ws.today(), EditKind::Changing);
    if (!op) {
        ws.message(op.error().message, kit::ui::Icon::Exclamation);
        // A refused change restores the stored values in the boxes.
        BoxText();
        return Stored::Refused;
    }
    m_state.suppressInfoWindow = true;
    if (op->zeroValueWarning)
        ws.message(kMessaggioValoreQuotaZero, kit::ui::Icon::Information);
    if (kit::Status s = Modifica(portfolio, rowId, *op); !s) {
        ws.message(s.error().message, kit::ui::Icon::Exclamation);
        return Stored::Failed;
    }
    showStored(*op);
    return Stored::Done;
}

QString Edita::deleteQuestion() const {
    return QStringLiteral("Eliminare il record corrente?  '") + m_azione->text() +
           QLatin1Char('\'');
}

kit::Status Edita::deleteRecord(std::int64_t rowId) {
    return deleteOperation(*m_state.portfolio, rowId);
}

void Edita::recordDeleted() {
    // Like a store, a delete suppresses the information window and updates the frame's count.
    m_state.suppressInfoWindow = true;
    m_frame.showRecordCount();
}

void Edita::openShareList() {
    if (!m_state.portfolio)
        return;
    Dialog list(m_frame, this);
    // The list runs as a modal dialog, and Combo1 is refilled from the table once it closes.
    windows().execModal(list);
    ListaAzioni();
}

void Edita::openTodayValues() {
    // The window only opens when the odierno table has rows.
    if (m_state.portfolio && m_state.portfolio->odierno->recordCount() > 0)
        m_frame.openTodayValues(this);
}

} // namespace quotella
