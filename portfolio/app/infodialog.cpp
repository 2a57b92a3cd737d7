/*
 * Holds what the two information windows share: a modeless dialog with fixed-size hints, read-only
 * right-aligned amount boxes, percentages coloured by sign, and a footer with the check box and
 * OK. done records the check box choice in the state and in the settings once, however the window
 * closes, and then gives the focus back to the owner.
 */
#include "infodialog.h"

#include "portfolioframe.h"
#include "portfoliostate.h"

#include "core/currency.h"
#include "core/numbers.h"
#include "settings/settingsstore.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quotella {

InfoDialog::InfoDialog(PortfolioFrame& frame, InfoWindow kind, const QString& name, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_frame(frame), m_kind(kind) {
    setObjectName(name);
    setModal(false);
}

InfoDialog::~InfoDialog() = default;

QLineEdit* InfoDialog::addBox(QGridLayout* grid, int row, int column, const char* name,
                              const char* label, bool bold) {
    auto* caption = new QLabel(QString::fromUtf8(label), grid->parentWidget());
    auto* box = new QLineEdit(grid->parentWidget());
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    // The width fits the text 000.000.000,00 plus 16 pixels.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000.000.000,00")) +
                         16);
    caption->setBuddy(box);
    if (bold) {
        QFont f = caption->font();
        f.setBold(true);
        caption->setFont(f);
        box->setFont(f);
    }
    grid->addWidget(caption, row, column);
    grid->addWidget(box, row, column + 1);
    return box;
}

void InfoDialog::showPercent(QLineEdit* box, const kit::Currency& percent) {
    box->setText(kit::formatPercent(percent));
    QPalette palette = box->palette();
    // A percentage below a default-constructed Currency shows in dark red; any other percentage
    // shows in black.
    palette.setColor(QPalette::Text, percent < kit::Currency() ? QColor(0x80, 0, 0) : Qt::black);
    box->setPalette(palette);
}

void InfoDialog::clearBoxes() {
    // This covers every QLineEdit child, including the boxes a subclass adds.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->clear();
}

void InfoDialog::addFooter(QVBoxLayout* layout, QPushButton* extra) {
    m_check1 = new QCheckBox(QStringLiteral("Visualizza questa finestra ad ogni calcolo"), this);
    m_check1->setObjectName(QStringLiteral("Check1"));
    // The check box starts from the state's current choice.
    m_check1->setChecked(m_frame.state().infoWindowEnabled);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addWidget(m_check1, 1);
    if (extra)
        row->addWidget(extra);
    row->addWidget(ok);
    layout->addLayout(row);
}

// Whatever closes the window keeps the choice of its check box, for this run and the next, and
// gives the focus back to the frame.
void InfoDialog::done(int result) {
    // m_closed makes this block run only once: closeEvent may call done as well, and a second call
    // must not write the settings again.
    if (!m_closed) {
        m_closed = true;
        PortfolioState& state = m_frame.state();
        state.infoWindowEnabled = m_check1->isChecked();
        m_frame.settings().setBool(QStringLiteral("Settings"), QStringLiteral("Finestra"),
                                   state.infoWindowEnabled);
        if (QWidget* owner = parentWidget())
            owner->activateWindow();
    }
    QDialog::done(result);
}

void InfoDialog::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    // When the close is accepted and done has not run yet, done(Rejected) is called so that the
    // choice is still saved.
    if (event->isAccepted() && !m_closed)
        done(QDialog::Rejected);
}

} // namespace quotella
