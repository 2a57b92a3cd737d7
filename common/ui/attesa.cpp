#include "ui/attesa.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QVBoxLayout>

namespace kit::ui {

Attesa::Attesa(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Attesa"));
    setWindowTitle(QApplication::applicationDisplayName());
    setModal(false);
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
    if (isVisible())
        m_bar->repaint();
}

int Attesa::progress() const {
    return m_bar->value();
}

void Attesa::showInFront() {
    m_bar->setValue(0);
    show();
    raise();
    repaint();
}

} // namespace kit::ui
