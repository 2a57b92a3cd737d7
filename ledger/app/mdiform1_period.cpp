/*
 * Keeps the six period items of the Calcola menu consistent and turns the view commands into
 * calculations over the ticked period. tickedPeriod reads the ticked item by index, and tickPeriod
 * ticks exactly one item. The commands apply the ticked period to m_state.calc and then either run
 * the calculation or open a name picker first. The picker runs the calculation only once the user
 * accepts it. For each choice, periodCalcType gives the calculation type within a period, and one
 * less is the same calculation over the whole file.
 */
#include "mdiform1.h"

#include "dialog2.h"
#include "frmhelpopzione.h"
#include "pickers.h"

#include "calc/period.h"
#include "ui/windowservice.h"

#include <QAction>

#include <memory>

namespace spesario {

PeriodItem MDIForm1::tickedPeriod() const {
    // The first ticked item wins; if none is ticked the result is Globale.
    for (int i = 0; i < m_periodItems.size(); ++i) {
        if (m_periodItems[i]->isChecked())
            return PeriodItem(i);
    }
    return PeriodItem::Globale;
}

// Exactly one item is ticked, whatever the click did to the item's own check mark.
void MDIForm1::tickPeriod(PeriodItem item) {
    for (int i = 0; i < m_periodItems.size(); ++i)
        m_periodItems[i]->setChecked(i == int(item));
    PressedToolbar();
}

void MDIForm1::selectGlobalPeriod() {
    // A selection within a period becomes the same selection over the whole file.
    if (m_state.calc.calcType < 10 && selectsPeriod(m_state.calc.calcType))
        m_state.calc.calcType -= 1;
    tickPeriod(PeriodItem::Globale);
}

void MDIForm1::mnuCalcolaPeriodoCalcoloOpzione() {
    // The click has already moved the item's own check mark; the other five say what was ticked.
    PeriodItem previous = PeriodItem::Opzione;
    // Only items 0 to 4 are scanned; if none of them is ticked, previous stays Opzione.
    for (int i = 0; i < 5; ++i) {
        if (m_periodItems[i]->isChecked())
            previous = PeriodItem(i);
    }
    // The dialog opens only when no option period is remembered and the date command is enabled;
    // if it is still not remembered afterwards, through a cancel or a disabled command, the tick
    // returns to previous.
    if (!m_state.optionPeriod.remembered() && action("mnuViselezionaData")->isEnabled())
        showPeriodDialog();
    if (m_state.optionPeriod.remembered()) {
        tickPeriod(PeriodItem::Opzione);
        showHelpOpzione();
    } else {
        tickPeriod(previous);
    }
}

void MDIForm1::mnuViselezionaData() {
    // Nothing happens while an edit is pending or the ledger has no records.
    if (m_state.editPending() || m_state.recordCount() == 0)
        return;
    showPeriodDialog();
    if (tickedPeriod() == PeriodItem::Opzione)
        showHelpOpzione();
}

void MDIForm1::showPeriodDialog() {
    Dialog2 dialog(*this, this);
    // Cancelling leaves the option period, the ticks and the calculation state as they were.
    if (windows().execModal(dialog) != QDialog::Accepted)
        return;
    const ConfirmedPeriod confirmed = dialog.confirmed();
    // The order matters: the option and tick are set and the period applied to the calculation
    // state before runCalcChoice reads it.
    m_state.optionPeriod = confirmed.option;
    tickPeriod(PeriodItem::Opzione);
    applyPeriod(m_state.calc, confirmed.period);
    m_state.periodPickerFrom = dialog.pickerFrom();
    m_state.periodPickerTo = dialog.pickerTo();
    runCalcChoice(dialog.choice().calcChoice);
}

void MDIForm1::viewCommand(int calcChoice) {
    if (m_state.editPending() || m_state.recordCount() == 0)
        return;
    const PeriodItem ticked = tickedPeriod();
    // Over the whole file no period is applied: if periodCalcType gives 5, the calculation runs as
    // type 4, and with a picker that 4 waits in pendingCalcType until the picker is accepted.
    if (ticked == PeriodItem::Globale) {
        const int whole = periodCalcType(calcChoice) - 1;
        if (choiceNeedsPicker(calcChoice)) {
            m_state.calc.pendingCalcType = whole;
            showPicker(calcChoice);
        } else {
            m_state.calc.calcType = whole;
            runCurrentCalculation();
        }
        return;
    }
    // If PeriodoCorrente finds no period for the ticked item, today and the option, the
    // calculation keeps the period it already had.
    if (const std::optional<Period> period =
            PeriodoCorrente(ticked, windows().today(), m_state.optionPeriod))
        applyPeriod(m_state.calc, *period);
    runCalcChoice(calcChoice);
}

// What the period dialog's OK runs once the period is set, shown or not. The count of listed
// rows stays until a calculation replaces the rows: a picker may yet be cancelled.
void MDIForm1::runCalcChoice(int calcChoice) {
    m_state.lastCalcChoice = calcChoice;
    if (choiceNeedsPicker(calcChoice)) {
        m_state.calc.pendingCalcType = periodCalcType(calcChoice);
        showPicker(calcChoice);
    } else {
        m_state.calc.calcType = periodCalcType(calcChoice);
        runCurrentCalculation();
    }
}

void MDIForm1::showPicker(int calcChoice) {
    std::unique_ptr<NamePicker> picker;
    if (calcChoice == calcchoice::Categoria)
        picker = std::make_unique<Dialog1>(*this, this);
    else if (calcChoice == calcchoice::Articolo)
        picker = std::make_unique<DialArt>(*this, this);
    else
        picker = std::make_unique<DialCombi>(*this, this);
    if (windows().execModal(*picker) != QDialog::Accepted)
        return;

    CalcState& calc = m_state.calc;
    // The pending type is read before the selection is stored; Articolo sets only the article,
    // Categoria only the category, and CategoriaArticolo sets both.
    const int pending = calc.pendingCalcType;
    if (calcChoice == calcchoice::Articolo) {
        calc.selectedArticle = picker->chosen();
    } else {
        calc.selectedCategory = picker->chosen(0);
        if (calcChoice == calcchoice::CategoriaArticolo)
            calc.selectedArticle = picker->chosen(1);
    }
    const int first = periodCalcType(calcChoice) - 1;
    // The calculation runs only if the pending type belongs to this choice, either over the whole
    // file or within the period; for period type 7 that is 6 or 7, and any other value stores the
    // selection without calculating.
    if (pending == first || pending == first + 1) {
        calc.calcType = pending;
        CalcoloNormale();
    }
}

void MDIForm1::showHelpOpzione() {
    // Only one help window is kept; any earlier one is closed before the new one is made.
    if (m_helpOpzione)
        m_helpOpzione->close();
    auto* help = new frmHelpOpzione(m_state.optionPeriod.optionPeriodText, this);
    m_helpOpzione = help;
    help->show();
    help->activateWindow();
}

} // namespace spesario
