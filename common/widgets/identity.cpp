/*
 * Builds the two windows that present a ProgramIdentity: a parentless, frameless, always-on-top
 * splash and a fixed-size about box. Both share one background palette and the same label makers,
 * so each shows the identity's picture, its name enlarged and bold, its version text and its legal
 * text. The about box adds the mail and the site as links that work by mouse and keyboard. Their
 * events and the picture's pass through the box's own eventFilter, which hands a clicked address
 * to the open callback given at construction.
 */
#include "widgets/identity.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace kit::widgets {

namespace {

const QColor kBack(0xE9, 0xEC, 0xE3);

// Sets black text along with the fill colour so labels read the same whatever the system palette;
// autoFill makes the widget paint the Window colour itself.
void paintBack(QWidget* w) {
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, kBack);
    pal.setColor(QPalette::WindowText, Qt::black);
    w->setPalette(pal);
}

QLabel* picture(QWidget* owner, const ProgramIdentity& identity) {
    auto* label = new QLabel(owner);
    label->setObjectName(QStringLiteral("Picture1"));
    // The pixmap is at most 64x64; an icon that only holds smaller sizes keeps its own size.
    label->setPixmap(identity.picture.pixmap(64, 64));
    label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    return label;
}

QLabel* text(QWidget* owner, const char* name, const QString& content) {
    auto* label = new QLabel(content, owner);
    label->setObjectName(QString::fromLatin1(name));
    // Word wrap lets a long text break inside the fixed width instead of asking for a wider
    // window.
    label->setWordWrap(true);
    return label;
}

// The address as the user reads it: the mail without its scheme, the site in full.
QString shownAddress(const QUrl& url) {
    // A query after a mail, such as a subject, goes with the scheme, since path() leaves it out.
    return url.scheme() == QLatin1String("mailto") ? url.path() : url.toString();
}

} // namespace

frmSplash::frmSplash(const ProgramIdentity& identity)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSplash"));
    paintBack(this);
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The box frame fills the window with no margin, so its border is the window's edge; the
    // content sits 24 pixels inside it.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(20);
    row->addWidget(picture(frame, identity));
    auto* column = new QVBoxLayout;
    QLabel* name = text(frame, "lblProductName", identity.name);
    QFont big = name->font();
    // The point size is doubled from the label's default: 9 pt becomes 18 pt.
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    name->setFont(big);
    column->addWidget(name);
    column->addWidget(text(frame, "lblVersion", identity.versionText()));
    // The stretch takes the spare height, so the legal notice sits at the bottom while name and
    // version stay at the top.
    column->addStretch(1);
    column->addWidget(text(frame, "lblWarning", identity.legalText()));
    row->addLayout(column, 1);
    setFixedSize(440, 200);
}

// A press that reaches the splash closes it; accepting it keeps the press from going further.
void frmSplash::mousePressEvent(QMouseEvent* event) {
    event->accept();
    close();
}

Dialog3::Dialog3(QWidget* owner, const ProgramIdentity& identity,
                 std::function<void(const QUrl&)> open)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_identity(identity), m_open(std::move(open)) {
    // The object name comes from the identity, so a program may give its about box another name
    // than Dialog3.
    setObjectName(identity.aboutName);
    setWindowTitle(QStringLiteral("Informazioni su ") + identity.name);
    paintBack(this);
    // Tracking delivers moves over the dialog without a button held; mouseMoveEvent uses them to
    // unbold the links.
    setMouseTracking(true);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(16);
    QLabel* pic = picture(this, identity);
    // The picture's events go through eventFilter, where a press on it closes the box.
    pic->installEventFilter(this);
    row->addWidget(pic);
    auto* column = new QVBoxLayout;
    QLabel* name = text(this, "lblProductName", identity.name);
    QFont big = name->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    name->setFont(big);
    column->addWidget(name);
    column->addWidget(text(this, "Label1", identity.versionText()));
    column->addWidget(text(this, "Label2", identity.legalText()));
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);
    m_mail = text(this, "Label3", shownAddress(identity.mail));
    m_site = text(this, "Label4", shownAddress(identity.site));
    // Each link gets blue text, a hand cursor, hover tracking, this dialog's filter and Tab focus,
    // so a keyboard user can reach it and open it with Return, Enter or Space.
    for (QLabel* link : {m_mail, m_site}) {
        QPalette pal = link->palette();
        pal.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xFF));
        link->setPalette(pal);
        link->setCursor(Qt::PointingHandCursor);
        link->setMouseTracking(true);
        link->installEventFilter(this);
        link->setFocusPolicy(Qt::TabFocus);
        column->addWidget(link);
    }
    // Heard as the addresses they show, described by what a click on them does.
    m_mail->setAccessibleDescription(QStringLiteral("Segnala errori"));
    m_site->setAccessibleDescription(QStringLiteral("Aggiornamenti"));
    row->addLayout(column, 1);
    setFixedWidth(420);
    // The width is fixed first so the height hint is taken with the texts wrapped at 420 pixels,
    // and then frozen.
    setFixedHeight(sizeHint().height());
}

void Dialog3::setBold(QLabel* link, bool bold) {
    QFont font = link->font();
    font.setBold(bold);
    link->setFont(font);
}

// Only the picture and the two links install this filter, so isLink false means the picture;
// qobject_cast gives null for a non-label, which matches neither link.
bool Dialog3::eventFilter(QObject* watched, QEvent* event) {
    auto* link = qobject_cast<QLabel*>(watched);
    const bool isLink = link == m_mail || link == m_site;
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::Enter:
        if (isLink)
            setBold(link, true);
        break;
    case QEvent::Leave:
        if (isLink)
            setBold(link, false);
        break;
    // A press is consumed in both branches, so the label does nothing more with it; with no m_open
    // set, a press on a link does nothing at all.
    case QEvent::MouseButtonPress:
        if (isLink) {
            if (m_open)
                m_open(link == m_mail ? m_identity.mail : m_identity.site);
        } else {
            close(); // the picture
        }
        return true;
    case QEvent::KeyPress:
        if (isLink) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Any other key, or these keys with no callback, goes on to QDialog's filter.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && m_open) {
                m_open(link == m_mail ? m_identity.mail : m_identity.site);
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void Dialog3::mousePressEvent(QMouseEvent* event) {
    event->accept();
    close();
}

// Keeps no link bold while the mouse moves over the dialog itself rather than over a link.
void Dialog3::mouseMoveEvent(QMouseEvent* event) {
    setBold(m_mail, false);
    setBold(m_site, false);
    QDialog::mouseMoveEvent(event);
}

} // namespace kit::widgets
