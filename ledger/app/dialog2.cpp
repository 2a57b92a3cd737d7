#include "dialog2.h"

#include "ledgerframe.h"
#include "ledgerstate.h"

#include "core/dates.h"
#include "ui/windowservice.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace spesario {

namespace {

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
    static_cast<QGridLayout*>(layout())->addLayout(buttons, 2, 0, 1, 2);

    // The window sees the arrow keys before its controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    m_choice = openingChoice(m_state.calc, m_state.lastCalcChoice, m_state.periodDialogUsed);
    m_state.periodDialogUsed = true;
    m_picker1->setDate(orToday(m_state.periodPickerFrom, frame.windows()));
    m_picker2->setDate(orToday(m_state.periodPickerTo, frame.windows()));
    showChoice();
    setFixedSize(sizeHint());
}

Dialog2::~Dialog2() = default;

void Dialog2::buildOptions() {
    auto* grid = new QGridLayout(this);
    auto* period = new QGroupBox(QStringLiteral("Periodo"), this);
    period->setObjectName(QStringLiteral("FramePeriodo"));
    auto* periodBox = new QVBoxLayout(period);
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
        connect(b, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                m_choice.calcChoice = i + 1;
        });
    }
    grid->addWidget(period, 0, 0);
    grid->addWidget(calc, 1, 0);
}

void Dialog2::buildPeriodBoxes() {
    auto* grid = static_cast<QGridLayout*>(layout());
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setAccessibleName(QStringLiteral("Periodo"));
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        const int row = m_list->currentRow();
        if (row >= 0 && row < int(m_periods.size()) && m_list->currentItem()->isSelected())
            clickPeriod(m_choice, m_periods[std::size_t(row)]);
    });

    m_interval = new QGroupBox(QStringLiteral("gg/mm/aa"), this);
    m_interval->setObjectName(QStringLiteral("FrameIntervallo"));
    auto* box = new QGridLayout(m_interval);
    const auto addRow = [&](int row, const char* caption, const char* text, const char* arrow,
                            const char* picker, QLineEdit** edit, QDateEdit** date,
                            QString PeriodChoice::*bound) {
        auto* label = new QLabel(QString::fromUtf8(caption), m_interval);
        *edit = new QLineEdit(m_interval);
        (*edit)->setObjectName(QString::fromLatin1(text));
        (*edit)->setMinimumWidth(
            (*edit)->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
        label->setBuddy(*edit);
        auto* copy = new QToolButton(m_interval);
        copy->setObjectName(QString::fromLatin1(arrow));
        copy->setText(QStringLiteral("<"));
        copy->setAccessibleName(QStringLiteral("Copia la data"));
        *date = new QDateEdit(m_interval);
        (*date)->setObjectName(QString::fromLatin1(picker));
        (*date)->setCalendarPopup(true);
        (*date)->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        (*date)->setAccessibleName(label->text());
        box->addWidget(label, row, 0);
        box->addWidget(*edit, row, 1);
        box->addWidget(copy, row, 2);
        box->addWidget(*date, row, 3);
        QLineEdit* e = *edit;
        QDateEdit* d = *date;
        connect(e, &QLineEdit::textEdited, this,
                [this, bound](const QString& t) { m_choice.*bound = t; });
        connect(copy, &QToolButton::clicked, this, [this, e, d, bound] {
            m_choice.*bound = kit::formatDate(d->date());
            e->setText(m_choice.*bound);
        });
    };
    addRow(0, "Dal:", "Text1", "Command1", "DTPicker1", &m_text1, &m_picker1, &PeriodChoice::from);
    addRow(1, "fino al:", "Text2", "Command2", "DTPicker2", &m_text2, &m_picker2,
           &PeriodChoice::to);
    box->setRowStretch(2, 1);
    box->setColumnStretch(1, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(m_list, 1);
    right->addWidget(m_interval);
    grid->addLayout(right, 0, 1, 2, 1);
}

void Dialog2::showChoice() {
    for (const auto& [kind, b] : std::as_const(m_periodOptions))
        b->setChecked(kind == m_choice.periodKind);
    if (QRadioButton* b = calcOption(m_choice.calcChoice))
        b->setChecked(true);
    m_text1->setText(m_choice.from);
    m_text2->setText(m_choice.to);
    const bool interval = m_choice.periodKind == periodkind::Interval;
    m_interval->setVisible(interval);
    m_list->setVisible(!interval);
    if (!interval)
        fillList();
}

void Dialog2::fillList() {
    m_list->blockSignals(true);
    m_list->clear();
    m_periods.clear();
    if (m_state.ledger) {
        kit::Result<std::vector<ListedPeriod>> periods =
            ledgerPeriods(*m_state.ledger, m_choice.periodKind);
        if (periods)
            m_periods = std::move(periods).value();
        else
            m_frame.windows().message(periods.error().message, kit::ui::Icon::Exclamation);
    }
    for (const ListedPeriod& p : m_periods)
        m_list->addItem(p.label);
    m_list->blockSignals(false);
}

QRadioButton* Dialog2::periodOption(int periodKind) const {
    for (const auto& [kind, b] : m_periodOptions) {
        if (kind == periodKind)
            return b;
    }
    return nullptr;
}

QRadioButton* Dialog2::calcOption(int calcChoice) const {
    return m_calcOptions.value(calcChoice - 1);
}

QDate Dialog2::pickerFrom() const {
    return m_picker1->date();
}

QDate Dialog2::pickerTo() const {
    return m_picker2->date();
}

void Dialog2::ok() {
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
            const int count = int(m_calcOptions.size());
            const int from = m_choice.calcChoice - 1;
            const int to = key == Qt::Key_Down ? (from + 1) % count : (from + count - 1) % count;
            m_calcOptions[to]->setChecked(true);
            if (auto* b = qobject_cast<QRadioButton*>(watched); b && m_calcOptions.contains(b)) {
                m_calcOptions[to]->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace spesario
