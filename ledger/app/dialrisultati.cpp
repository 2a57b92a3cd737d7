/*
 * Shows the calculation's results as read-only boxes placed at fixed twip positions. The
 * constructor gets the figures from risultati over the frame's calculation state and writes the
 * two percentages back into that state. It hides the averages group when the figures carry no
 * average caption. On any close, done saves the check box into the state and the settings once,
 * and closeEvent routes a window close that bypassed done into it.
 */
#include "dialrisultati.h"

#include "ledgerframe.h"
#include "ledgerstate.h"

#include "calc/ranking.h"
#include "settings/settingsstore.h"
#include "ui/statuspanels.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace spesario {

namespace {

using kit::ui::twipsToPixels;

// All sizes are in twips and are converted for this window by twipsToPixels.
constexpr int kBoxHeight = 315;
constexpr int kWidth = 6390;
constexpr int kHeight = 5190;
// This is the height used when the averages group is hidden, 1440 twips less than the full 5190.
constexpr int kShortHeight = 3750;

} // namespace

DialRisultati::DialRisultati(LedgerFrame& frame, const QString& caption, const QPixmap& icon,
                             QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_frame(frame) {
    setObjectName(QStringLiteral("DialRisultati"));
    setWindowTitle(caption);
    if (!icon.isNull())
        setWindowIcon(QIcon(icon));
    CalcState& calc = frame.state().calc;
    const ResultsFigures f = risultati(calc);
    // The pie chart draws the first pie from these.
    calc.expensePercent = f.percentages.expensePercent;
    calc.restPercent = f.percentages.restPercent;

    auto px = [this](int twips) { return twipsToPixels(twips, this); };
    auto* frame4 = new QGroupBox(QStringLiteral("Risultati"), this);
    frame4->setObjectName(QStringLiteral("Frame4"));
    // The left edge at 1800 twips leaves room for the labels, which belong to the dialog itself at
    // x 120 and are 1600 wide, not inside the group.
    frame4->setGeometry(px(1800), px(120), px(4335), px(2055));
    // Label y values are in dialog coordinates, while box y values are inside their group: the
    // group's top of 120 plus the box's 360 is 480, which is Label1's y.
    QLabel* label1 = addLabel("Label1", QStringLiteral("Totale entrate:"), 480);
    QLabel* label2 = addLabel("Label2", QStringLiteral("Totale uscite:"), 960);
    QLabel* label3 = addLabel("Label3", QStringLiteral("Resto entrate:"), 1560);
    addBox(frame4, "Label4", 120, 360, 2535, f.income, label1);
    addBox(frame4, "Label5", 120, 840, 2535, f.expense, label2);
    addBox(frame4, "Label6", 120, 1440, 2535, f.balance, label3);
    // The percentage boxes share rows with expense and balance, so they take their accessible
    // names from those labels.
    addBox(frame4, "Label15", 2760, 840, 1455, f.expensePercentText, label2);
    QLineEdit* label16 = addBox(frame4, "Label16", 2760, 1440, 1455, f.restPercentText, label3);
    QPalette palette = label16->palette();
    // A negative rest shows its percentage in dark red.
    palette.setColor(QPalette::Text, f.restNegative ? QColor(0x80, 0, 0) : QColor(Qt::black));
    label16->setPalette(palette);

    m_frame2 = new QGroupBox(
        f.averageCaption.isEmpty() ? QStringLiteral("Media mensile") : f.averageCaption, this);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    m_frame2->setGeometry(px(1800), px(2400), px(2415), px(1455));
    QLabel* label7 = addLabel("Label7", QStringLiteral("Entrate:"), 2760);
    QLabel* label8 = addLabel("Label8", QStringLiteral("Uscite:"), 3240);
    addBox(m_frame2, "Label9", 120, 360, 2175, f.averageIncome, label7);
    addBox(m_frame2, "Label10", 120, 840, 2175, f.averageExpense, label8);

    m_check1 = new QCheckBox(QStringLiteral("Visualizza questa finestra ad ogni calcolo"), this);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check1->setChecked(frame.state().showResultsAfterCalc);
    m_okButton = new QPushButton(QStringLiteral("&OK"), this);
    m_okButton->setObjectName(QStringLiteral("OKButton"));
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);

    // Without averages, the check box and OK move up from 4200 to 2800 twips and the window uses
    // the short height.
    int bottom = 4200;
    int height = kHeight;
    if (f.averageCaption.isEmpty()) {
        m_frame2->hide();
        label7->hide();
        label8->hide();
        bottom = 2800;
        height = kShortHeight;
    }
    m_check1->setGeometry(px(120), px(bottom + 120), px(4400), px(kBoxHeight));
    m_okButton->setGeometry(px(4680), px(bottom), px(1335), px(375));
    // Worked example: the full height gives 5190 − 480 = 4710 twips and the short height gives
    // 3750 − 480 = 3270 twips.
    setFixedSize(px(kWidth), px(height) - px(480)); // the design height counts the title bar
}

QLabel* DialRisultati::addLabel(const char* name, const QString& caption, int y) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(QString::fromLatin1(name));
    // Labels sit at x 120 and are 1600 twips wide and one box height tall, so each caption lines
    // up with its box at the same dialog y.
    label->setGeometry(twipsToPixels(120, this), twipsToPixels(y, this), twipsToPixels(1600, this),
                       twipsToPixels(kBoxHeight, this));
    return label;
}

QLineEdit* DialRisultati::addBox(QWidget* parent, const char* name, int x, int y, int width,
                                 const QString& text, QLabel* label) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    QFont font = box->font();
    font.setBold(true);
    font.setPointSizeF(9.75);
    box->setFont(font);
    box->setGeometry(twipsToPixels(x, this), twipsToPixels(y, this), twipsToPixels(width, this),
                     twipsToPixels(kBoxHeight, this));
    // The box takes its label's caption as its accessible name, because the label is not set as
    // its buddy.
    box->setAccessibleName(label->text());
    return box;
}

// Whatever closes the window keeps the choice of its check box, for this run and the next.
void DialRisultati::done(int result) {
    // m_closed makes the save happen only once, even if done runs again.
    if (!m_closed) {
        m_closed = true;
        LedgerState& state = m_frame.state();
        state.showResultsAfterCalc = m_check1->isChecked();
        // The choice is stored under section "Settings", key "Finestra", so the next run starts
        // with it.
        m_frame.settings().setBool(QStringLiteral("Settings"), QStringLiteral("Finestra"),
                                   state.showResultsAfterCalc);
    }
    QDialog::done(result);
}

void DialRisultati::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    // A close that was accepted without passing through done is finished as Rejected, so the check
    // box is still saved.
    if (event->isAccepted() && !m_closed)
        done(QDialog::Rejected);
}

} // namespace spesario
