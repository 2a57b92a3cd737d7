#pragma once

#include <QFrame>
#include <QList>

class QLabel;

namespace kit::ui {

// A row of sunken text panels addressed by number from 1, as a status bar with panels.
class StatusPanels : public QFrame {
    Q_OBJECT
public:
    StatusPanels(const QString& name, int panelCount, QWidget* parent = nullptr);

    int count() const { return int(m_panels.size()); }
    QLabel* panel(int number) const; // 1-based
    QString text(int number) const;
    void setText(int number, const QString& text);
    void setWidthTwips(int number, int twips);
    void setToolTip(int number, const QString& tip);
    void setPicture(int number, const QPixmap& picture);
    void clearPicture(int number);
    bool hasPicture(int number) const;
    QPixmap picture(int number) const; // null when the panel shows none

private:
    QList<QLabel*> m_panels;
    QList<QLabel*> m_pictures; // shown at the left of their panel
};

int twipsToPixels(int twips, const QWidget* widget);
int pixelsToTwips(int pixels, const QWidget* widget);

} // namespace kit::ui
