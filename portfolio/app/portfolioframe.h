#pragma once

#include "widgets/framehost.h"

namespace quotella {

class Edita;
struct PortfolioState;

// What the portfolio's windows may ask of the frame: the kit's frame services, the program's
// state, the operation editor and the values of today. A window reaches nothing else of the
// frame.
class PortfolioFrame : public virtual kit::widgets::FrameHost {
public:
    virtual PortfolioState& state() = 0;
    // The operation editor while it is open.
    virtual Edita* editor() const = 0;
    // The values of today of the known shares, for the user to bring up to date.
    virtual void openTodayValues() = 0;
};

} // namespace quotella
