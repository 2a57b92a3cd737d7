#pragma once

#include "widgets/help.h"

#include <QObject>
#include <QPointer>

namespace kit::widgets {
class DialAppunti;
class ToolWindows;
} // namespace kit::widgets

namespace spesario {

class MDIForm1;

// The frame's accessories and help menu: the calculator, the percent calculator and the notes
// window (modeless, one of each), and the "?" menu with its modal about box.
class Accessori : public QObject {
    Q_OBJECT
public:
    // programFolder: where the program runs from, to find its manual.
    Accessori(MDIForm1& frame, const QString& programFolder);

    void mnuStrumCalcolatrice();
    void mnuStrumPercentometro();
    void mnuStrumAppunti();

    kit::widgets::DialAppunti* notes() const;
    // Closes the notes window, with its question about a typed note; false when the note stays
    // because it could not be written. With force the window goes in any case.
    bool closeNotes(bool force = false);

private:
    MDIForm1& m_frame;
    kit::widgets::ToolWindows* m_tools;
    QPointer<kit::widgets::DialAppunti> m_notes;
};

} // namespace spesario
