/*
 * Draws a month as a sheet of day labels and lists the entries of the chosen day, reading and
 * writing the shown month, year, day and date in the shared ReminderState. CaricaMese rebuilds the
 * day labels from monthSheet for calendarMonth and calendarYear. A click on a day goes through
 * selectDay, which frames it and calls ApriAppunti to fill the entry list from the reminders
 * database. The arrows change the state and redraw at once, while the month and year choosers
 * restart the single-shot timer so that CaricaMese runs after their signal has returned. The
 * constructor sets the state to today and draws the month a second later.
 */
#include "calendarview.h"

#include "reminderstate.h"
#include "rowsmodel.h"

#include "records/calendar.h"

#include "core/dates.h"
#include "ui/rowcolours.h"
#include "ui/statuspanels.h"
#include "ui/windowservice.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

namespace scadella {

using kit::ui::twipsToPixels;

namespace {

// The design of the sheet, in twips.
constexpr int kSideLeft = 120;
constexpr int kSideWidth = 2775;
constexpr int kPanelHeight = 5895;
constexpr int kMiddleLeft = 3000;
constexpr int kMiddleWidth = 3975;
constexpr int kRightLeft = 6840;
constexpr int kDayTop = 240;
constexpr int kDayStep = 350;
constexpr int kDayHeight = 330;
constexpr int kArrow = 495;
constexpr int kBottomRow = 5280;
constexpr int kFirstYear = 1930;
constexpr int kLastYear = 2099;

// Colour of the names of days that monthSheet marks as holidays.
const QColor kHoliday{0xFF, 0x00, 0x00};

QFrame* line(QWidget* parent, QFrame::Shape shape) {
    auto* l = new QFrame(parent);
    l->setFrameShape(shape);
    l->setFrameShadow(QFrame::Plain);
    return l;
}

QLabel* bigLabel(QWidget* parent, const char* name, const QColor& colour) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setPointSizeF(24);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}

QToolButton* arrow(QWidget* parent, const char* name, bool back, const char* tip) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(back ? QStringLiteral("\u25c0") : QStringLiteral("\u25b6"));
    QFont f = b->font();
    f.setPointSizeF(16);
    b->setFont(f);
    b->setToolTip(QString::fromLatin1(tip));
    b->setAccessibleName(QString::fromLatin1(tip));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Sunken frame that holds part of the sheet: the two sides carry the day labels and the middle the
// month, year, choosers and entry list.
QWidget* panel(QWidget* parent, const char* name) {
    auto* p = new QFrame(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    // The sheet's panels keep the colour of buttons, against the container's own.
    p->setAutoFillBackground(true);
    QPalette colours = p->palette();
    colours.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    p->setPalette(colours);
    return p;
}

} // namespace

DayLabel::DayLabel(int day, QWidget* parent) : QLabel(parent), m_day(day) {
    setCursor(Qt::PointingHandCursor);
}

// Only the left button emits clicked, with the day this label was made for; the base class still
// gets the event.
void DayLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit clicked(m_day);
    QLabel::mousePressEvent(event);
}

// Qt delivers a press before a double click, so a double click on a day has already selected it
// through clicked before doubleClicked is emitted.
void DayLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit doubleClicked(m_day);
    QLabel::mouseDoubleClickEvent(event);
}

CalendarView::CalendarView(ReminderState& state, kit::ui::WindowService& ws, QWidget* parent)
    : QFrame(parent), m_state(state), m_ws(ws) {
    setObjectName(QStringLiteral("Contenitore"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x80, 0x80, 0xFF));
    setPalette(p);

    m_picture1 = panel(this, "Picture1");
    m_picture2 = panel(this, "Picture2");
    m_picture3 = panel(this, "Picture3");
    // Each side panel gets a vertical rule at 600 twips, between the numbers (60 to 540 twips) and
    // the names (from 720 twips).
    for (QWidget* side : {m_picture1, m_picture2}) {
        side->resize(twipsToPixels(kSideWidth, this), twipsToPixels(kPanelHeight, this));
        line(side, QFrame::VLine)
            ->setGeometry(twipsToPixels(600, this), 0, 2, twipsToPixels(kPanelHeight, this));
    }
    m_picture1->move(twipsToPixels(kSideLeft, this), twipsToPixels(kSideLeft, this));
    m_picture2->move(twipsToPixels(kRightLeft, this), twipsToPixels(kSideLeft, this));
    m_picture3->setGeometry(twipsToPixels(kMiddleLeft, this), twipsToPixels(kSideLeft, this),
                            twipsToPixels(kMiddleWidth, this), twipsToPixels(kPanelHeight, this));
    buildMiddle();

    // These values are overwritten when CaricaMese runs, which sets calendarDay to 1 and then
    // selects today if it falls in the month.
    const QDate today = m_ws.today();
    m_state.calendarMonth = today.month();
    m_state.calendarYear = today.year();
    m_state.calendarDay = today.day();
    m_state.calendarDate = today;

    // Drawn once a second after the window is made, and again after a chooser has picked.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &CalendarView::CaricaMese);
    m_timer->start(1000);
}

// Builds the middle panel and wires its controls; placeMiddle sets their geometry here and again
// on every resize.
void CalendarView::buildMiddle() {
    m_monthBack = arrow(m_picture3, "PMesePrecedente", true, "Mese precedente");
    m_monthOn = arrow(m_picture3, "PMeseSuccessivo", false, "Mese successivo");
    m_yearBack = arrow(m_picture3, "PAnnoPrecedente", true, "Anno precedente");
    m_yearOn = arrow(m_picture3, "PAnnoSuccessivo", false, "Anno successivo");
    connect(m_monthBack, &QToolButton::clicked, this, &CalendarView::previousMonth);
    connect(m_monthOn, &QToolButton::clicked, this, &CalendarView::nextMonth);
    connect(m_yearBack, &QToolButton::clicked, this, &CalendarView::previousYear);
    connect(m_yearOn, &QToolButton::clicked, this, &CalendarView::nextYear);

    m_label5 = bigLabel(m_picture3, "Label5", QColor(0xC0, 0x40, 0x00));
    m_label6 = bigLabel(m_picture3, "Label6", QColor(0x00, 0x00, 0xFF));
    m_topLine = line(m_picture3, QFrame::HLine);
    m_bottomLine = line(m_picture3, QFrame::HLine);

    m_combo1 = new QComboBox(m_picture3);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->setAccessibleName(QStringLiteral("Mese"));
    for (int m = 1; m <= 12; ++m)
        m_combo1->addItem(kit::monthName(m));
    m_combo2 = new QComboBox(m_picture3);
    m_combo2->setObjectName(QStringLiteral("Combo2"));
    m_combo2->setAccessibleName(QStringLiteral("Anno"));
    // The chooser starts with 170 years, from kFirstYear to kLastYear; showYearInChooser adds
    // others the arrows reach.
    for (int y = kFirstYear; y <= kLastYear; ++y)
        m_combo2->addItem(QString::number(y));
    connect(m_combo1, &QComboBox::activated, this, &CalendarView::monthChosen);
    connect(m_combo2, &QComboBox::activated, this, &CalendarView::yearChosen);

    m_listView3 = new QTreeView(m_picture3);
    m_listView3->setObjectName(QStringLiteral("ListView3"));
    m_listView3->setRootIsDecorated(false);
    m_listView3->setUniformRowHeights(true);
    m_listView3->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listView3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView3->setContextMenuPolicy(Qt::CustomContextMenu);
    // A one-column model with an empty header; ApriAppunti puts the selected date in the header.
    m_entries = new RowsModel({QString()}, m_listView3);
    m_listView3->setModel(m_entries);
    m_listView3->header()->setStretchLastSection(true);
    kit::ui::applyRowColours(m_listView3);
    placeMiddle();
}

// Lays out the middle panel from its current width: month arrows in the top corners, year arrows
// on the bottom row, each big label between its two arrows. The choosers are centred and no wider
// than 2200 twips or the panel, and the list fills the space between them, its width kept from
// going below zero.
void CalendarView::placeMiddle() {
    const int w = m_picture3->width();
    const int arrowSize = twipsToPixels(kArrow, this);
    const int bottom = twipsToPixels(kBottomRow, this);
    m_monthBack->setGeometry(0, 0, arrowSize, arrowSize);
    m_monthOn->setGeometry(w - arrowSize, 0, arrowSize, arrowSize);
    m_yearBack->setGeometry(0, bottom, arrowSize, arrowSize);
    m_yearOn->setGeometry(w - arrowSize, bottom, arrowSize, arrowSize);
    m_label5->setGeometry(arrowSize, 0, std::max(0, w - 2 * arrowSize), twipsToPixels(480, this));
    m_label6->setGeometry(arrowSize, bottom, std::max(0, w - 2 * arrowSize),
                          twipsToPixels(kPanelHeight - kBottomRow, this));
    m_topLine->setGeometry(0, twipsToPixels(480, this), w, 2);
    m_bottomLine->setGeometry(0, bottom, w, 2);
    const int comboWidth = std::min(w, twipsToPixels(2200, this));
    m_combo1->setGeometry((w - comboWidth) / 2, twipsToPixels(600, this), comboWidth,
                          m_combo1->sizeHint().height());
    m_combo2->setGeometry((w - comboWidth) / 2, twipsToPixels(4800, this), comboWidth,
                          m_combo2->sizeHint().height());
    m_listView3->setGeometry(twipsToPixels(50, this), twipsToPixels(1080, this),
                             std::max(0, w - twipsToPixels(200, this)), twipsToPixels(3615, this));
}

// Centres the panels vertically when the view is taller than a panel. The middle grows with the
// width but not below half its design width, and the right panel is kept 120 twips from the right
// edge while the left one keeps its x. For example, a view 100 pixels taller than a panel puts
// every panel's top at 50.
void CalendarView::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    const int side = twipsToPixels(kSideWidth, this);
    const int height = twipsToPixels(kPanelHeight, this);
    const int top = this->height() > height ? (this->height() - height) / 2 : 0;
    const int middleWidth = std::max(twipsToPixels(kMiddleWidth, this) / 2,
                                     width() - 2 * side - twipsToPixels(450, this));
    m_picture1->move(m_picture1->x(), top);
    m_picture2->move(width() - side - twipsToPixels(120, this), top);
    m_picture3->setGeometry(m_picture3->x(), top, middleWidth, height);
    placeMiddle();
}

// Days map to index day - 1; a day outside 1 to the number of labels drawn gives nullptr, so day
// 31 in a 30-day month has no label.
DayLabel* CalendarView::numberLabel(int day) const {
    return day >= 1 && std::size_t(day) <= m_numbers.size() ? m_numbers[std::size_t(day - 1)]
                                                            : nullptr;
}

DayLabel* CalendarView::nameLabel(int day) const {
    return day >= 1 && std::size_t(day) <= m_names.size() ? m_names[std::size_t(day - 1)] : nullptr;
}

QDate CalendarView::shownMonth() const {
    return QDate(m_state.calendarYear, m_state.calendarMonth, 1);
}

// Empties the entry list and its header together with m_dayEntries, so entryRecord has no rows to
// map.
void CalendarView::clearEntries() {
    m_entries->setHeader(0, QString());
    m_dayEntries.clear();
    m_entries->setRows({});
}

// The busy pointer is shown while today's month is loaded; CaricaMese then frames today and lists
// its entries.
void CalendarView::CaricaCalendario() {
    kit::ui::BusyPointer busy(m_ws);
    const QDate today = m_ws.today();
    m_state.calendarMonth = today.month();
    m_state.calendarYear = today.year();
    CaricaMese();
}

// A pending chooser redraw is stopped first, so it cannot draw the month a second time. The header
// and choosers follow the state, the old labels are deleted and a new number and name label is
// made for each day monthSheet returns. If today is not in the month, the date stays on the 1st,
// with no day framed and the list empty.
void CalendarView::CaricaMese() {
    m_timer->stop();
    m_state.dayListShown = false;
    clearEntries();
    const QDate first = shownMonth();
    // An invalid month from the state, such as month 0, leaves the sheet as it was after its
    // entries are cleared.
    if (!first.isValid())
        return;
    m_label5->setText(NomeMese(first));
    m_label6->setText(kit::formatYear(first));
    m_combo1->setCurrentIndex(first.month() - 1);
    showYearInChooser(first.year());

    for (DayLabel* l : m_numbers)
        delete l;
    for (DayLabel* l : m_names)
        delete l;
    m_numbers.clear();
    m_names.clear();

    const QDate today = m_ws.today();
    m_state.calendarDay = 1;
    m_state.calendarDate = first;
    QFont numberFont = font();
    numberFont.setBold(true);
    numberFont.setPointSizeF(13.5);
    QFont nameFont = font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(9.75);
    for (const CalendarDay& day : monthSheet(first.month(), first.year(), today)) {
        // Days 1 to 15 fill rows 0 to 14 on the left and later days start again at row 0 on the
        // right. Day 20 is row 4, at 240 + 350 × 4 = 1640 twips; day 31 is row 15, at 5490 twips,
        // ending at 5820 within the 5895-twip panel.
        const bool left = day.day <= 15;
        QWidget* side = left ? m_picture1 : m_picture2;
        const int row = left ? day.day - 1 : day.day - 16;
        const int y = twipsToPixels(kDayTop + kDayStep * row, this);
        const int h = twipsToPixels(kDayHeight, this);
        auto* number = new DayLabel(day.day, side);
        number->setObjectName(
            QStringLiteral("%1(%2)").arg(left ? "Label1" : "Label3").arg(day.day));
        number->setText(QString::number(day.day));
        number->setFont(numberFont);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Wider than the design's 345 twips, so that two bold digits fit inside the frame.
        number->setGeometry(twipsToPixels(60, this), y, twipsToPixels(480, this), h);
        auto* name = new DayLabel(day.day, side);
        name->setObjectName(QStringLiteral("%1(%2)").arg(left ? "Label2" : "Label4").arg(day.day));
        name->setText(day.name);
        name->setFont(nameFont);
        name->setGeometry(twipsToPixels(720, this), y, twipsToPixels(1545, this), h);
        if (day.holiday) {
            QPalette p = name->palette();
            p.setColor(QPalette::WindowText, kHoliday);
            name->setPalette(p);
        }
        for (DayLabel* l : {number, name}) {
            connect(l, &DayLabel::clicked, this, &CalendarView::selectDay);
            // A double click reselects the day, reading its entries again, before dayDoubleClicked
            // tells the owner.
            connect(l, &DayLabel::doubleClicked, this, [this](int d) {
                selectDay(d);
                emit dayDoubleClicked();
            });
            l->show();
        }
        m_numbers.push_back(number);
        m_names.push_back(name);
        if (day.today)
            selectDay(day.day);
    }
}

// A day with no label is ignored. Otherwise only that day's number and name get a box frame, the
// state's day and date are set from the shown month and year, and the day's entries are listed.
void CalendarView::selectDay(int day) {
    if (!numberLabel(day))
        return;
    for (std::size_t i = 0; i < m_numbers.size(); ++i) {
        const QFrame::Shape shape = int(i) + 1 == day ? QFrame::Box : QFrame::NoFrame;
        m_numbers[i]->setFrameShape(shape);
        m_names[i]->setFrameShape(shape);
    }
    m_state.calendarDay = day;
    m_state.calendarDate = QDate(m_state.calendarYear, m_state.calendarMonth, day);
    ApriAppunti();
}

// Entries are read only when reminders are open and their calendar is set; a failed read is
// reported and leaves the list empty. m_dayEntries keeps the read rows so entryRecord can map a
// list row back to its record.
void CalendarView::ApriAppunti() {
    m_state.dayListShown = true;
    m_entries->setHeader(0, kit::formatFullDate(m_state.calendarDate));
    m_dayEntries.clear();
    if (m_state.reminders && m_state.reminders->calendarSet) {
        kit::Result<std::vector<DayEntry>> entries =
            dayEntries(*m_state.reminders->db, m_state.calendarDate);
        if (!entries)
            m_ws.message(entries.error().message, kit::ui::Icon::Exclamation);
        else
            m_dayEntries = std::move(entries).value();
    }
    std::vector<QStringList> rows;
    rows.reserve(m_dayEntries.size());
    for (const DayEntry& e : m_dayEntries)
        rows.push_back({e.text});
    m_entries->setRows(std::move(rows));
}

// An invalid date changes nothing. CaricaMese may first frame today, and selectDay then moves the
// frame to the requested day.
void CalendarView::showDay(const QDate& day) {
    if (!day.isValid())
        return;
    m_state.calendarMonth = day.month();
    m_state.calendarYear = day.year();
    CaricaMese();
    selectDay(day.day());
}

// The month before January of year 1 is refused, so the sheet never goes below year 1.
void CalendarView::previousMonth() {
    const QDate to = shownMonth().addMonths(-1);
    if (!to.isValid() || to.year() < 1)
        return;
    m_state.calendarMonth = to.month();
    m_state.calendarYear = to.year();
    CaricaMese();
}

void CalendarView::nextMonth() {
    const QDate to = shownMonth().addMonths(1);
    if (!to.isValid())
        return;
    m_state.calendarMonth = to.month();
    m_state.calendarYear = to.year();
    CaricaMese();
}

// Year 1 is the earliest the arrow reaches; nextYear stops where QDate can no longer add a year.
void CalendarView::previousYear() {
    if (m_state.calendarYear <= 1)
        return;
    --m_state.calendarYear;
    CaricaMese();
}

void CalendarView::nextYear() {
    if (!shownMonth().addYears(1).isValid())
        return;
    ++m_state.calendarYear;
    CaricaMese();
}

// The month is stored at once but drawn 50 ms later by the timer, after the chooser's activation
// has finished.
void CalendarView::monthChosen(int index) {
    m_state.calendarMonth = index + 1;
    m_timer->start(50);
}

// The year is taken from the item text, since the chooser's items do not map to years by index
// once years have been inserted.
void CalendarView::yearChosen(int index) {
    m_state.calendarYear = m_combo2->itemText(index).toInt();
    m_timer->start(50);
}

// The chooser lists 1930 to 2099 and any other year the arrows reach, in order.
void CalendarView::showYearInChooser(int year) {
    // A year not yet listed is inserted before the first item with a greater year: 2100 goes after
    // 2099 at the end, 1929 at index 0.
    const QString text = QString::number(year);
    int index = m_combo2->findText(text);
    if (index < 0) {
        index = 0;
        while (index < m_combo2->count() && m_combo2->itemText(index).toInt() < year)
            ++index;
        m_combo2->insertItem(index, text);
    }
    m_combo2->setCurrentIndex(index);
}

} // namespace scadella
