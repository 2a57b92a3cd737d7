/*
 * Edits each share's value of today, one share at a time, on top of RecordEditor. It keeps its own
 * list of the shares, taken from the lookup at construction, and moves through it by 1-based
 * position with its own first, previous, next and last moves. Each shown share also moves the
 * odierno table's cursor to its row, so the base editor's change targets that record. storeChange
 * parses the typed value, saves it with today's date, and then updates the list entry, the date
 * label and todayValueChanged in the shared state.
 */
#include "dialogodier.h"

#include "portfolioframe.h"
#include "portfoliostate.h"

#include "core/dates.h"
#include "core/numbers.h"
#include "portfolio/records/todayvalues.h"
#include "ui/commafilter.h"
#include "ui/statuspanels.h"
#include "ui/windowservice.h"
#include "widgets/namedactions.h"

#include <QAction>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace quotella {

namespace {

// Returned by restItems; they match the object names given to the move actions in buildMoves.
const QStringList kMoveItems = {"mnuRecordPrimo", "mnuRecordPrecedente", "mnuRecordSuccessivo",
                                "mnuRecordUltimo"};

kit::widgets::RecordEditor::Texts valueTexts() {
    kit::widgets::RecordEditor::Texts texts;
    texts.changing = QStringLiteral(" Modifica valore");
    return texts;
}

// Only a change of the shown value; the moves go through the shares, not the table.
kit::widgets::RecordEditor::Layout valueLayout() {
    kit::widgets::RecordEditor::Layout layout;
    layout.recordMenu = QStringLiteral("mnuRecord");
    // There are no new or delete items: only existing values are changed.
    layout.newItem.clear();
    layout.changeItem = QStringLiteral("mnuRecordModifica");
    layout.saveItem = QStringLiteral("mnuRecordAggiorna");
    layout.cancelItem = QStringLiteral("mnuRecordAnnulla");
    layout.deleteItem.clear();
    // The base editor's own moves are off; buildMoves adds moves over m_shares instead.
    layout.moves = false;
    layout.arrowsCycleBoxes = false;
    layout.labels = {{1, QStringLiteral(" Record N°")}, {3, QStringLiteral("di")}};
    return layout;
}

kit::widgets::RecordEditor::Options valueOptions() {
    kit::widgets::RecordEditor::Options options;
    options.cancelKeepsChangedRecord = true;
    options.refusalKeepsTyping = true;
    return options;
}

} // namespace

Dialogodier::Dialogodier(PortfolioFrame& frame, ShareLookup shares, QWidget* owner)
    : RecordEditor(owner, frame.windows(), QStringLiteral("Dialogodier"), valueTexts(),
                   valueLayout(), valueOptions()),
      m_state(frame.state()), m_shares(shares.shares()) {
    setWindowTitle(QStringLiteral("Valore odierno della quota"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    buildBoxes();
    addFileMenu();
    addRecordMenu();
    buildMoves();
    finishBuilding();
    // Status panel 4 shows the share count. Position 1 is shown first, or 0 when there are no
    // shares.
    statusBar()->setText(4, QString::number(m_shares.size()));
    showShare(m_shares.empty() ? 0 : 1);
    setFixedSize(sizeHint());
}

Dialogodier::~Dialogodier() = default;

void Dialogodier::buildBoxes() {
    const auto box = [this](const char* name, const char* label) {
        auto* b = new QLineEdit(content());
        b->setObjectName(QString::fromLatin1(name));
        b->setAccessibleName(QString::fromUtf8(label));
        return b;
    };
    m_label1 = box("Label1", "Azione:");
    m_label1->setReadOnly(true);
    m_label2 = box("Label2", "Ultima modifica:");
    m_label2->setReadOnly(true);
    m_text1 = box("Text1", "Valore quota:");
    QFont big = m_text1->font();
    big.setBold(true);
    big.setPointSize(12);
    m_text1->setFont(big);
    m_text1->setAlignment(Qt::AlignRight);
    kit::ui::installCorreggiVirgola(m_text1);
    auto* form = new QFormLayout(content());
    form->addRow(QStringLiteral("Azione:"), m_label1);
    form->addRow(QStringLiteral("Ultima modifica:"), m_label2);
    form->addRow(QStringLiteral("Valore quota:"), m_text1);
    // Wide enough for about 36 "x" characters in the box's font.
    m_label1->setMinimumWidth(m_label1->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 36);
    // Only m_text1 is passed to setBoxes; the two read-only boxes are not.
    setBoxes({m_text1});
}

void Dialogodier::buildMoves() {
    QMenu* select = menus()->addMenu(QStringLiteral("&Seleziona"));
    select->setObjectName(QStringLiteral("mnuSeleziona"));
    // Each row gives the action's object name, caption, shortcut, toolbar key, tooltip and the
    // member it calls.
    const struct {
        const char* name;
        const char* caption;
        const char* shortcut;
        const char* key;
        const char* tip;
        void (Dialogodier::*move)();
    } moves[] = {
        {"mnuRecordPrimo", "&Primo record", "Shift+F1", "primo", "Primo record",
         &Dialogodier::primoValore},
        {"mnuRecordPrecedente", "Record pr&ecedente", "Shift+F2", "precedente", "Record precedente",
         &Dialogodier::valorePrecedente},
        {"mnuRecordSuccessivo", "Record &successivo", "Shift+F3", "successivo", "Record successivo",
         &Dialogodier::valoreSuccessivo},
        {"mnuRecordUltimo", "&Ultimo Record", "Shift+F4", "ultimo", "Ultimo record",
         &Dialogodier::ultimoValore},
    };
    addRecordButtons();
    addToolbarSeparator();
    for (const auto& m : moves) {
        QAction* item = actions().addItem(select, QString::fromLatin1(m.name),
                                          QString::fromUtf8(m.caption), QKeySequence(m.shortcut));
        connect(item, &QAction::triggered, this, m.move);
        addButton(QString::fromLatin1(m.key), QString::fromLatin1(m.tip), item);
    }
    addToolbarSeparator();
    addExitButton();
}

kit::db::Table* Dialogodier::table() const {
    return m_state.portfolio ? m_state.portfolio->odierno.get() : nullptr;
}

QStringList Dialogodier::restItems() const {
    return kMoveItems;
}

ShareRecord* Dialogodier::shown() {
    const int n = number();
    // Positions are 1-based, so number 1 is m_shares[0]; 0, or any number past the end, gives
    // nullptr.
    return n >= 1 && n <= int(m_shares.size()) ? &m_shares[std::size_t(n - 1)] : nullptr;
}

// The table's cursor follows the shown share, so that Modify changes its record.
void Dialogodier::BoxText() {
    const ShareRecord* share = shown();
    if (!share) {
        clearBoxes();
        m_label1->clear();
        m_label2->clear();
        return;
    }
    m_label1->setText(share->name);
    // A share without a date shows an empty label.
    m_label2->setText(share->data.value_or(QString()));
    m_text1->setText(share->value ? kit::formatAmount3(*share->value) : QString());
    if (kit::db::Table* t = table())
        (void)moved(t->moveToRowId(share->rowId));
}

void Dialogodier::showShare(int position) {
    setNumber(position);
    BoxText();
}

void Dialogodier::primoValore() {
    // editPending blocks every move while a change is open, so the cursor stays on the record
    // being changed.
    if (!editPending() && !m_shares.empty())
        showShare(1);
}

void Dialogodier::valorePrecedente() {
    // The test number() >= 2 stops at the first share; at position 1 nothing happens.
    if (!editPending() && number() >= 2)
        showShare(number() - 1);
}

void Dialogodier::valoreSuccessivo() {
    if (!editPending() && number() < int(m_shares.size()))
        showShare(number() + 1);
}

void Dialogodier::ultimoValore() {
    if (!editPending() && !m_shares.empty())
        showShare(int(m_shares.size()));
}

void Dialogodier::changeStarted() {
    m_text1->selectAll();
    m_text1->setFocus();
}

void Dialogodier::afterCancel() {
    const ShareRecord* share = shown();
    // After a cancel the box shows the stored value through formatPlain, whereas BoxText uses
    // formatAmount3.
    m_text1->setText(share && share->value ? kit::formatPlain(*share->value) : QString());
    m_text1->deselect();
}

Dialogodier::Stored Dialogodier::storeChange(std::int64_t rowId) {
    kit::ui::WindowService& ws = windows();
    ShareRecord* share = shown();
    // Refused when no share is shown, the shown share's row is not the row being saved, or no
    // portfolio is open.
    if (!share || share->rowId != rowId || !m_state.portfolio)
        return Stored::Refused;
    const kit::Result<kit::Currency> value = parseTodayValue(m_text1->text());
    if (!value) {
        ws.message(value.error().message, kit::ui::Icon::Exclamation);
        // On a bad value the box returns to the stored value, selected for retyping.
        m_text1->setText(share->value ? kit::formatAmount3(*share->value) : QString());
        m_text1->selectAll();
        m_text1->setFocus();
        return Stored::Refused;
    }
    const QDate today = ws.today();
    if (kit::Status s = saveTodayValue(*m_state.portfolio, *share, *value, today); !s) {
        ws.message(s.error().message, kit::ui::Icon::Exclamation);
        return Stored::Failed;
    }
    // The list entry and date label change only after the save succeeds, so a failure leaves the
    // shown share as it was stored.
    share->data = kit::formatDate(today);
    share->value = *value;
    m_label2->setText(*share->data);
    // Records in the shared state that a value of today was changed.
    m_state.todayValueChanged = true;
    return Stored::Done;
}

} // namespace quotella
