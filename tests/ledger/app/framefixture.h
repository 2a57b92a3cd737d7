#pragma once

#include "mdiform1.h"

#include "records/ledgerfile.h"
#include "records/records.h"
#include "records/schema.h"
#include "support/framefixture.h"
#include "support/ledgerbuilder.h"

#include <QFile>

namespace spesario::test {

using testing::TypedRecord;

// The ledger's frame on a scripted window layer and a settings file of its own.
class FrameTest : public kit::test::FrameFixture<MDIForm1> {
protected:
    FrameTest() : FrameFixture(QStringLiteral("Spesario"), QStringLiteral("mnuFileApri")) {}

    // A ledger file holding the given records, closed again.
    QString makeLedger(const QString& name, std::initializer_list<TypedRecord> records = {}) {
        const QString p = path(name);
        testing::makeLedgerFile(p, records);
        return p;
    }

    QString panel1(int n) const { return frame->statusBar1()->text(n); }

    static QByteArray bytesOf(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace spesario::test
