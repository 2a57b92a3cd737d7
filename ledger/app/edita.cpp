#include "edita.h"

#include "mdiform1.h"
#include "toolbaricons.h"
#include "ui/statuspanels.h"

#include "ui/commafilter.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace spesario {

Edita::Edita(MDIForm1& frame)
    : QDialog(&frame, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_frame(frame), m_state(frame.state()) {
    setObjectName(QStringLiteral("Edita"));
    setModal(false);
    buildUi();
    buildMenusAndToolbar();
    setBoxesLocked(true);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(400);
    connect(m_timer, &QTimer::timeout, this, &Edita::blink);
    m_timer->start();

    // Loading: the window always starts on the ledger's records.
    setWindowTitle(QStringLiteral(" Modifica database  -  ") + m_state.currentDatabasePath);
    m_picker->setDate(m_state.editorDate.isValid() ? m_state.editorDate : QDate::currentDate());
    ListaCategorie();
    ListaArticoli();
    applyModeLayout(false);
    BoxText();
    const std::int64_t count = m_state.recordCount();
    m_status->setText(2, QString::number(m_state.currentRecordNumber));
    m_status->setText(4, QString::number(count));
    setEnabled({"mModifica", "mTaglia", "primo", "precedente", "successivo", "ultimo"}, count > 0);
    if (count == 0)
        FileZeroDati();
}

Edita::~Edita() = default;

void Edita::buildUi() {
    static const char* captions[7] = {"Categoria", "Articolo", "Descrizione", "Entrata",
                                      "Uscita",    "Data",     "Rate residue"};
    auto* grid = new QGridLayout;
    for (int i = 0; i < 7; ++i) {
        m_label[i] = new QLabel(QString::fromLatin1(captions[i]), this);
        m_label[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        m_text[i] = new QLineEdit(this);
        m_text[i]->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        m_text[i]->setAccessibleName(m_label[i]->text());
        m_label[i]->setBuddy(m_text[i]);
        m_text[i]->installEventFilter(this);
        grid->addWidget(m_label[i], i, 0);
        grid->addWidget(m_text[i], i, 1);
    }
    for (int i : {3, 4})
        m_text[i]->setAlignment(Qt::AlignRight);
    kit::ui::installCorreggiVirgola(m_text[3]);
    kit::ui::installCorreggiVirgola(m_text[4]);

    auto makeArrow = [this](const char* name, const char* tip) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QStringLiteral("<"));
        b->setToolTip(QString::fromLatin1(tip));
        b->setAccessibleName(QString::fromLatin1(tip));
        return b;
    };
    auto makeCombo = [this](const char* name, const QString& label) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setAccessibleName(label);
        c->setInsertPolicy(QComboBox::InsertAlphabetically);
        c->setMinimumContentsLength(18);
        QPalette pal = c->palette();
        pal.setColor(QPalette::Base, QToolTip::palette().color(QPalette::ToolTipBase));
        pal.setColor(QPalette::Button, QToolTip::palette().color(QPalette::ToolTipBase));
        c->setPalette(pal);
        return c;
    };
    m_pCategoria = makeArrow("PCategoria", "Inserisci categoria");
    m_combo1 = makeCombo("Combo1", QStringLiteral("Elenco categorie"));
    m_pArticolo = makeArrow("PArticolo", "Inserisci articolo");
    m_combo2 = makeCombo("Combo2", QStringLiteral("Elenco articoli"));
    m_pData = makeArrow("PData", "Inserisci data");
    m_picker = new QDateEdit(this);
    m_picker->setObjectName(QStringLiteral("DTPicker1"));
    m_picker->setCalendarPopup(true);
    m_picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_picker->setAccessibleName(QStringLiteral("Data"));
    grid->addWidget(m_pCategoria, 0, 2);
    grid->addWidget(m_combo1, 0, 3);
    grid->addWidget(m_pArticolo, 1, 2);
    grid->addWidget(m_combo2, 1, 3);
    grid->addWidget(m_pData, 5, 2);
    grid->addWidget(m_picker, 5, 3);
    grid->setColumnStretch(1, 1);

    connect(m_pCategoria, &QToolButton::clicked, this,
            [this] { m_text[0]->setText(m_combo1->currentText()); });
    connect(m_pArticolo, &QToolButton::clicked, this,
            [this] { m_text[1]->setText(m_combo2->currentText()); });
    connect(m_pData, &QToolButton::clicked, this, [this] {
        m_text[5]->setText(m_picker->date().toString(QStringLiteral("dd/MM/yyyy")));
    });
    connect(m_combo1, &QComboBox::activated, this, [this](int i) {
        if (const QString t = m_combo1->itemText(i); !t.isEmpty())
            m_text[0]->setText(t);
    });
    connect(m_combo2, &QComboBox::activated, this, [this](int i) {
        if (const QString t = m_combo2->itemText(i); !t.isEmpty())
            m_text[1]->setText(t);
    });
    connect(m_picker, &QDateEdit::dateChanged, this,
            [this](const QDate& d) { m_state.editorDate = d; });

    m_status = new StatusPanels(QStringLiteral("StatusBar1"), 5, this);
    m_status->setText(1, QStringLiteral(" Record N°"));
    m_status->setText(3, QStringLiteral("     di"));
    m_status->setWidthTwips(2, 800);
    m_status->setWidthTwips(4, 800);
    m_status->setWidthTwips(5, 1800);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_menuBar = new QMenuBar(this);
    layout->setMenuBar(m_menuBar);
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setIconSize(QSize(20, 20));
    layout->addWidget(m_toolbar);
    auto* fields = new QWidget(this);
    fields->setLayout(grid);
    layout->addWidget(fields, 1);
    layout->addWidget(m_status);
}

QAction* Edita::addItem(QMenu* menu, const QString& name, const QString& caption,
                        const QKeySequence& shortcut) {
    auto* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    m_items.insert(name, a);
    return a;
}

void Edita::addButton(const QString& key, const QString& tip, QAction* item) {
    auto* a = m_toolbar->addAction(toolbarIcon(key), tip);
    a->setObjectName(key);
    a->setToolTip(tip);
    if (QWidget* w = m_toolbar->widgetForAction(a)) {
        w->setObjectName(key);
        w->setAccessibleName(tip);
    }
    if (item) {
        a->setEnabled(item->isEnabled());
        a->setCheckable(item->isCheckable());
        a->setChecked(item->isChecked());
        connect(item, &QAction::enabledChanged, a, &QAction::setEnabled);
        connect(item, &QAction::toggled, a, &QAction::setChecked);
        connect(a, &QAction::triggered, item, &QAction::trigger);
    }
    m_buttons.insert(key, a);
}

void Edita::buildMenusAndToolbar() {
    QMenu* file = m_menuBar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    connect(addItem(file, "mnuFileEsci", "&Esci"), &QAction::triggered, this, &QWidget::close);

    QMenu* record = m_menuBar->addMenu(QStringLiteral("&Record"));
    record->setObjectName(QStringLiteral("mRecord"));
    connect(addItem(record, "mNuovo", "&Nuovo", QKeySequence("Ctrl+N")), &QAction::triggered, this,
            &Edita::nuovo);
    connect(addItem(record, "mModifica", "&Modifica", QKeySequence("Ctrl+M")), &QAction::triggered,
            this, &Edita::modifica);
    connect(addItem(record, "mAggiorna", "&Aggiorna", QKeySequence("Ctrl+A")), &QAction::triggered,
            this, &Edita::aggiorna);
    connect(addItem(record, "mAnnulla", "&Annulla", QKeySequence("Ctrl+Z")), &QAction::triggered,
            this, &Edita::annulla);
    connect(addItem(record, "mTaglia", "&Elimina", QKeySequence("Ctrl+X")), &QAction::triggered,
            this, &Edita::elimina);
    record->addSeparator();
    auto* normal = addItem(record, "mRecordNormale", "&Normale");
    auto* rata = addItem(record, "mRecordRata", "&Rata mensile");
    normal->setCheckable(true);
    rata->setCheckable(true);
    normal->setChecked(true);
    connect(normal, &QAction::triggered, this, [this] { setInstalmentMode(false); });
    connect(rata, &QAction::triggered, this, [this] { setInstalmentMode(true); });

    QMenu* view = m_menuBar->addMenu(QStringLiteral("&Visualizza"));
    view->setObjectName(QStringLiteral("mVisualizza"));
    addItem(view, "mElencoCategoria", "Elenco &categorie");
    addItem(view, "mElencoArticolo", "Elenco &articoli");

    QMenu* insert = m_menuBar->addMenu(QStringLiteral("In&serisci"));
    insert->setObjectName(QStringLiteral("mInserisci"));
    connect(addItem(insert, "mCategoria", "&Categoria", QKeySequence("Ctrl+F1")),
            &QAction::triggered, m_pCategoria, &QToolButton::click);
    connect(addItem(insert, "mArticolo", "&Articolo", QKeySequence("Ctrl+F2")), &QAction::triggered,
            m_pArticolo, &QToolButton::click);
    connect(addItem(insert, "mData", "&Data", QKeySequence("Ctrl+F3")), &QAction::triggered,
            m_pData, &QToolButton::click);

    QAction* first = new QAction(this);
    QAction* previous = new QAction(this);
    QAction* next = new QAction(this);
    QAction* last = new QAction(this);
    connect(first, &QAction::triggered, this, &Edita::primo);
    connect(previous, &QAction::triggered, this, &Edita::precedente);
    connect(next, &QAction::triggered, this, &Edita::successivo);
    connect(last, &QAction::triggered, this, &Edita::ultimo);

    addButton("nuovo", "Nuovo record", item("mNuovo"));
    addButton("modifica", "Modifica record", item("mModifica"));
    addButton("aggiorna", "Aggiorna record", item("mAggiorna"));
    addButton("annulla", "Annulla", item("mAnnulla"));
    addButton("elimina", "Elimina record", item("mTaglia"));
    m_toolbar->addSeparator();
    addButton("primo", "Primo record", first);
    addButton("precedente", "Record precedente", previous);
    addButton("successivo", "Record successivo", next);
    addButton("ultimo", "Ultimo record", last);
    m_toolbar->addSeparator();
    addButton("normale", "Record normale", normal);
    addButton("rata", "Record rata mensile", rata);
    m_toolbar->addSeparator();
    addButton("categoria", "Elenco categorie", item("mElencoCategoria"));
    addButton("articolo", "Elenco articoli", item("mElencoArticolo"));
    m_toolbar->addSeparator();
    addButton("esci", "Esci", item("mnuFileEsci"));
    setEditingControls(false);
}

QAction* Edita::item(const QString& name) const {
    return m_items.value(name);
}

QAction* Edita::button(const QString& key) const {
    return m_buttons.value(key);
}

void Edita::setEnabled(const QStringList& names, bool on) {
    for (const QString& n : names) {
        if (QAction* a = m_items.value(n))
            a->setEnabled(on);
        else if (QAction* b = m_buttons.value(n))
            b->setEnabled(on);
    }
}

void Edita::setBoxesLocked(bool locked) {
    for (QLineEdit* t : m_text)
        t->setReadOnly(locked);
}

// The controls that only make sense while a record is being typed.
void Edita::setEditingControls(bool editing) {
    m_combo1->setEnabled(editing);
    m_combo2->setEnabled(editing);
    m_pCategoria->setEnabled(editing);
    m_pArticolo->setEnabled(editing);
    m_pData->setEnabled(editing);
    setEnabled({"mCategoria", "mArticolo", "mData", "mAggiorna", "mAnnulla"}, editing);
}

bool Edita::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // The record commands keep their keys (Ctrl+A saves, Ctrl+Z cancels, Ctrl+X deletes)
        // even inside a text box, which would otherwise take them for its own editing.
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(keyEvent->keyCombination());
        for (const QAction* a : std::as_const(m_items)) {
            if (!a->shortcut().isEmpty() && a->shortcut() == pressed) {
                event->ignore();
                return true;
            }
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            const int count = m_instalmentMode ? 7 : 6;
            for (int i = 0; i < count; ++i) {
                if (watched != m_text[i])
                    continue;
                const int next = key == Qt::Key_Down ? (i + 1) % count : (i + count - 1) % count;
                m_text[next]->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Edita::blink() {
    QString text;
    if (addingPending())
        text = QStringLiteral("   Nuovo record");
    else if (modifyingPending())
        text = QStringLiteral("   Modifica record");
    else
        return;
    m_blinkOn = !m_blinkOn;
    m_status->setText(5, m_blinkOn ? text : QString());
}

} // namespace spesario
