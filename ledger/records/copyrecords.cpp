#include "records/copyrecords.h"

#include "records/keytables.h"

#include "db/tablehelpers.h"

#include <QSet>

namespace spesario {

using kit::Status;
using kit::db::FieldValue;

namespace {

template <typename T> FieldValue valueOf(const std::optional<T>& v) {
    return v ? FieldValue(*v) : FieldValue();
}

// A name list of the target, read once, with the names the copy adds to it.
class NameList {
public:
    NameList(kit::db::Table& cursor, QString field, bool ignoreCase)
        : m_cursor(cursor), m_field(std::move(field)), m_ignoreCase(ignoreCase) {}

    Status load(const kit::db::Database& db) {
        kit::Result<QStringList> names = kit::db::columnTexts(db, m_cursor.name(), m_field);
        if (!names)
            return names.error();
        for (const QString& name : *names)
            m_names.insert(key(name));
        return {};
    }
    Status addIfMissing(const std::optional<QString>& name) {
        if (!name || name->isEmpty() || m_names.contains(key(*name)))
            return {};
        m_names.insert(key(*name));
        return kit::db::addRow(m_cursor, {{m_field, *name}});
    }

private:
    QString key(const QString& name) const { return m_ignoreCase ? name.toUpper() : name; }

    kit::db::Table& m_cursor;
    QString m_field;
    bool m_ignoreCase;
    QSet<QString> m_names;
};

Status copyRows(Ledger& target, std::span<const RecordFields> rows, ArticleMatch articles,
                const std::function<void(int)>& progress) {
    if (needsUpgrade(target)) {
        if (Status upgraded = CreaTabella(target); !upgraded)
            return upgraded;
    }
    NameList categories(*target.categorie, QStringLiteral("LCategorie"), true);
    NameList articleList(*target.articoli, QStringLiteral("LArticoli"),
                         articles == ArticleMatch::IgnoringCase);
    if (Status loaded = categories.load(*target.db); !loaded)
        return loaded;
    if (Status loaded = articleList.load(*target.db); !loaded)
        return loaded;

    QSet<QString> datesSeen;
    int lastPercent = -1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RecordFields& r = rows[i];
        Status s = kit::db::addRow(*target.generale,
                                   {{QStringLiteral("Data"), valueOf(r.data)},
                                    {QStringLiteral("Categoria"), valueOf(r.categoria)},
                                    {QStringLiteral("Articolo"), valueOf(r.articolo)},
                                    {QStringLiteral("Descrizione"), valueOf(r.descrizione)},
                                    {QStringLiteral("Entrate"), valueOf(r.entrate)},
                                    {QStringLiteral("Uscite"), valueOf(r.uscite)}});
        if (!s)
            return s;
        if (s = categories.addIfMissing(r.categoria); !s)
            return s;
        if (s = articleList.addIfMissing(r.articolo); !s)
            return s;
        if (r.data && !datesSeen.contains(*r.data)) {
            datesSeen.insert(*r.data);
            if (s = detail::addPeriodKeys(target, *r.data); !s)
                return s;
        }
        const int percent = int((i + 1) * 100 / rows.size());
        if (progress && percent != lastPercent)
            progress(lastPercent = percent);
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
    Status s = target.db->transaction([&] { return copyRows(target, rows, articles, progress); });
    if (!s) {
        target.refreshAll();
        return s.error();
    }
    return int(rows.size());
}

} // namespace spesario
