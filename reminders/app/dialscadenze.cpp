/*
 * Shows the due deadlines one at a time, stepping the cursor of the deadline table held in the
 * shared ReminderState and updating the owning ReminderFrame. The frame's findDue starts a run,
 * after which showDue fills the boxes; avanti and elimina move on with moveToDue and call
 * endReached when nothing more is due. While dueBlinking is set, the 600 ms timer makes the
 * counts, the subject and the frame's alert icon blink. Closing by any route returns the program
 * to Idle and reloads the frame's table.
 */
#include "dialscadenze.h"

#include "edita.h"
#include "reminderframe.h"
#include "reminderstate.h"

#include "core/dates.h"
#include "ui/statuspanels.h"
#include "ui/windowservice.h"
#include "widgets/namedactions.h"
#include "widgets/toolbaricons.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace scadella {

namespace {

const QString kInCorso = QStringLiteral("scadenze in corso...");
const QColor kOrange{0xC0, 0x40, 0x00};
const QColor kBoxBack{0xF2, 0xF4, 0xF2};

// Bordered orange count box, at least 700 twips wide, used for both the current count and the
// total.
QLabel* countLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    l->setToolTip(QStringLiteral("Numero scadenze"));
    l->setMinimumWidth(kit::ui::twipsToPixels(700, parent));
    QFont f = l->font();
    f.setPointSizeF(13.5);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, kOrange);
    l->setPalette(p);
    return l;
}

// A search for the next due deadline that failed is reported and counts as the end.
bool reached(kit::ui::WindowService& ws, const kit::Result<bool>& due) {
    if (due)
        return *due;
    ws.message(due.error().message, kit::ui::Icon::Exclamation);
    return false;
}

void paintBox(QWidget* box) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, kBoxBack);
    box->setPalette(p);
}

} // namespace

// The blink timer runs from construction on, but blink does nothing until dueBlinking is set. The
// width is fixed at no less than 6600 twips.
DialScadenze::DialScadenze(ReminderFrame& frame, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_frame(frame), m_state(frame.state()), m_actions(new kit::widgets::NamedActions(this)) {
    setObjectName(QStringLiteral("DialScadenze"));
    setWindowTitle(QStringLiteral("Scadenze in corso..."));
    setModal(false);
    buildControls();
    buildCommands();

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(600);
    connect(m_timer, &QTimer::timeout, this, &DialScadenze::blink);
    m_timer->start();
    setFixedSize(sizeHint().expandedTo(QSize(kit::ui::twipsToPixels(6600, this), 0)));
}

DialScadenze::~DialScadenze() = default;

void DialScadenze::buildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* menus = new QMenuBar(this);
    layout->setMenuBar(menus);
    menus->setObjectName(QStringLiteral("MenuBar"));

    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setIconSize(QSize(20, 20));
    layout->addWidget(toolbar);

    auto* counts = new QHBoxLayout;
    m_label5 = countLabel(this, "Label5");
    auto* di = new QLabel(QStringLiteral("di"), this);
    di->setObjectName(QStringLiteral("Label4"));
    m_label3 = countLabel(this, "Label3");
    m_label1 = new QLabel(kInCorso, this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setFont(m_label5->font());
    m_label1->setPalette(m_label5->palette());
    counts->addWidget(m_label5);
    counts->addWidget(di);
    counts->addWidget(m_label3);
    counts->addSpacing(12);
    counts->addWidget(m_label1, 1);
    layout->addLayout(counts);

    auto* grid = new QGridLayout;
    const auto caption = [&](int row, const char* name, const char* text, QWidget* box) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        l->setBuddy(box);
        box->setAccessibleName(l->text());
        grid->addWidget(l, row, 0, Qt::AlignTop);
        grid->addWidget(box, row, 1);
    };
    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text2 = new QLineEdit(this);
    m_text2->setObjectName(QStringLiteral("Text2"));
    m_text3 = new QPlainTextEdit(this);
    m_text3->setObjectName(QStringLiteral("Text3"));
    m_text3->setMaximumHeight(kit::ui::twipsToPixels(1200, this));
    for (QWidget* box : std::initializer_list<QWidget*>{m_text1, m_text2, m_text3})
        paintBox(box);
    m_text1->setReadOnly(true);
    m_text2->setReadOnly(true);
    m_text3->setReadOnly(true);
    QFont bold = m_text2->font();
    bold.setBold(true);
    m_text2->setFont(bold);
    QPalette blue = m_text2->palette();
    blue.setColor(QPalette::Text, QColor(0x00, 0x00, 0xFF));
    m_text2->setPalette(blue);
    caption(0, "Label6", "Scadenza", m_text1);
    caption(1, "Label7", "Oggetto", m_text2);
    caption(2, "Label8", "Descrizione", m_text3);
    layout->addLayout(grid);

    m_avanti = new QPushButton(QStringLiteral("...avanti >>>"), this);
    m_avanti->setObjectName(QStringLiteral("Label2"));
    m_avanti->setAutoDefault(false);
    QFont big = m_avanti->font();
    big.setPointSizeF(13.5);
    m_avanti->setFont(big);
    layout->addWidget(m_avanti, 0, Qt::AlignRight);
    connect(m_avanti, &QPushButton::clicked, this, &DialScadenze::avanti);
}

// Finds the menu bar and toolbar by object name, so buildControls must run first. Toolbar buttons
// share the menu items' actions, so enabling an item also enables its button; checking again
// starts disabled.
void DialScadenze::buildCommands() {
    auto* menus = findChild<QMenuBar*>(QStringLiteral("MenuBar"));
    auto* toolbar = findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    kit::widgets::NamedActions& a = *m_actions;

    QMenu* file = menus->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    connect(a.addItem(file, "mnuFileEsci", "&Esci"), &QAction::triggered, this, &QWidget::close);
    QMenu* record = menus->addMenu(QStringLiteral("&Record"));
    record->setObjectName(QStringLiteral("mnuRecord"));
    connect(a.addItem(record, "mnuRecordModifica", "&Modifica"), &QAction::triggered, this,
            &DialScadenze::modifica);
    connect(a.addItem(record, "mnuRecordElimina", "&Elimina"), &QAction::triggered, this,
            &DialScadenze::elimina);
    QMenu* check = menus->addMenu(QStringLiteral("&Verifica"));
    check->setObjectName(QStringLiteral("mnuVerifica"));
    connect(a.addItem(check, "mnuVerificaScadenze", "&Scadenze"), &QAction::triggered, this,
            &DialScadenze::verificaScadenze);
    a.setEnabled({"mnuVerificaScadenze"}, false);

    const auto button = [&](const char* key, const char* tip, const char* itemName) {
        a.addButton(toolbar, QString::fromLatin1(key), QString::fromLatin1(tip),
                    a.item(QString::fromLatin1(itemName)),
                    kit::widgets::toolbarIcon(QString::fromLatin1(key)));
    };
    button("modifica", "Modifica record", "mnuRecordModifica");
    button("elimina", "Elimina record", "mnuRecordElimina");
    button("verifica", "Verifica scadenze", "mnuVerificaScadenze");
    toolbar->addSeparator();
    button("esci", "Esci", "mnuFileEsci");
}

QAction* DialScadenze::item(const QString& name) const {
    return m_actions->item(name);
}

QAction* DialScadenze::button(const QString& key) const {
    return m_actions->button(key);
}

void DialScadenze::showCounts() {
    m_label5->setText(QString::number(m_state.dueCount));
    m_label3->setText(QString::number(m_state.dueTotal));
}

// The fields of the deadline the cursor stands on.
void DialScadenze::showCurrent(bool fullDate) {
    const Deadline d = currentDeadline(*m_state.deadlines());
    const std::optional<QDate> date = kit::parseDate(d.scadenza);
    m_text1->setText(fullDate && date ? kit::formatFullDate(*date) : d.scadenza);
    m_text2->setText(d.oggetto);
    m_text3->setPlainText(d.note);
}

void DialScadenze::showDeadline(const Deadline& deadline) {
    m_text1->setText(deadline.scadenza);
    m_text2->setText(deadline.oggetto);
    m_text3->setPlainText(deadline.note);
}

void DialScadenze::emptyBoxes() {
    m_text1->clear();
    m_text2->clear();
    m_text3->clear();
}

// A held deadline can be stepped past, changed and deleted; looking again waits for the end.
void DialScadenze::holdCommands(bool held) {
    m_label1->setEnabled(held);
    m_avanti->setEnabled(held);
    m_actions->setEnabled({"mnuRecordModifica", "mnuRecordElimina"}, held);
}

// m_nextLit is set so the first blink tick shows the lit state.
void DialScadenze::showDue(bool fullDate) {
    showCounts();
    showCurrent(fullDate);
    m_label1->setText(kInCorso);
    holdCommands(true);
    m_actions->setEnabled({"mnuVerificaScadenze"}, false);
    m_nextLit = true;
}

void DialScadenze::showAgain() {
    show();
    raise();
    activateWindow();
}

// Each tick shows the opposite of the last one, starting from lit.
void DialScadenze::blink() {
    if (!m_state.dueBlinking)
        return;
    const bool lit = m_nextLit;
    m_nextLit = !m_nextLit;
    showLit(lit);
}

void DialScadenze::showLit(bool lit) {
    // The frame's alert icon is on while the counts and subject are blanked, so the two alternate.
    m_frame.setAlertIcon(!lit);
    m_label1->setText(lit ? kInCorso : QString());
    if (lit) {
        showCounts();
        const kit::db::Table* t = m_state.deadlines();
        // Without a deadline table the subject is left empty.
        m_text2->setText(t ? currentDeadline(*t).oggetto : QString());
    } else {
        m_label5->clear();
        m_label3->clear();
        m_text2->clear();
    }
}

// No due deadline is left to show: the window stays, empty, and the program is idle again.
void DialScadenze::endReached() {
    m_state.dueBlinking = false;
    m_state.deadlineMode = deadline::Idle;
    m_frame.CaricaTabella();
    emptyBoxes();
    holdCommands(false);
    m_label1->setText(kInCorso);
    m_label5->clear();
    m_label3->clear();
    m_frame.setAlertIcon(false);
    m_actions->setEnabled({"mnuVerificaScadenze"}, m_state.deadlineCount() > 0);
}

void DialScadenze::avanti() {
    // Does nothing unless a run of due deadlines is in progress.
    if (m_state.deadlineMode <= deadline::Idle)
        return;
    m_actions->setEnabled({"mnuVerificaScadenze"}, false);
    kit::db::Table* t = m_state.deadlines();
    kit::ui::WindowService& ws = m_frame.windows();
    bool found = false;
    // The cursor moves only when the table has records and is not at its end. The position counts
    // the step, and moveToDue searches onward from the next record; a failed move or search ends
    // the run.
    if (t->recordCount() > 0 && !t->eof() && kit::ui::succeeded(ws, t->moveNext())) {
        ++m_state.deadlinePosition;
        kit::Result<bool> due = moveToDue(*t, m_state.checkDate, m_state.deadlinePosition);
        found = reached(ws, due);
        m_frame.showDeadlinePosition();
    }
    if (found) {
        showCurrent(true);
        // The shown count falls by one per step against the fixed total: 3 of 3, then 2 of 3.
        --m_state.dueCount;
        m_label5->setText(QString::number(m_state.dueCount));
    } else {
        endReached();
    }
}

void DialScadenze::verificaScadenze() {
    // dueCount is zeroed before findDue and then copied to dueTotal, so the total is the count the
    // search leaves. When nothing is due, the frame's table is simply reloaded.
    m_state.dueCount = 0;
    if (m_frame.findDue()) {
        m_state.deadlineMode = deadline::Due;
        m_state.dueTotal = m_state.dueCount;
        m_state.dueShown = true;
        m_state.dueBlinking = true;
        showDue(true);
        if (Edita* editor = m_frame.editor())
            editor->followCursor(); // held on the due deadline again
        return;
    }
    m_frame.CaricaTabella();
}

void DialScadenze::modifica() {
    if (m_state.deadlineMode != deadline::Due)
        return;
    // The dialog hides while the editor, opened with it as owner, changes the held deadline.
    hide();
    if (Edita* editor = m_frame.openEditor(this))
        editor->modifica();
}

void DialScadenze::elimina() {
    if (m_state.deadlineMode != deadline::Due)
        return;
    kit::ui::WindowService& ws = m_frame.windows();
    if (ws.message(QStringLiteral("Eliminare il record?"), kit::ui::Icon::Question,
                   kit::ui::Buttons::YesNo) != kit::ui::Answer::Yes)
        return;
    kit::db::Table* t = m_state.deadlines();
    if (!kit::ui::succeeded(ws, t->deleteCurrent()))
        return;
    m_frame.showDeadlineCount();
    // Deleting the last record ends the run with both counts at zero.
    if (t->recordCount() == 0) {
        m_state.dueCount = 0;
        m_state.dueTotal = 0;
        endReached();
        return;
    }
    // The record after the deleted one takes its position.
    bool found = false;
    // The record after the deleted one takes its place, so the position is not advanced and both
    // counts drop by one before the search resumes from there.
    if (kit::ui::succeeded(ws, t->moveNext())) {
        --m_state.dueCount;
        --m_state.dueTotal;
        showCounts();
        kit::Result<bool> due = moveToDue(*t, m_state.checkDate, m_state.deadlinePosition);
        found = reached(ws, due);
        m_frame.showDeadlinePosition();
    }
    if (found) {
        showCurrent(false);
        m_state.dueShown = true;
    } else {
        endReached();
    }
}

// Escape goes through close, so closeEvent's reset always runs.
void DialScadenze::reject() {
    close();
}

// Every way out lets the due deadline go and shows the deadlines from the first again.
void DialScadenze::closeEvent(QCloseEvent* event) {
    // Stopping the timer before the state is reset keeps a late tick from blinking after the run
    // is over.
    m_timer->stop();
    m_state.dueBlinking = false;
    m_state.deadlineMode = deadline::Idle;
    m_frame.CaricaTabella();
    m_label1->setText(kInCorso);
    m_label5->clear();
    m_label3->clear();
    m_frame.setAlertIcon(false);
    m_frame.activateMain();
    event->accept();
    emit closed();
}

} // namespace scadella
