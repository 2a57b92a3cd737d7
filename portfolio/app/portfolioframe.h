#pragma once

#include "widgets/framehost.h"

class QWidget;

namespace quotella {

class Edita;
struct PortfolioState;

// What the portfolio's windows may ask of the frame: the kit's frame services, the program's
// state, the operation editor, the values of today, the share picker and the quote archive. A
// window reaches nothing else of the frame.
class PortfolioFrame : public virtual kit::widgets::FrameHost {
public:
    virtual PortfolioState& state() = 0;
    // The operation editor while it is open.
    virtual Edita* editor() const = 0;
    // The values of today of the known shares, for the user to bring up to date, modal over
    // owner; nothing when there are no shares.
    virtual void openTodayValues(QWidget* owner) = 0;
    // The share picker, modal over owner: false when it was cancelled, else selectedShare holds
    // the share chosen.
    virtual bool chooseShare(QWidget* owner) = 0;
    // The quote archive of the chosen share (shareChosen set).
    virtual void openQuoteArchive() = 0;
};

} // namespace quotella
