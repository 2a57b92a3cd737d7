/*
 * Copies record fields into another ledger's TabellaGenerale and keeps the target's name lists and
 * period key tables in step. copyRecords checks the target's cursors and runs copyRows in one
 * transaction; copyRows upgrades an older target, reads six key lists through TargetLists, then
 * adds each row, its category and article, and the period keys of each distinct date. The first
 * failing step ends the copy.
 */
#include "records/copyrecords.h"

#include "records/periodkeys.h"

#include "db/copying.h"
#include "db/tablehelpers.h"
#include "db/targetkeys.h"

#include <QSet>

#include <initializer_list>
#include <vector>

namespace spesario {

using kit::Status;
using kit::db::FieldValue;

namespace {

using kit::db::KeyMatch;
using kit::db::TargetKeys;

// An empty optional becomes a default-constructed FieldValue.
template <typename T> FieldValue valueOf(const std::optional<T>& v) {
    return v ? FieldValue(*v) : FieldValue();
}

// The name lists and period key tables of the target, each read once for the whole copy.
class TargetLists {
public:
    // The order of lists fixes the indices add uses: 0 category, 1 article, then 2 to 5 month,
    // year, quarter and semester, matching addPeriodKeys; reordering one breaks the other. Only
    // the article list follows ArticleMatch.
    Status read(const Ledger& target, ArticleMatch articles) {
        const struct {
            kit::db::Table* cursor;
            const char* field;
            KeyMatch match;
        } lists[] = {
            {target.categorie.get(), "LCategorie", KeyMatch::IgnoringCase},
            {target.articoli.get(), "LArticoli",
             articles == ArticleMatch::IgnoringCase ? KeyMatch::IgnoringCase : KeyMatch::Exact},
            {target.date.get(), "LDate", KeyMatch::Exact},
            {target.anni.get(), "LAnni", KeyMatch::Exact},
            {target.trimestre.get(), "Trimestre", KeyMatch::Exact},
            {target.semestre.get(), "Semestre", KeyMatch::Exact},
        };
        for (const auto& list : lists) {
            // A closed cursor stops the read with NotFound before the later lists are read.
            if (!list.cursor)
                return kit::Error{kit::Error::Code::NotFound,
                                  QStringLiteral("Tabella delle chiavi non aperta")};
            kit::Result<TargetKeys> keys = TargetKeys::read(
                *target.db, *list.cursor, {QString::fromLatin1(list.field)}, list.match);
            if (!keys)
                return keys.error();
            m_keys.push_back(std::move(keys).value());
        }
        return {};
    }
    Status addNames(const RecordFields& r) { return add(0, {r.categoria, r.articolo}); }
    Status addPeriodKeys(const PeriodKeys& k) {
        return add(2, {k.month, k.year, k.quarter, k.semester});
    }

private:
    // Adds each name to its list, from the first'th on, unless it is there; Null and empty
    // names are no keys.
    Status add(std::size_t first, std::initializer_list<std::optional<QString>> names) {
        // An absent name is skipped but still advances i, so each later name stays on its own
        // list.
        std::size_t i = first;
        for (const std::optional<QString>& name : names) {
            if (name) {
                if (kit::Result<bool> added = m_keys[i].addIfMissing(*name); !added)
                    return added.error();
            }
            ++i;
        }
        return {};
    }

    std::vector<TargetKeys> m_keys;
};

Status copyRows(Ledger& target, std::span<const RecordFields> rows, ArticleMatch articles,
                const std::function<void(int)>& progress) {
    // The upgrade runs within the same transaction as the copy.
    if (needsUpgrade(target)) {
        if (Status upgraded = CreaTabella(target); !upgraded)
            return upgraded;
    }
    TargetLists lists;
    if (Status read = lists.read(target, articles); !read)
        return read;

    // Period keys are derived once per distinct date text: two records dated 05/03/2021 add them
    // once.
    QSet<QString> datesSeen;
    kit::db::ProgressSteps steps(rows.size(), progress);
    for (const RecordFields& r : rows) {
        Status s = kit::db::addRow(*target.generale,
                                   {{QStringLiteral("Data"), valueOf(r.data)},
                                    {QStringLiteral("Categoria"), valueOf(r.categoria)},
                                    {QStringLiteral("Articolo"), valueOf(r.articolo)},
                                    {QStringLiteral("Descrizione"), valueOf(r.descrizione)},
                                    {QStringLiteral("Entrate"), valueOf(r.entrate)},
                                    {QStringLiteral("Uscite"), valueOf(r.uscite)}});
        // Each step runs only while s holds success; the first failure returns below.
        if (s)
            s = lists.addNames(r);
        // The date is marked seen before its keys are added; a date periodKeys cannot read adds no
        // keys.
        if (s && r.data && !datesSeen.contains(*r.data)) {
            datesSeen.insert(*r.data);
            if (const std::optional<PeriodKeys> keys = periodKeys(*r.data))
                s = lists.addPeriodKeys(*keys);
        }
        if (!s)
            return s;
        steps.step();
    }
    return {};
}

} // namespace

kit::Result<int> copyRecords(Ledger& target, std::span<const RecordFields> rows,
                             ArticleMatch articles, const std::function<void(int)>& progress) {
    if (!target.generale || !target.categorie || !target.articoli)
        return kit::Error{
            kit::Error::Code::NotADatabase,
            QStringLiteral("Il database di destinazione non è un archivio di Spesario.")};
    Status s = kit::db::copyInOneTransaction(
        target, [&] { return copyRows(target, rows, articles, progress); });
    if (!s)
        return s.error();
    // Every row was added or the call failed, so the count is rows.size().
    return int(rows.size());
}

} // namespace spesario
