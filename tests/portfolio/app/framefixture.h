#pragma once

#include "mdiform1.h"

#include "portfolio/records/portfoliofile.h"
#include "support/framefixture.h"
#include "support/portfoliobuilder.h"
#include "support/rawfile.h"

namespace quotella::test {

using testing::TypedOperation;

// The portfolio's frame on a scripted window layer and a settings file of its own.
class FrameTest : public kit::test::FrameFixture<MDIForm1> {
protected:
    FrameTest() : FrameFixture(QStringLiteral("Quotella"), QStringLiteral("mnuFileOpen")) {}

    // A portfolio file holding the given operations, closed again.
    QString makePortfolio(const QString& name,
                          std::initializer_list<TypedOperation> operations = {}) {
        const QString p = path(name);
        testing::makePortfolioFile(p, operations);
        return p;
    }

    QString panel1(int n) const { return frame->sbStatusBar()->text(n); }
};

} // namespace quotella::test
