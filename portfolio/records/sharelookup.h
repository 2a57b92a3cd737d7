#pragma once

#include "core/currency.h"
#include "core/result.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace quotella {

struct Portfolio;

// A known share as every part of the program sees it: the record of TabellaOdierno that holds
// its value of today.
struct ShareRecord {
    std::int64_t rowId = 0;
    QString name; // as stored
    std::optional<QString> data;
    std::optional<kit::Currency> value;
    bool operator==(const ShareRecord&) const = default;
};

// The known shares, one record per share. Names match ignoring case, so "eni" and "ENI" are one
// share; when TabellaOdierno holds a name twice, the later record is the share's. Records
// without a name are no share.
class ShareLookup {
public:
    // Reads TabellaOdierno.
    static kit::Result<ShareLookup> read(const Portfolio& portfolio);

    // In table order of each share's first record.
    const std::vector<ShareRecord>& shares() const { return m_shares; }
    std::size_t size() const { return m_shares.size(); }
    // The share of a name, ignoring case; nullptr when it is not known.
    const ShareRecord* find(const QString& name) const;
    // Its value of today: 0 for a share that is not known or has none.
    kit::Currency valueOf(const QString& name) const;

    // What names are matched by.
    static QString keyOf(const QString& name) { return name.toUpper(); }

    bool operator==(const ShareLookup& other) const { return m_shares == other.m_shares; }

private:
    std::vector<ShareRecord> m_shares;
    QHash<QString, std::size_t> m_byKey;
};

} // namespace quotella
