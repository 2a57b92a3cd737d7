/*
 * Builds the modal name pickers for the category, article and category/article calculations. A
 * shared constructor lays out, for each column, an optional label, a text box and a list of names
 * taken from the open ledger and sorted without regard to case, with OK and Annulla below.
 * Selecting a name in a list copies it into the box above, and OK accepts only when every box
 * holds text. The three subclasses differ only in object name, caption, the columns they pass and
 * whether a double click confirms.
 */
#include "pickers.h"

#include "ledgerframe.h"
#include "ledgerstate.h"
#include "listbackground.h"

#include "records/records.h"
#include "ui/windowservice.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace spesario {

namespace {

// Without an open ledger the result is an empty but successful list, so the picker opens with
// nothing to pick and still takes typed names.
kit::Result<QStringList> categoriesOf(LedgerFrame& frame) {
    const LedgerState& st = frame.state();
    return st.ledger ? categoryNames(*st.ledger) : kit::Result<QStringList>(QStringList());
}

kit::Result<QStringList> articlesOf(LedgerFrame& frame) {
    const LedgerState& st = frame.state();
    return st.ledger ? articleNames(*st.ledger) : kit::Result<QStringList>(QStringList());
}

} // namespace

NamePicker::NamePicker(kit::ui::WindowService& ws, const QString& name, const QString& caption,
                       QList<Column> columns, bool doubleClickIsOk, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(name);
    setWindowTitle(caption);
    setModal(true);
    auto* grid = new QGridLayout(this);
    for (int c = 0; c < columns.size(); ++c) {
        // Widget names count from 1, so the second column's box is Text2, its label Label2 and its
        // list List2.
        const QString n = QString::number(c + 1);
        auto* text = new QLineEdit(this);
        text->setObjectName(QStringLiteral("Text") + n);
        text->setAccessibleName(columns[c].label);
        if (columns[c].labelShown) {
            auto* label = new QLabel(columns[c].label, this);
            label->setObjectName(QStringLiteral("Label") + n);
            label->setBuddy(text);
            grid->addWidget(label, 0, c);
        }
        auto* list = new QListWidget(this);
        list->setObjectName(QStringLiteral("List") + n);
        list->setAccessibleName(text->accessibleName());
        paintListBackground(list);
        // A list of names that failed to load stays empty and its error is shown, once for each
        // failing column; the picker still opens.
        if (columns[c].names) {
            QStringList sorted = columns[c].names.value();
            sorted.sort(Qt::CaseInsensitive);
            list->addItems(sorted);
        } else {
            ws.message(columns[c].names.error().message, kit::ui::Icon::Exclamation);
        }
        // Only a current item that is also selected is copied, so clearing the selection leaves
        // the box as it is.
        connect(list, &QListWidget::itemSelectionChanged, this, [list, text] {
            if (QListWidgetItem* item = list->currentItem(); item && item->isSelected())
                text->setText(item->text());
        });
        // Where enabled, a double click fills the box and then tries OK, which still refuses while
        // any box is empty.
        if (doubleClickIsOk)
            connect(list, &QListWidget::itemDoubleClicked, this, [this, list, text] {
                if (QListWidgetItem* item = list->currentItem())
                    text->setText(item->text());
                ok();
            });
        grid->addWidget(text, 1, c);
        grid->addWidget(list, 2, c);
        m_texts << text;
        m_lists << list;
    }

    auto* buttons = new QHBoxLayout;
    auto* okButton = new QPushButton(QStringLiteral("&OK"), this);
    okButton->setObjectName(QStringLiteral("OKButton"));
    okButton->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancel);
    // The buttons span every column in row 3, below the lists.
    grid->addLayout(buttons, 3, 0, 1, int(columns.size()));
    connect(okButton, &QPushButton::clicked, this, &NamePicker::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // At least 260 pixels wide per column and 320 high, or the layout's size hint where that is
    // larger; two columns give at least 520 by 320.
    setFixedSize(sizeHint().expandedTo(QSize(260 * int(columns.size()), 320)));
}

NamePicker::~NamePicker() = default;

// A column out of range gives a null box through QList::value, and so an empty string.
QString NamePicker::chosen(int column) const {
    const QLineEdit* box = textBox(column);
    return box ? box->text().trimmed() : QString();
}

// On an empty box it returns without any message and leaves the picker open.
void NamePicker::ok() {
    for (const QLineEdit* box : std::as_const(m_texts)) {
        if (box->text().isEmpty())
            return;
    }
    accept();
}

Dialog1::Dialog1(LedgerFrame& frame, QWidget* owner)
    : NamePicker(frame.windows(), QStringLiteral("Dialog1"), QStringLiteral("Calcola categoria"),
                 {{QStringLiteral("Categoria"), false, categoriesOf(frame)}}, true, owner) {}

DialArt::DialArt(LedgerFrame& frame, QWidget* owner)
    : NamePicker(frame.windows(), QStringLiteral("DialArt"), QStringLiteral("Calcola articolo"),
                 {{QStringLiteral("Articolo"), false, articlesOf(frame)}}, true, owner) {}

// Two labelled columns, category then article; a double click only fills a box, and the user
// confirms with OK.
DialCombi::DialCombi(LedgerFrame& frame, QWidget* owner)
    : NamePicker(frame.windows(), QStringLiteral("DialCombi"),
                 QStringLiteral("Calcola categoria\\articolo"),
                 {{QStringLiteral("Categoria"), true, categoriesOf(frame)},
                  {QStringLiteral("Articolo"), true, articlesOf(frame)}},
                 false, owner) {}

} // namespace spesario
