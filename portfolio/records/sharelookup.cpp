/*
 * Loads the share records of TabellaOdierno into a vector plus a hash from upper-cased name to
 * vector index, and answers lookups by name through that hash. read builds both in one scan; find
 * and valueOf only read them.
 */
#include "portfolio/records/sharelookup.h"

#include "portfolio/records/portfoliofile.h"

namespace quotella {

kit::Result<ShareLookup> ShareLookup::read(const Portfolio& portfolio) {
    ShareLookup lookup;
    const kit::Status s = portfolio.db->scan(
        tables::TabellaOdierno,
        {QStringLiteral("Azioneodier"), QStringLiteral("Dataodier"), QStringLiteral("Valoreodier")},
        [&](const kit::db::RowView& row) {
            // Rows with a null or blank name are dropped before any index entry is made.
            if (row.isNull(0))
                return true;
            ShareRecord record;
            record.rowId = row.rowId();
            record.name = row.text(0);
            if (record.name.trimmed().isEmpty())
                return true;
            if (!row.isNull(1))
                record.data = row.text(1);
            if (!row.isNull(2))
                record.value = row.currency(2);
            const QString key = keyOf(record.name);
            // A repeated name overwrites the earlier record in place, so the share keeps its first
            // position but takes the later row's fields. Example: rows "eni" then "Eni" give one
            // entry at index 0 holding "Eni" and the second row's rowId.
            if (const auto known = lookup.m_byKey.constFind(key);
                known != lookup.m_byKey.constEnd()) {
                lookup.m_shares[*known] = std::move(record);
            } else {
                lookup.m_byKey.insert(key, lookup.m_shares.size());
                lookup.m_shares.push_back(std::move(record));
            }
            return true;
        });
    if (!s)
        return s.error();
    return lookup;
}

const ShareRecord* ShareLookup::find(const QString& name) const {
    const auto at = m_byKey.constFind(keyOf(name));
    return at == m_byKey.constEnd() ? nullptr : &m_shares[*at];
}

kit::Currency ShareLookup::valueOf(const QString& name) const {
    const ShareRecord* share = find(name);
    // A known share whose value is null also gives a default Currency.
    return share && share->value ? *share->value : kit::Currency();
}

} // namespace quotella
