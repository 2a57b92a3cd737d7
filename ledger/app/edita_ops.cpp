#include "edita.h"

#include "mdiform1.h"
#include "ui/statuspanels.h"

#include "core/numbers.h"
#include "records/records.h"
#include "ui/windowservice.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace spesario {

namespace {

// An amount as the boxes show a stored value when no format is asked for: no grouping, a
// decimal comma, no trailing zeros.
QString plainAmount(const kit::Currency& c) {
    const std::int64_t raw = c.raw();
    const std::uint64_t mag = raw < 0 ? std::uint64_t(-(raw + 1)) + 1 : std::uint64_t(raw);
    QString text = QString::number(mag / 10000);
    if (const std::uint64_t frac = mag % 10000) {
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        text += QLatin1Char(',') + f;
    }
    return raw < 0 ? QLatin1Char('-') + text : text;
}

} // namespace

kit::db::Table& Edita::table() const {
    return m_instalmentMode ? *m_state.ledger->rate : *m_state.ledger->generale;
}

bool& Edita::addingFlag() {
    return m_instalmentMode ? m_state.editorAddingInstalment : m_state.editorAdding;
}

bool& Edita::modifyingFlag() {
    return m_instalmentMode ? m_state.editorModifyingInstalment : m_state.editorModifying;
}

bool Edita::addingPending() const {
    return m_state.editorAdding || m_state.editorAddingInstalment;
}

bool Edita::modifyingPending() const {
    return m_state.editorModifying || m_state.editorModifyingInstalment;
}

int Edita::number() const {
    return m_instalmentMode ? m_instalmentNumber : m_state.currentRecordNumber;
}

void Edita::setNumber(int n) {
    if (m_instalmentMode) {
        m_instalmentNumber = n;
        m_status->setText(2, QString::number(n));
    } else {
        m_state.currentRecordNumber = n;
        m_frame.showRecordNumber();
    }
}

void Edita::showRecordNumber() {
    if (!m_instalmentMode)
        m_status->setText(2, QString::number(m_state.currentRecordNumber));
}

void Edita::ListaCategorie() {
    m_combo1->clear();
    if (!m_state.ledger)
        return;
    QStringList names = categoryNames(*m_state.ledger);
    names.sort(Qt::CaseInsensitive);
    m_combo1->addItems(names);
    m_combo1->setCurrentIndex(-1);
}

void Edita::ListaArticoli() {
    m_combo2->clear();
    if (!m_state.ledger)
        return;
    QStringList names = articleNames(*m_state.ledger);
    names.sort(Qt::CaseInsensitive);
    m_combo2->addItems(names);
    m_combo2->setCurrentIndex(-1);
}

void Edita::BoxText(bool formatted) {
    if (!m_state.ledger)
        return;
    kit::db::Table& t = table();
    if (t.recordCount() == 0 || t.eof() || t.bof() || t.currentRowId() == 0) {
        for (QLineEdit* box : m_text)
            box->clear();
        return;
    }
    auto amount = [&](const char* field) {
        const auto c = t.field(QString::fromLatin1(field)).currency();
        if (!c)
            return QString();
        return formatted ? kit::formatAmount(*c) : plainAmount(*c);
    };
    m_text[0]->setText(t.field(QStringLiteral("Categoria")).textOr());
    m_text[1]->setText(t.field(QStringLiteral("Articolo")).textOr());
    m_text[2]->setText(t.field(QStringLiteral("Descrizione")).textOr());
    m_text[3]->setText(amount("Entrate"));
    m_text[4]->setText(amount("Uscite"));
    if (m_instalmentMode) {
        m_text[5]->setText(t.field(QStringLiteral("Prossima")).textOr());
        const auto resto = t.field(QStringLiteral("Resto")).integer();
        m_text[6]->setText(resto ? QString::number(*resto) : QString());
    } else {
        m_text[5]->setText(t.field(QStringLiteral("Data")).textOr());
        m_text[6]->clear();
    }
}

void Edita::FileZeroDati() {
    for (QLineEdit* box : m_text)
        box->clear();
    m_status->setText(2, QStringLiteral("0"));
    setEnabled({"mModifica", "mAggiorna", "mAnnulla", "mTaglia", "primo", "precedente",
                "successivo", "ultimo"},
               false);
    setEnabled({"mRecordNormale", "mRecordRata"}, true);
}

RecordInput Edita::input() const {
    RecordInput in;
    in.categoria = m_text[0]->text();
    in.articolo = m_text[1]->text();
    in.descrizione = m_text[2]->text();
    in.entrate = m_text[3]->text();
    in.uscite = m_text[4]->text();
    in.data = m_text[5]->text();
    in.resto = m_text[6]->text();
    return in;
}

// The boxes keep what was stored: trimmed names with their capital initial, the date in its
// stored form, "0" for amounts that were empty or not numbers.
void Edita::showStored(const NormalisedRecord& rec, const RecordInput& typed) {
    m_text[0]->setText(rec.categoria);
    m_text[1]->setText(rec.articolo);
    m_text[2]->setText(rec.descrizione);
    auto amountText = [](const QString& t) {
        return t.trimmed().isEmpty() || !kit::isNumeric(t) ? QStringLiteral("0") : t;
    };
    m_text[3]->setText(amountText(typed.entrate));
    m_text[4]->setText(amountText(typed.uscite));
    m_text[5]->setText(rec.data);
    if (rec.newCategory)
        ListaCategorie();
    if (rec.newArticle)
        ListaArticoli();
}

Edita::Stored Edita::AggiungiDato() {
    Ledger& ledger = *m_state.ledger;
    kit::ui::WindowService& ws = m_frame.windows();
    const RecordInput typed = input();
    const QDate today = ws.today();

    if (m_instalmentMode) {
        kit::Result<NormalisedRecord> rec = normaliseInstalment(typed, ledger, today);
        if (!rec) {
            ws.message(rec.error().message, kit::ui::Icon::Exclamation);
            BoxText();
            setNumber(int(ledger.rate->recordCount()));
            return Stored::Refused;
        }
        if (rec->amountWarning)
            ws.message(kMessaggioImportiNonNumerici, kit::ui::Icon::Exclamation);
        kit::Result<std::int64_t> id = AggiungiRata(ledger, *rec);
        if (!id) {
            ws.message(id.error().message, kit::ui::Icon::Exclamation);
            return Stored::Failed;
        }
        showStored(*rec, typed);
        m_status->setText(4, QString::number(ledger.rate->recordCount()));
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
        kit::Result<std::int64_t> id = spesario::AggiungiDato(ledger, *rec);
        if (!id) {
            ws.message(id.error().message, kit::ui::Icon::Exclamation);
            return Stored::Failed;
        }
        showStored(*rec, typed);
        const int count = int(ledger.generale->recordCount());
        m_frame.statusBar2()->setText(7, QString::number(count));
        m_status->setText(4, QString::number(count));
        setNumber(count);
    }
    setBoxesLocked(true);
    m_combo1->setEnabled(false);
    m_combo2->setEnabled(false);
    if (table().recordCount() > 0)
        setEnabled({"mModifica", "mTaglia", "primo", "precedente", "successivo", "ultimo"}, true);
    return Stored::Done;
}

Edita::Stored Edita::Modifica() {
    Ledger& ledger = *m_state.ledger;
    kit::ui::WindowService& ws = m_frame.windows();
    const RecordInput typed = input();
    const std::int64_t rowId = table().currentRowId();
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
    if (!m_instalmentMode)
        m_state.suppressInfoWindow = true;
    if (rec->amountWarning)
        ws.message(kMessaggioImportiNonNumerici, kit::ui::Icon::Exclamation);
    kit::Status s = m_instalmentMode ? ModificaRata(ledger, rowId, *rec)
                                     : spesario::Modifica(ledger, rowId, *rec);
    if (!s) {
        ws.message(s.error().message, kit::ui::Icon::Exclamation);
        return Stored::Failed;
    }
    showStored(*rec, typed);
    return Stored::Done;
}

Edita::Stored Edita::storePending() {
    if (addingFlag())
        return AggiungiDato();
    if (modifyingFlag())
        return Modifica();
    return Stored::Done;
}

void Edita::browseState() {
    setBoxesLocked(true);
    setEditingControls(false);
    if (table().recordCount() > 0)
        setEnabled({"mNuovo", "mModifica", "mTaglia", "primo", "precedente", "successivo", "ultimo",
                    "mRecordNormale", "mRecordRata"},
                   true);
    else
        FileZeroDati();
    m_status->setText(5, {});
}

void Edita::nuovo() {
    if (!m_state.ledger)
        return;
    if (storePending() == Stored::Failed)
        return;
    if (m_instalmentMode) {
        m_state.editorModifyingInstalment = false;
        m_state.editorAddingInstalment = true;
        setNumber(int(table().recordCount()) + 1);
    } else {
        m_state.editorModifying = false;
        m_state.editorAdding = true;
        setNumber(int(table().recordCount()) + 1);
    }
    (void)table().moveLast();
    for (int i = 0; i < (m_instalmentMode ? 7 : 6); ++i)
        m_text[i]->clear();
    setBoxesLocked(false);
    setEditingControls(true);
    setEnabled({"mModifica", "mTaglia", "primo", "precedente", "successivo", "ultimo",
                "mRecordNormale", "mRecordRata"},
               false);
    m_text[0]->setFocus();
}

void Edita::modifica() {
    if (!m_state.ledger || table().recordCount() == 0 || table().currentRowId() == 0)
        return;
    modifyingFlag() = true;
    setBoxesLocked(false);
    setEditingControls(true);
    setEnabled({"mNuovo", "mTaglia", "primo", "precedente", "successivo", "ultimo",
                "mRecordNormale", "mRecordRata"},
               false);
    if (!m_instalmentMode)
        setEnabled({"mModifica"}, false);
}

void Edita::aggiorna() {
    if (!m_state.ledger)
        return;
    if (storePending() == Stored::Failed)
        return; // the typed record stays pending so that nothing is lost
    addingFlag() = false;
    modifyingFlag() = false;
    browseState();
}

void Edita::annulla() {
    if (!m_state.ledger)
        return;
    addingFlag() = false;
    modifyingFlag() = false;
    if (table().recordCount() > 0) {
        (void)table().moveFirst();
        setNumber(1);
    } else {
        setNumber(0);
    }
    BoxText();
    browseState();
}

void Edita::elimina() {
    if (!m_state.ledger || table().recordCount() == 0 || table().currentRowId() == 0)
        return;
    kit::ui::WindowService& ws = m_frame.windows();
    const QString question = QStringLiteral("Rimuovere il record della categoria  '") +
                             m_text[0]->text() + QStringLiteral("' ?");
    if (ws.message(question, kit::ui::Icon::Question, kit::ui::Buttons::YesNo) !=
        kit::ui::Answer::Yes)
        return;
    Ledger& ledger = *m_state.ledger;
    const std::int64_t rowId = table().currentRowId();
    kit::Status s = m_instalmentMode ? deleteRata(ledger, rowId) : deleteRecord(ledger, rowId);
    if (!s) {
        ws.message(s.error().message, kit::ui::Icon::Exclamation);
        return;
    }
    (void)table().moveFirst();
    BoxText();
    addingFlag() = false;
    const int count = int(table().recordCount());
    m_status->setText(4, QString::number(count));
    if (!m_instalmentMode) {
        m_state.suppressInfoWindow = true;
        m_frame.statusBar2()->setText(7, QString::number(count));
    }
    setNumber(count > 0 ? 1 : 0);
    if (count == 0)
        FileZeroDati();
}

// Saves the pending record of the mode before a move; false when its write failed, so the
// record stays pending and the move does not happen. Previous and Next start again from the
// first record after an addition.
bool Edita::saveBeforeMove(bool restartAfterAdding) {
    const bool wasAdding = addingFlag();
    if (!wasAdding && !modifyingFlag())
        return true;
    aggiorna();
    if (addingFlag() || modifyingFlag())
        return false;
    if (wasAdding && restartAfterAdding) {
        (void)table().moveFirst();
        setNumber(table().recordCount() > 0 ? 1 : 0);
        BoxText();
    }
    return true;
}

void Edita::primo() {
    if (!m_state.ledger || !saveBeforeMove(false) || table().recordCount() == 0)
        return;
    (void)table().moveFirst();
    BoxText();
    setNumber(1);
}

void Edita::ultimo() {
    if (!m_state.ledger || !saveBeforeMove(false) || table().recordCount() == 0)
        return;
    (void)table().moveLast();
    BoxText();
    setNumber(int(table().recordCount()));
}

void Edita::precedente() {
    if (!m_state.ledger || !saveBeforeMove(true))
        return;
    if (number() >= 2) {
        (void)table().movePrevious();
        BoxText();
        setNumber(number() - 1);
    }
}

void Edita::successivo() {
    if (!m_state.ledger || !saveBeforeMove(true))
        return;
    if (number() < table().recordCount()) {
        (void)table().moveNext();
        BoxText();
        setNumber(number() + 1);
    }
}

void Edita::applyModeLayout(bool on) {
    m_instalmentMode = on;
    item("mRecordNormale")->setChecked(!on);
    item("mRecordRata")->setChecked(on);
    m_label[6]->setVisible(on);
    m_text[6]->setVisible(on);
    m_label[5]->setText(on ? QStringLiteral("Prossima rata") : QStringLiteral("Data"));
    m_text[5]->setAccessibleName(m_label[5]->text());
    const int twips = on ? kInstalmentHeightTwips : kNormalHeightTwips;
    setFixedHeight(std::max(twipsToPixels(twips, this), sizeHint().height()));
    setFixedWidth(std::max(twipsToPixels(7200, this), sizeHint().width()));
}

void Edita::setInstalmentMode(bool on) {
    applyModeLayout(on);
    if (!m_state.ledger)
        return;
    const int count = int(table().recordCount());
    m_status->setText(4, QString::number(count));
    if (count > 0) {
        (void)table().moveFirst();
        setNumber(1);
        setEnabled(
            {"mNuovo", "mModifica", "mTaglia", "primo", "precedente", "successivo", "ultimo"},
            true);
    } else {
        setNumber(0);
        FileZeroDati();
    }
    BoxText();
}

void Edita::closeEvent(QCloseEvent* event) {
    kit::ui::WindowService& ws = m_frame.windows();
    const QString question =
        QStringLiteral("L'ultimo record non è stato aggiornato! Aggiornare il record?");
    const bool savedMode = m_instalmentMode;
    // Either mode may hold a pending record; each gets its question in its own mode.
    for (bool mode : {false, true}) {
        const bool adding = mode ? m_state.editorAddingInstalment : m_state.editorAdding;
        const bool changing = mode ? m_state.editorModifyingInstalment : m_state.editorModifying;
        if (!adding && !changing)
            continue;
        m_instalmentMode = mode;
        if (ws.message(question, kit::ui::Icon::Question, kit::ui::Buttons::YesNo) ==
            kit::ui::Answer::Yes) {
            if (storePending() == Stored::Failed) {
                m_instalmentMode = savedMode;
                event->ignore(); // nothing typed is thrown away by a failed write
                return;
            }
            addingFlag() = false;
            modifyingFlag() = false;
        } else {
            annulla();
        }
    }
    m_instalmentMode = savedMode;
    m_timer->stop();
    event->accept();
    hide();
    m_frame.editorClosed();
}

} // namespace spesario
