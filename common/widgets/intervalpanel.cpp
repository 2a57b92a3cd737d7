/*
 * Builds a panel with a period list above a group box of two date rows. Each row holds a label, a
 * text box, a "<" copy button and a calendar date edit. setPeriods fills the list. m_periods and
 * the list rows stay index-aligned, so selecting row i reads m_periods[i], writes its start and
 * end into the boxes and emits periodClicked. Typing in a box and pressing its row's copy button
 * both end in that row's fromEdited or toEdited signal.
 */
#include "widgets/intervalpanel.h"

#include "core/dates.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kit::widgets {

IntervalPanel::IntervalPanel(const QString& frameCaption, QWidget* parent)
    : QWidget(parent), m_list(new QListWidget(this)), m_frame(new QGroupBox(frameCaption, this)) {
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setAccessibleName(QStringLiteral("Periodo"));
    connect(m_list, &QListWidget::itemSelectionChanged, this, &IntervalPanel::selectionChanged);

    m_frame->setObjectName(QStringLiteral("FrameIntervallo"));
    // The grid must be on m_frame before addBoundRow runs, since addBoundRow fetches it through
    // m_frame->layout().
    auto* box = new QGridLayout(m_frame);
    addBoundRow(0, {QStringLiteral("Dal:"), "Text1", "Command1", "DTPicker1"}, m_text1, m_picker1,
                &IntervalPanel::fromEdited);
    addBoundRow(1, {QStringLiteral("fino al:"), "Text2", "Command2", "DTPicker2"}, m_text2,
                m_picker2, &IntervalPanel::toEdited);
    // The empty row 2 takes the spare height so both date rows stay at the top; column 1, the text
    // boxes, takes the spare width.
    box->setRowStretch(2, 1);
    box->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_frame);
}

IntervalPanel::~IntervalPanel() = default;

void IntervalPanel::addBoundRow(int row, const BoundNames& names, QLineEdit*& edit,
                                QDateEdit*& date, Edited edited) {
    auto* grid = static_cast<QGridLayout*>(m_frame->layout());
    auto* label = new QLabel(names.caption, m_frame);
    edit = new QLineEdit(m_frame);
    edit->setObjectName(QString::fromLatin1(names.box));
    // Wide enough for a sample date string plus 12 pixels of margin.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) +
                          12);
    label->setBuddy(edit);
    auto* arrow = new QToolButton(m_frame);
    arrow->setObjectName(QString::fromLatin1(names.copy));
    arrow->setText(QStringLiteral("<"));
    arrow->setAccessibleName(QStringLiteral("Copia la data"));
    date = new QDateEdit(m_frame);
    date->setObjectName(QString::fromLatin1(names.picker));
    date->setCalendarPopup(true);
    date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    date->setAccessibleName(names.caption);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(arrow, row, 2);
    grid->addWidget(date, row, 3);
    // textEdited fires only for user typing, not for setText, so the copy button emits the signal
    // itself below.
    connect(edit, &QLineEdit::textEdited, this, edited);
    // The lambda captures these local pointer copies rather than the reference parameters.
    QLineEdit* e = edit;
    QDateEdit* d = date;
    connect(arrow, &QToolButton::clicked, this, [this, e, d, edited] {
        e->setText(formatDate(d->date()));
        // Calls the row's own signal through the member pointer, so listeners get a copy with the
        // box's new text just as they would get typing.
        emit(this->*edited)(e->text());
    });
}

// Only a row the user selects counts: filling the list selects nothing.
void IntervalPanel::selectionChanged() {
    const int row = m_list->currentRow();
    // The row is checked against m_periods before indexing; currentRow is -1 when no row is
    // current.
    if (row < 0 || row >= int(m_periods.size()) || !m_list->currentItem()->isSelected())
        return;
    const ListedPeriod& period = m_periods[std::size_t(row)];
    // The bounds are written before the signal, so a listener calling from() and to() already sees
    // them.
    setBounds(formatDate(period.start), formatDate(period.end));
    emit periodClicked(period);
}

void IntervalPanel::setPeriods(std::vector<ListedPeriod> periods) {
    // Blocking stops clear() from firing itemSelectionChanged while the old periods are being
    // replaced; rows are then added in m_periods order.
    m_list->blockSignals(true);
    m_list->clear();
    m_periods = std::move(periods);
    for (const ListedPeriod& p : m_periods)
        m_list->addItem(p.label);
    m_list->blockSignals(false);
}

QString IntervalPanel::from() const {
    return m_text1->text();
}

QString IntervalPanel::to() const {
    return m_text2->text();
}

void IntervalPanel::setBounds(const QString& from, const QString& to) {
    m_text1->setText(from);
    m_text2->setText(to);
}

QDate IntervalPanel::pickerFrom() const {
    return m_picker1->date();
}

QDate IntervalPanel::pickerTo() const {
    return m_picker2->date();
}

void IntervalPanel::setPickers(const QDate& from, const QDate& to) {
    m_picker1->setDate(from);
    m_picker2->setDate(to);
}

} // namespace kit::widgets
