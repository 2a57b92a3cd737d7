#include "ui/attesa.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

namespace kit::ui {

namespace {

// The frame paints at least this often while a long operation shows its progress.
constexpr qint64 kPaintEveryMs = 30;
// How long a showing waits at most for the window system to show the window.
constexpr qint64 kExposeWaitMs = 250;

class HoldCloseRequests : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Close || !event->spontaneous())
            return false;
        event->ignore();
        return true;
    }
};

} // namespace

Attesa::Attesa(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Attesa"));
    setWindowTitle(QApplication::applicationDisplayName());
    setModal(false);
    // It tells of work in progress; the window the user works in keeps the focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE0, 0xE3, 0xD9));
    setPalette(pal);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_text = new QLabel(kRicerca, this);
    m_text->setObjectName(QStringLiteral("Label1"));
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    m_bar->setAccessibleName(m_text->text());

    auto* right = new QVBoxLayout;
    right->addWidget(m_text);
    right->addWidget(m_bar);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_picture);
    layout->addLayout(right, 1);
    useSecondPicture(false);
    setFixedSize(sizeHint().expandedTo(QSize(380, 90)));
}

void Attesa::setText(const QString& text) {
    m_text->setText(text);
    m_bar->setAccessibleName(text);
}

QString Attesa::text() const {
    return m_text->text();
}

void Attesa::useSecondPicture(bool second) {
    const auto icon = second ? QStyle::SP_BrowserReload : QStyle::SP_FileDialogContentsView;
    m_picture->setPixmap(style()->standardIcon(icon).pixmap(32, 32));
}

void Attesa::setProgress(int percent) {
    const int value = qBound(0, percent, 100);
    if (value == m_bar->value())
        return;
    m_bar->setValue(value);
    if (!isVisible())
        return;
    m_bar->repaint();
    if (!m_painted.isValid() || m_painted.elapsed() >= kPaintEveryMs)
        paintPending();
}

int Attesa::progress() const {
    return m_bar->value();
}

void Attesa::showInFront(Drawing drawing) {
    m_bar->setValue(0);
    if (!isVisible())
        m_previousActive = QApplication::activeWindow();
    show();
    raise();
    if (drawing == Drawing::WhenSlow) {
        m_painted.start();
        return;
    }
    // A window the window system has not shown yet cannot be painted.
    QElapsedTimer waited;
    waited.start();
    paintPending();
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < kExposeWaitMs) {
        QThread::msleep(2);
        paintPending();
    }
    repaint();
}

void Attesa::paintPending() {
    HoldCloseRequests hold;
    QCoreApplication::instance()->installEventFilter(&hold);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // A platform may give the window the focus although it asks for none; the window the user
    // works in gets it back before the user can notice.
    if (windowHandle() && QGuiApplication::focusWindow() == windowHandle()) {
        QWidget* back = m_previousActive ? m_previousActive.data()
                                         : (parentWidget() ? parentWidget()->window() : nullptr);
        if (back && back->isVisible()) {
            back->activateWindow();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    QCoreApplication::instance()->removeEventFilter(&hold);
    m_painted.start();
}

} // namespace kit::ui
