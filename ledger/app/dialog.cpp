/*
 * Fills in the category or article list window on top of the kit's NameListWindow. The constructor
 * adds a text box above the inherited list and then refills the list. The overrides give the base
 * class the ledger table, the names to show, and the storing and deleting of a single name. Each
 * of them works on the frame's ledger for the chosen list kind.
 */
#include "dialog.h"

#include "ledgerframe.h"
#include "ledgerstate.h"
#include "listbackground.h"

#include "ui/windowservice.h"

#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace spesario {

Dialog::Dialog(LedgerFrame& frame, ListKind listKind, QWidget* owner)
    : NameListWindow(owner, frame.windows(), QStringLiteral("Dialog")), m_state(frame.state()),
      m_listKind(listKind) {
    setWindowTitle(listCaption(listKind));
    m_text1 = new QLineEdit(content());
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setAccessibleName(listKind == ListKind::Cat ? QStringLiteral("Categoria")
                                                         : QStringLiteral("Articolo"));
    list()->setAccessibleName(windowTitle());
    paintListBackground(m_text1);
    paintListBackground(list());
    auto* layout = new QVBoxLayout(content());
    layout->addWidget(m_text1);
    layout->addWidget(list(), 1);
    setBoxes({m_text1});
    finishBuilding();

    refillList();
    // The window is never smaller than 320 by 360 pixels, and its size is then fixed.
    setFixedSize(sizeHint().expandedTo(QSize(320, 360)));
}

Dialog::~Dialog() = default;

kit::db::Table* Dialog::table() const {
    // With no ledger open there is no table, and the name list is empty.
    if (!m_state.ledger)
        return nullptr;
    return m_listKind == ListKind::Cat ? m_state.ledger->categorie.get()
                                       : m_state.ledger->articoli.get();
}

kit::Result<QStringList> Dialog::listNames() const {
    if (!m_state.ledger)
        return QStringList();
    return spesario::listNames(*m_state.ledger, m_listKind);
}

Dialog::Stored Dialog::storeNew() {
    kit::ui::WindowService& ws = windows();
    // This dereferences the ledger without a check, so an open ledger is a precondition.
    kit::Result<AddedName> added = addListName(*m_state.ledger, m_listKind, m_text1->text());
    if (!added) {
        ws.message(added.error().message, kit::ui::Icon::Exclamation);
        // A ledger error gives Failed and an empty or existing name gives Refused; only Done
        // refills the list.
        return Stored::Failed;
    }
    switch (added->outcome) {
    case AddedName::Outcome::Empty:
        ws.message(emptyNameMessage(m_listKind), kit::ui::Icon::Exclamation);
        return Stored::Refused;
    case AddedName::Outcome::Exists:
        // An existing category gets a question icon, while an existing article only gets an
        // information icon.
        ws.message(existingNameMessage(m_listKind, added->name), m_listKind == ListKind::Cat
                                                                     ? kit::ui::Icon::Question
                                                                     : kit::ui::Icon::Information);
        return Stored::Refused;
    case AddedName::Outcome::Added:
        break;
    }
    refillList();
    return Stored::Done;
}

kit::Status Dialog::deleteName(const QString& name) {
    kit::Result<bool> deleted = deleteListName(*m_state.ledger, m_listKind, name);
    if (!deleted)
        return deleted.error();
    // A name still in use is kept and the user is told, but the call still returns success; only a
    // ledger error reaches the base class as a failure.
    if (!*deleted)
        windows().message(nameInUseMessage(m_listKind, name), kit::ui::Icon::Information);
    return {};
}

} // namespace spesario
