#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace kit::ui {

// The small window that long scans show, with a text and a progress bar from 0 to 100.
class Attesa : public QDialog {
    Q_OBJECT
public:
    static inline const QString kRicerca =
        QStringLiteral("Attendere ricerca dei record in corso....");
    static inline const QString kAggiornamento =
        QStringLiteral("Attendere aggiornamento del database in corso....");
    static inline const QString kControllo =
        QStringLiteral("Controllo e correzione errori in corso....");
    static inline const QString kCopia = QStringLiteral("Attendere copia dei record in corso....");

    explicit Attesa(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    void useSecondPicture(bool second);
    // Repaints at once: the caller's scan keeps the event loop busy.
    void setProgress(int percent);
    int progress() const;
    void showInFront();

private:
    QLabel* m_picture;
    QLabel* m_text;
    QProgressBar* m_bar;
};

} // namespace kit::ui
