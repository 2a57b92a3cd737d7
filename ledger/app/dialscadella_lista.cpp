/*
 * Runs the shopping list's archive, print and clipboard commands, and copies catalogue entries
 * into another ledger. Saving turns the window's rows into catalogue entries and replaces the
 * stored archive. Recalling reads the archive back and rebuilds the rows, then switches the list
 * commands. Printing and the clipboard text both take their layout from shopping helpers that work
 * in twips: printing adds a title and an "n di N" counter to each page, and the clipboard measures
 * text with Label3's font.
 */
#include "dialscadella.h"

#include "copytarget.h"
#include "ledgerframe.h"
#include "ledgerstate.h"

#include "core/dates.h"
#include "core/text.h"
#include "records/catalogue.h"
#include "ui/pageprinter.h"
#include "ui/windowservice.h"
#include "widgets/copyrunner.h"
#include "widgets/copytarget.h"
#include "widgets/namedactions.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>

#include <algorithm>

namespace spesario {

namespace {

// Pairs each row's category with its article, in the same order, because the archive and copy
// calls take catalogue entries.
std::vector<CatalogueEntry> asEntries(const std::vector<ShoppingRow>& rows) {
    std::vector<CatalogueEntry> out;
    out.reserve(rows.size());
    for (const ShoppingRow& row : rows)
        out.push_back({row.categoria, row.articolo});
    return out;
}

} // namespace

// Saving replaces the archive; it asks nothing and "salva" stays on.
void DialScadella::mnuListaSalva() {
    Ledger* l = ledger();
    // An empty list is never saved, so the archive is never replaced with nothing.
    if (!l || m_rows.empty())
        return;
    // On failure the error is shown and "richiama" keeps its state. On success it is enabled,
    // because an archive now exists.
    const kit::Status saved = saveShoppingArchive(*l, asEntries(m_rows));
    if (!saved) {
        m_frame.windows().message(saved.error().message, kit::ui::Icon::Exclamation);
        return;
    }
    m_actions->setEnabled({QStringLiteral("mnuListaRichiama")}, true);
}

void DialScadella::mnuListaRichiama() {
    Ledger* l = ledger();
    if (!l)
        return;
    kit::ui::WindowService& ws = m_frame.windows();
    // The question is asked only when the window already holds rows. Any answer but Yes leaves the
    // list untouched.
    if (!m_rows.empty() &&
        ws.message(QStringLiteral("Attenzione. Richiamando la lista dell'archivio, l'elenco "
                                  "corrente verrà sostituito. Continuare? "),
                   kit::ui::Icon::Question, kit::ui::Buttons::YesNo) != kit::ui::Answer::Yes)
        return;
    kit::Result<std::vector<CatalogueEntry>> archive = shoppingArchive(*l);
    if (!archive) {
        ws.message(archive.error().message, kit::ui::Icon::Exclamation);
        return;
    }
    // The rows are cleared only after the archive was read, so a read error keeps the current
    // list.
    m_rows.clear();
    for (const CatalogueEntry& e : *archive) {
        const ShoppingRow row{e.categoria, e.acquisti};
        // Each archived entry goes in at the index that shoppingInsertPosition returns for its
        // category, rather than being appended in archive order.
        m_rows.insert(
            m_rows.begin() + std::ptrdiff_t(shoppingInsertPosition(m_rows, row.categoria)), row);
    }
    showShoppingList();
    // An empty archive leaves every command state as it was.
    if (m_rows.empty())
        return;
    // A list that was just recalled turns off mnuListaElimina and mnuListaSalva, while clearing,
    // printing, printer setup and copying come on.
    m_actions->setEnabled({QStringLiteral("mnuListaElimina"), QStringLiteral("mnuListaSalva")},
                          false);
    m_actions->setEnabled(
        {"mnuListaCancella", "mnuListaStampa", "mnuListaImpostaStampante", "mnuListaCopia"}, true);
}

void DialScadella::mnuListaStampa() {
    if (!m_rows.empty())
        printList();
}

void DialScadella::mnuListaImpostaStampante() {
    // Printing runs as the setup call's callback, so it happens only through that call, after the
    // printer step.
    if (!m_rows.empty())
        kit::ui::printerSetupThenPrint(m_frame.windows(), [this] { printList(); });
}

// Two entries to a line under each category's heading, with the title and "n di N" on every
// page.
void DialScadella::printList() {
    kit::ui::WindowService& ws = m_frame.windows();
    const QString title = ws.applicationTitle() + QStringLiteral(" - Elenco spesa del ") +
                          kit::formatLongDate(ws.today());
    std::unique_ptr<kit::ui::PagePrinter> printer =
        ws.startPrinting(kit::ui::Orientation::Portrait, title);
    if (!printer)
        return;
    kit::ui::PagePrinter& p = *printer;
    // The last line of a page stays on the sheet in use, however short.
    p.setFontSize(10);
    // The font size is set before measuring, so textHeight matches the body lines. The page breaks
    // are computed once, before any output.
    const std::vector<std::vector<PrintedText>> pages =
        shoppingPages(m_rows, std::min(shoppingprint::kPageEnd, p.scaleHeight() - p.textHeight()));
    // The busy pointer lives only inside this lambda, so it is released before any error message
    // is shown.
    kit::Status printed = [&]() -> kit::Status {
        kit::ui::BusyPointer busy(ws);
        const QString total = QString::number(pages.size());
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (i > 0)
                p.newPage();
            // The font is reset on every page, because the last entry of the previous page may
            // have left it bold.
            p.setFontSize(10);
            p.setFontBold(false);
            p.setFontItalic(false);
            p.printAt(p.scaleWidth() / 2 - p.textWidth(title) / 2, 200, title);
            p.setFontItalic(true);
            // The page counter is printed in italics at a fixed spot. For example, the third of
            // five pages prints "3 di 5".
            p.printAt(10500, 100, QString::number(i + 1) + QStringLiteral(" di ") + total);
            p.setFontItalic(false);
            for (const PrintedText& t : pages[i]) {
                p.setFontBold(t.bold);
                p.printAt(t.x, t.y, t.text);
            }
        }
        return p.endDoc();
    }();
    if (!printed)
        ws.message(printed.error().message, kit::ui::Icon::Exclamation);
}

QString DialScadella::clipboardText() const {
    // Pixel widths become twips as advance × 1440 / logical dpi. For example, 96 px at 96 dpi
    // gives 1440.
    const QFontMetrics metrics(m_label3->font());
    const double dpi = m_label3->logicalDpiX();
    return shoppingClipboardText(
        m_rows, [&](const QString& text) { return metrics.horizontalAdvance(text) * 1440.0 / dpi; },
        kit::platformLineEnd());
}

void DialScadella::mnuListaCopia() {
    if (!m_rows.empty())
        m_frame.windows().setClipboardText(clipboardText());
}

// The entries List1 shows go into another ledger: all of the catalogue, or the category's.
void DialScadella::mnuDataCopia() {
    Ledger* l = ledger();
    // Nothing happens in edit mode or when List1 shows no entries.
    if (!l || m_editMode || m_list1->count() == 0)
        return;
    kit::ui::WindowService& ws = m_frame.windows();
    const std::optional<QString> path = kit::widgets::chooseCopyTarget(
        ws, m_frame.state(), copyIntoOtherDialog(), kit::widgets::CopyInto::ExistingFile);
    if (!path)
        return;

    std::vector<CatalogueEntry> entries;
    // The AllArticles view copies the whole catalogue read from the ledger. The other view pairs
    // each List1 item with the category the combo shows.
    if (m_view == View::AllArticles) {
        kit::Result<std::vector<CatalogueEntry>> rows = catalogueRows(*l);
        if (!rows) {
            ws.message(rows.error().message, kit::ui::Icon::Exclamation);
            return;
        }
        entries = *rows;
    } else {
        for (int i = 0; i < m_list1->count(); ++i)
            entries.push_back({m_combo1->currentText(), m_list1->item(i)->text()});
    }

    std::unique_ptr<Ledger> target = openLedgerTarget(
        m_frame, *path, QStringLiteral("Impossibile utilizzare il file '") + *path);
    if (!target)
        return;
    // The work lambda captures target and entries by reference, so both must outlive the copy that
    // runCopy drives with its progress callback.
    kit::widgets::runCopy(ws, this, *target->db,
                          {*path, QStringLiteral("I record sono stati copiati nel database:")},
                          [&](const std::function<void(int)>& progress) {
                              return copyCatalogue(*target, entries, progress);
                          });
}

} // namespace spesario
