/*
 * Builds the Percentometro dialog, which has four tabs made from the rows of kTabs. Each tab holds
 * two input boxes, a read-only bold result box, an equals button and a Reset button. Each row
 * gives the captions, the object names, a compute function and a format function, so calcola and
 * reset serve any tab by its index alone. The equals button of the tab in view is the dialog's
 * default button, so Enter computes that tab. The window is modeless and fixed in size, and OK
 * closes it.
 */
#include "widgets/percentometro.h"

#include "core/numbers.h"
#include "core/percent.h"
#include "ui/commafilter.h"
#include "ui/windowservice.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kit::widgets {

namespace {

// One row per tab: the tab and frame captions, the object names and labels of the two inputs, the
// result's object name, the explanation shown under the frame, and the functions that compute and
// format the result.
struct TabDef {
    const char* tab;
    const char* frame;
    const char* first;
    const char* firstLabel;
    const char* second;
    const char* secondLabel;
    const char* result;
    const char* explanation;
    // A failed Result from this function is shown to the user as the wrong-values message.
    Result<Currency> (*compute)(Currency, Currency);
    QString (*format)(Currency);
};

// Used by the first tab only: the value formatted by formatAmount3 with a percent sign appended.
QString percent3(Currency value) {
    return formatAmount3(value) + u'%';
}

// The rows are in tab order, and a Tab value indexes both this array and m_pages, so reordering
// rows moves both the widgets and the calculations.
const TabDef kTabs[] = {
    {"Variazione %", "Variazione percentuale", "Text1", "Vecchio valore", "Text2", "Nuovo valore",
     "Label1", "Calcola la variazione di percentuale tra un vecchio valore e un nuovo valore.",
     &VariazionePercentuale, &percent3},
    {"Differenza %", "Differenza percentuale", "Text3", "Valore totale", "Text4",
     "Valore da comfrontare", "Label2",
     "Calcola la differenza di percentuale tra due numeri (uno totale, il secondo da comfrontare "
     "con il primo).",
     &DifferenzaPercentuale, &formatPercent},
    {"Resto % entrata", "Resto percentuale entrata", "Text5", "Valore entrata", "Text6",
     "Valore uscita", "Label7", "Calcola il resto percentuale tra entrata e uscita.",
     &RestoPercentuale, &formatPercent},
    {"Valore %", "Valore percentuale", "Text7", "Percentuale di...", "Text8", "Valore", "Label12",
     "Calcola il valore percentuale di un numero.", &ValorePercentuale, &formatPlain},
};

const QString kWrongValues = QStringLiteral("Attenzione! Inserire correttamente i valori.");

} // namespace

DialPercentometro::DialPercentometro(QWidget* owner, ui::WindowService& ws)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_ws(ws) {
    setObjectName(QStringLiteral("DialPercentometro"));
    setWindowTitle(QStringLiteral("Percentometro"));
    setModal(false);

    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    layout->addWidget(m_tabs);

    // The loop builds one page for each of the four rows of kTabs.
    for (int i = 0; i < 4; ++i) {
        const TabDef& def = kTabs[i];
        auto* page = new QWidget(m_tabs);
        auto* pageLayout = new QVBoxLayout(page);
        auto* frame = new QGroupBox(QString::fromUtf8(def.frame), page);
        frame->setObjectName(QStringLiteral("Frame%1").arg(i + 1));
        auto* form = new QFormLayout;
        auto box = [frame](const char* name) {
            auto* b = new QLineEdit(frame);
            // Object names are read as Latin-1, while the captions are read as UTF-8 because they
            // may hold accented text.
            b->setObjectName(QString::fromLatin1(name));
            return b;
        };
        Page& p = m_pages[i];
        p.first = box(def.first);
        p.second = box(def.second);
        p.result = box(def.result);
        p.result->setReadOnly(true);
        QFont bold = p.result->font();
        bold.setBold(true);
        p.result->setFont(bold);
        p.result->setAccessibleName(QStringLiteral("Risultato"));
        // Only the two inputs get the comma correction, since the result box is read-only.
        for (QLineEdit* input : {p.first, p.second})
            ui::installCorreggiVirgola(input);
        form->addRow(QString::fromUtf8(def.firstLabel), p.first);
        form->addRow(QString::fromUtf8(def.secondLabel), p.second);

        auto* resultRow = new QHBoxLayout;
        p.equals = new QPushButton(QStringLiteral("="), frame);
        p.equals->setObjectName(QStringLiteral("equals%1").arg(i + 1));
        p.equals->setAccessibleName(QStringLiteral("Calcola"));
        p.reset = new QPushButton(QStringLiteral("Reset"), frame);
        p.reset->setObjectName(QStringLiteral("reset%1").arg(i + 1));
        // Reset is not auto-default, so focusing it does not steal Enter from the equals button.
        p.reset->setAutoDefault(false);
        resultRow->addWidget(p.equals);
        resultRow->addWidget(p.result, 1);
        resultRow->addWidget(p.reset);
        form->addRow(resultRow);
        frame->setLayout(form);
        pageLayout->addWidget(frame);

        auto* explanation = new QLabel(QString::fromUtf8(def.explanation), page);
        explanation->setWordWrap(true);
        pageLayout->addWidget(explanation);
        pageLayout->addStretch(1);
        m_tabs->addTab(page, QString::fromUtf8(def.tab));

        // The tab is captured by value, so each button's lambda works on its own page.
        const Tab tab = Tab(i);
        connect(p.equals, &QPushButton::clicked, this, [this, tab] { calcola(tab); });
        connect(p.reset, &QPushButton::clicked, this, [this, tab] { reset(tab); });
    }
    m_tabs->setUsesScrollButtons(false);
    // Enter computes the tab in view; Reset never takes it.
    connect(m_tabs, &QTabWidget::currentChanged, this,
            [this](int index) { m_pages[index].equals->setDefault(true); });
    m_tabs->setCurrentIndex(Valore);
    // The default is also set directly, because currentChanged is not emitted when the index is
    // already the current one.
    m_pages[Valore].equals->setDefault(true);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    // OK is not auto-default, so Enter computes instead of closing the window.
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    auto* okRow = new QHBoxLayout;
    okRow->addStretch(1);
    okRow->addWidget(ok);
    layout->addLayout(okRow);
    // With SetFixedSize the window takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QLineEdit* DialPercentometro::input(Tab tab, int which) const {
    // Any value of which other than 0 selects the second box.
    return which == 0 ? m_pages[tab].first : m_pages[tab].second;
}

QLineEdit* DialPercentometro::result(Tab tab) const {
    return m_pages[tab].result;
}

QPushButton* DialPercentometro::equalsButton(Tab tab) const {
    return m_pages[tab].equals;
}

QPushButton* DialPercentometro::resetButton(Tab tab) const {
    return m_pages[tab].reset;
}

// A base too small to divide by, or a result beyond what an amount holds, is reported like
// a wrong value: the result box keeps what it showed and the window stays usable.
void DialPercentometro::calcola(Tab tab) {
    const Page& p = m_pages[tab];
    const std::optional<Currency> first = parseCurrency(p.first->text());
    const std::optional<Currency> second = parseCurrency(p.second->text());
    // The value starts as an error, so a box that fails to parse gives the wrong-values message
    // without compute being called; for example, "abc" in Text1 leaves Label1 showing its earlier
    // text.
    Result<Currency> value = Error{};
    if (first && second)
        value = kTabs[tab].compute(*first, *second);
    if (!value) {
        m_ws.message(kWrongValues, ui::Icon::Exclamation);
        return;
    }
    // The row's formatter is applied: percent3 for Variazione, formatPercent for Differenza and
    // Resto, and formatPlain for Valore.
    p.result->setText(kTabs[tab].format(*value));
}

void DialPercentometro::reset(Tab tab) {
    const Page& p = m_pages[tab];
    p.first->clear();
    p.second->clear();
    // Reset clears all three boxes but leaves the default button as it is.
    p.result->clear();
}

} // namespace kit::widgets
