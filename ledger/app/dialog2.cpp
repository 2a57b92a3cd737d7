/*
 * Builds the period dialog from radio buttons for the period kind and the calculation kind, plus a
 * kit interval panel, and all of them write into one PeriodChoice. The constructor takes the
 * opening choice from the ledger state, marks the dialog as used and seeds the panel's pickers.
 * showChoice then mirrors the choice on the buttons and the panel, and lists the ledger's periods
 * for every kind except Interval. ok either refuses the choice with a message or accepts the
 * dialog; reading the result is left to the caller.
 */
#include "dialog2.h"

#include "ledgerframe.h"
#include "ledgerstate.h"

#include "ui/windowservice.h"
#include "widgets/intervalpanel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace spesario {

namespace {

// A stored date that is invalid is replaced by the window service's today.
QDate orToday(const QDate& date, kit::ui::WindowService& ws) {
    return date.isValid() ? date : ws.today();
}

} // namespace

Dialog2::Dialog2(LedgerFrame& frame, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_frame(frame), m_state(frame.state()) {
    setObjectName(QStringLiteral("Dialog2"));
    setWindowTitle(QStringLiteral("Opzione periodo"));
    setModal(true);
    buildOptions();
    buildPeriodBoxes();

    auto* okButton = new QPushButton(QStringLiteral("&OK"), this);
    okButton->setObjectName(QStringLiteral("OKButton"));
    okButton->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(okButton, &QPushButton::clicked, this, &Dialog2::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancel);
    // The buttons go in row 2, beneath the option groups and the panel, across both columns.
    // buildOptions must run first, because it creates the grid that this cast relies on.
    static_cast<QGridLayout*>(layout())->addLayout(buttons, 2, 0, 1, 2);

    // The window sees the arrow keys before its controls. A key that a control leaves goes on
    // to the frames around it, so only the controls that take the focus are watched: the key
    // is seen once. A picker takes its keys through its text box.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w->focusPolicy() != Qt::NoFocus && !w->focusProxy())
            w->installEventFilter(this);
    }

    // openingChoice is read before periodDialogUsed is set, so it still sees whether this is the
    // first opening.
    m_choice = openingChoice(m_state.calc, m_state.lastCalcChoice, m_state.periodDialogUsed);
    m_state.periodDialogUsed = true;
    // The pickers start from the stored bounds, with today used for any bound that is unset.
    m_panel->setPickers(orToday(m_state.periodPickerFrom, frame.windows()),
                        orToday(m_state.periodPickerTo, frame.windows()));
    showChoice();
    // The size is fixed to fit the controls as they are first shown.
    setFixedSize(sizeHint());
}

Dialog2::~Dialog2() = default;

void Dialog2::buildOptions() {
    auto* grid = new QGridLayout(this);
    auto* period = new QGroupBox(QStringLiteral("Periodo"), this);
    period->setObjectName(QStringLiteral("FramePeriodo"));
    auto* periodBox = new QVBoxLayout(period);
    // Each period option carries its periodkind value, which is later matched against
    // m_choice.periodKind.
    const std::tuple<const char*, const char*, int> periods[] = {
        {"Option11", "Mese", periodkind::Month},
        {"Option12", "Trimestre", periodkind::Quarter},
        {"Option13", "Semestre", periodkind::Semester},
        {"Option14", "Anno", periodkind::Year},
        {"Option15", "Intervallo", periodkind::Interval},
    };
    for (const auto& [name, caption, kind] : periods) {
        auto* b = new QRadioButton(QString::fromUtf8(caption), period);
        b->setObjectName(QString::fromLatin1(name));
        periodBox->addWidget(b);
        m_periodOptions.append({kind, b});
        // A period click changes the choice through choosePeriodKind, which also sees the
        // calculation state, and then redraws everything, which refills the period list.
        connect(b, &QRadioButton::clicked, this, [this, kind] {
            choosePeriodKind(m_choice, kind, m_state.calc);
            showChoice();
        });
    }

    auto* calc = new QGroupBox(QStringLiteral("Tipo di calcolo"), this);
    calc->setObjectName(QStringLiteral("FrameCalcolo"));
    auto* calcBox = new QVBoxLayout(calc);
    const char* choices[] = {"Generale",           "Categoria",        "Articolo",
                             "Categoria/Articolo", "Totale categorie", "Totale articoli"};
    for (int i = 0; i < 6; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(choices[i]), calc);
        b->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        calcBox->addWidget(b);
        m_calcOptions.append(b);
        // The calculation options are numbered 1 to 6 in the order listed. toggled also fires for
        // the option being turned off, so only the one turned on writes calcChoice.
        connect(b, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                m_choice.calcChoice = i + 1;
        });
    }
    // Periods sit above the calculation kinds in column 0; the panel takes column 1 across both
    // rows.
    grid->addWidget(period, 0, 0);
    grid->addWidget(calc, 1, 0);
}

void Dialog2::buildPeriodBoxes() {
    m_panel = new kit::widgets::IntervalPanel(QStringLiteral("gg/mm/aa"), this);
    // The panel's signals only update m_choice, and nothing here redraws the panel.
    connect(m_panel, &kit::widgets::IntervalPanel::periodClicked, this,
            [this](const ListedPeriod& period) { clickPeriod(m_choice, period); });
    connect(m_panel, &kit::widgets::IntervalPanel::fromEdited, this,
            [this](const QString& text) { m_choice.from = text; });
    connect(m_panel, &kit::widgets::IntervalPanel::toEdited, this,
            [this](const QString& text) { m_choice.to = text; });
    static_cast<QGridLayout*>(layout())->addWidget(m_panel, 0, 1, 2, 1);
}

void Dialog2::showChoice() {
    // Checks the option of the current kind and unchecks the rest; a kind with no option leaves
    // none of them checked.
    for (const auto& [kind, b] : std::as_const(m_periodOptions))
        b->setChecked(kind == m_choice.periodKind);
    // A calcChoice outside 1 to 6 gives null, and the calculation options then stay as they were.
    if (QRadioButton* b = calcOption(m_choice.calcChoice))
        b->setChecked(true);
    m_panel->setBounds(m_choice.from, m_choice.to);
    const bool interval = m_choice.periodKind == periodkind::Interval;
    // Interval shows the from/to boxes; every other kind shows the list of periods.
    m_panel->intervalFrame()->setVisible(interval);
    m_panel->list()->setVisible(!interval);
    if (!interval)
        fillList();
}

void Dialog2::fillList() {
    std::vector<ListedPeriod> periods;
    // Without a ledger the list is emptied; a read error is shown and also leaves the list empty.
    if (m_state.ledger) {
        kit::Result<std::vector<ListedPeriod>> listed =
            ledgerPeriods(*m_state.ledger, m_choice.periodKind);
        if (listed)
            periods = std::move(listed).value();
        else
            m_frame.windows().message(listed.error().message, kit::ui::Icon::Exclamation);
    }
    m_panel->setPeriods(std::move(periods));
}

QListWidget* Dialog2::periodList() const {
    return m_panel->list();
}

QRadioButton* Dialog2::periodOption(int periodKind) const {
    for (const auto& [kind, b] : m_periodOptions) {
        if (kind == periodKind)
            return b;
    }
    return nullptr;
}

QRadioButton* Dialog2::calcOption(int calcChoice) const {
    // value() returns null for an index out of range, so calcChoice 0 (index -1) or 7 gives null.
    return m_calcOptions.value(calcChoice - 1);
}

QDate Dialog2::pickerFrom() const {
    return m_panel->pickerFrom();
}

QDate Dialog2::pickerTo() const {
    return m_panel->pickerTo();
}

void Dialog2::ok() {
    // A refusal shows its message and keeps the dialog open for another try.
    if (const std::optional<PeriodRefusal> refused = periodRefusal(m_choice)) {
        m_frame.windows().message(refused->text, kit::ui::Icon::Exclamation, kit::ui::Buttons::Ok,
                                  refused->title);
        return;
    }
    accept();
}

// Down selects the next calculation option and Up the one before, wrapping at both ends, from
// whichever control has the focus; the control still gets the key, except the options
// themselves, which would move once more.
bool Dialog2::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            // Worked example with 6 options: from calcChoice 6, from is 5 and Down gives (5+1)%6 =
            // 0, the first option; from calcChoice 1, Up gives (0+5)%6 = 5, the last option.
            const int count = int(m_calcOptions.size());
            const int from = m_choice.calcChoice - 1;
            const int to = key == Qt::Key_Down ? (from + 1) % count : (from + count - 1) % count;
            // Checking fires toggled, which writes calcChoice, so the next key starts from the new
            // option.
            m_calcOptions[to]->setChecked(true);
            if (auto* b = qobject_cast<QRadioButton*>(watched); b && m_calcOptions.contains(b)) {
                // The focus moves with the check, so the focused option and the checked option
                // stay the same.
                m_calcOptions[to]->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace spesario
