/*
 * Shows the share picker: a sorted list of shares, a text box and OK and Annulla buttons. A click
 * on an item copies it into the box, and a double click copies it and confirms. The outcome is
 * written into the CalcState passed in: ok sets shareChosen and selectedShare, while Annulla and
 * Escape set sharePickerCancelled. Neither flag is cleared here.
 */
#include "dialogazione.h"

#include "portfolio/calc/calcstate.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace quotella {

DialogAzione::DialogAzione(QStringList shares, CalcState& calc, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_calc(calc) {
    setObjectName(QStringLiteral("DialogAzione"));
    setWindowTitle(QStringLiteral("Calcola azione"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setAccessibleName(QStringLiteral("Azioni"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Text1"));
    m_name->setAccessibleName(QStringLiteral("Azione"));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* okButton = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    okButton->setObjectName(QStringLiteral("OKButton"));
    okButton->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_name);
    layout->addWidget(buttons);

    // Sorted without regard to case, so "abc" comes before "Bcd" whatever order the caller passed.
    shares.sort(Qt::CaseInsensitive);
    m_list->addItems(shares);
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { m_name->setText(item->text()); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        m_name->setText(item->text());
        ok();
    });
    connect(okButton, &QPushButton::clicked, this, &DialogAzione::ok);
    connect(cancel, &QPushButton::clicked, this, &DialogAzione::annulla);
}

// An empty name keeps the picker open; a name typed by hand is taken as it is.
void DialogAzione::ok() {
    // The emptiness test is on the untrimmed text, while the stored name is trimmed, so " ABC " is
    // kept as "ABC".
    if (m_name->text().isEmpty())
        return;
    m_calc.shareChosen = true;
    m_calc.selectedShare = m_name->text().trimmed();
    accept();
}

void DialogAzione::annulla() {
    // The flag is set before the dialog closes, so the caller can read it as soon as exec returns.
    m_calc.sharePickerCancelled = true;
    QDialog::reject();
}

// Escape leaves the picker as Annulla does.
void DialogAzione::reject() {
    annulla();
}

} // namespace quotella
