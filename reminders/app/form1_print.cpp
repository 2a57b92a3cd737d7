#include "form1.h"

#include "ui/listingprinter.h"
#include "ui/windowservice.h"

#include <QTreeView>

namespace scadella {

namespace {

using kit::ui::ListingColumn;

// Landscape, rows in size 8 from y 700, 250 apart; a row at 10701 or below ends its page, so a
// page holds 42 rows.
kit::ui::ListingLayout listLayout() {
    kit::ui::ListingLayout layout;
    layout.orientation = kit::ui::Orientation::Landscape;
    layout.labelX = 14500;
    layout.rowFontSize = 8;
    layout.rows = {700, 250, 10701};
    return layout;
}

// Every text keeps to its column and the last one to the paper, in the printer's font: the
// characters the lists keep (130 of a description, 190 of a note) may still be too wide.
std::vector<ListingColumn> deadlineColumns() {
    return {{100, QStringLiteral("Scadenza"), 0, 1900},
            {2100, QStringLiteral("Oggetto"), 0, 4300},
            {6500, QStringLiteral("Descrizione"), 130, ListingColumn::kToPageEdge}};
}

std::vector<ListingColumn> noteColumns() {
    return {{100, QStringLiteral("Data"), 0, 1900},
            {2100, QStringLiteral("Descrizione"), 190, ListingColumn::kToPageEdge}};
}

} // namespace

// The notes print whenever there are notes, the deadlines whenever there are deadlines.
bool Form1::listPrintable() const {
    if (m_view == View::Notes)
        return !m_notes.empty();
    return m_view == View::Deadlines && m_state.deadlineCount() > 0;
}

void Form1::showPrintCommands() {
    m_actions->setEnabled({"mnuFileStampa"},
                          m_view == View::Notes ? !m_notes.empty() : m_state.deadlineCount() > 0);
}

bool Form1::mnuFileStampa() {
    if (m_state.anyModeActive() || !listPrintable())
        return false;
    const bool deadlines = m_view == View::Deadlines;
    QTreeView* list = deadlines ? m_listView1 : m_listView2;
    kit::ui::Listing listing;
    listing.title = m_ws.applicationTitle() + (deadlines ? QStringLiteral(" - Elenco scadenze")
                                                         : QStringLiteral(" - Elenco appunti"));
    listing.columns = deadlines ? deadlineColumns() : noteColumns();
    listing.rowCount = list->model()->rowCount();
    listing.cell = kit::ui::cellsOf(*list->model());
    list->setFocus();
    return kit::ui::printListing(m_ws, listLayout(), listing);
}

void Form1::mnuFileImpostaStampante() {
    if (m_state.anyModeActive() || !listPrintable())
        return;
    kit::ui::printerSetupThenPrint(m_ws, [this] { (void)mnuFileStampa(); });
}

} // namespace scadella
