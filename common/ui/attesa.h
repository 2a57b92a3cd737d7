#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>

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
    // Repaints at once, and lets every window paint now and then: the caller's scan keeps the
    // event loop busy.
    void setProgress(int percent);
    int progress() const;
    // Now: shows the window and waits until it is drawn, for work that is known to be long.
    // WhenSlow: the window is drawn only if the work is still running some tens of
    // milliseconds later, so that quick work does not flash it.
    enum class Drawing { Now, WhenSlow };
    void showInFront(Drawing drawing = Drawing::Now);

private:
    // Delivers the pending paint and window-system events, with user input held back and the
    // window system's close requests refused: the long operation that called must run to its end
    // on the windows and files it started with.
    void paintPending();

    QElapsedTimer m_painted;
    QPointer<QWidget> m_previousActive; // gets the activation back if a platform moved it here
    QLabel* m_picture;
    QLabel* m_text;
    QProgressBar* m_bar;
};

} // namespace kit::ui
