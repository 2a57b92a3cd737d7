/*
 * Books the due instalments of TabellaRate into TabellaGenerale, one month per booking.
 * readInstalments loads each row's five copied fields, parsed Prossima and Resto; bookInstalments
 * calls bookOnce while dueBy holds, and bookOnce writes record, period keys and the instalment's
 * advance or deletion in one transaction. The loop advances its own copy in step instead of
 * rereading, and a last transaction deletes rows read with Resto already 0.
 */
#include "records/instalments.h"

#include "records/keytables.h"
#include "records/schema.h"

#include "core/dates.h"
#include "db/database.h"

namespace spesario {

using kit::Status;
using kit::db::FieldValue;

namespace {

// The five columns copied from instalment to record; their order indexes Instalment::values and
// fixes the column indices in readInstalments.
const QString kFields[] = {QStringLiteral("Categoria"), QStringLiteral("Articolo"),
                           QStringLiteral("Descrizione"), QStringLiteral("Entrate"),
                           QStringLiteral("Uscite")};

struct Instalment {
    // 0 once the row has been deleted with its last booking, so the cleanup skips it.
    std::int64_t rowId = 0;
    FieldValue values[5]; // as kFields
    std::optional<InstalmentDate> prossima;
    std::optional<std::int64_t> resto;

    // Prossima 31/01/2024, Resto 2, today 15/02/2024: 31/01 is due; the next date 31/02 books on
    // 29/02/2024, after today, so the loop stops. A Null or unreadable Prossima or Resto is never
    // due.
    bool dueBy(const QDate& today) const {
        return resto && *resto > 0 && prossima && prossima->bookingDate().isValid() &&
               prossima->bookingDate() <= today;
    }
};

// QChar::isDigit accepts digits of other scripts, whose codes all lie above '9', so the second
// test keeps only 0 to 9.
bool twoDigits(const QString& text, int from, int& value) {
    const QChar a = text[from];
    const QChar b = text[from + 1];
    if (!a.isDigit() || !b.isDigit() || a.unicode() > '9' || b.unicode() > '9')
        return false;
    value = (a.unicode() - '0') * 10 + (b.unicode() - '0');
    return true;
}

kit::Result<std::vector<Instalment>> readInstalments(const Ledger& ledger) {
    std::vector<Instalment> all;
    const std::vector<QString> fields = {kFields[0],
                                         kFields[1],
                                         kFields[2],
                                         kFields[3],
                                         kFields[4],
                                         QStringLiteral("Prossima"),
                                         QStringLiteral("Resto")};
    Status s = ledger.db->scan(tables::TabellaRate, fields, [&](const kit::db::RowView& row) {
        Instalment it;
        it.rowId = row.rowId();
        for (int i = 0; i < 5; ++i)
            it.values[i] = row.value(i);
        if (!row.isNull(5))
            it.prossima = parseInstalmentDate(row.text(5));
        if (!row.isNull(6))
            it.resto = row.value(6).integer();
        all.push_back(std::move(it));
        return true;
    });
    if (!s)
        return s.error();
    return all;
}

RecordFields recordFields(const Instalment& it, const QString& data) {
    return {data,
            it.values[0].text(),
            it.values[1].text(),
            it.values[2].text(),
            it.values[3].currency(),
            it.values[4].currency()};
}

// The record, its keys and the instalment's advance, or its deletion after the last booking.
kit::Result<std::int64_t> bookOnce(Ledger& ledger, const Instalment& it) {
    // Everything written is worked out beforehand; it is left as read, and the caller advances its
    // own copy only after success.
    const QString data = kit::formatDate(it.prossima->bookingDate());
    const InstalmentDate next = it.prossima->next();
    const std::int64_t resto = *it.resto - 1;
    std::int64_t rowId = 0;
    Status s = ledger.db->transaction([&]() -> Status {
        kit::db::Table& generale = *ledger.generale;
        generale.addNew();
        Status w;
        // Null fields are not set on the new row, and the loop stops at the first failing
        // setField.
        for (int i = 0; w && i < 5; ++i) {
            if (!it.values[i].isNull())
                w = generale.setField(kFields[i], it.values[i]);
        }
        if (w)
            w = generale.setField(QStringLiteral("Data"), data);
        if (w)
            w = generale.update();
        if (!w) {
            generale.cancelUpdate();
            return w;
        }
        rowId = generale.currentRowId();
        // The record store learns of the row only once the transaction commits; rowId and the
        // fields are captured by value.
        ledger.db->afterCommit([&records = ledger.records, rowId, f = recordFields(it, data)] {
            records.add(rowId, f);
        });
        if (Status keys = detail::addPeriodKeys(ledger, data); !keys)
            return keys;
        kit::db::Table& rate = *ledger.rate;
        if (Status moved = rate.moveToRowId(it.rowId); !moved)
            return moved;
        if (resto == 0)
            return rate.deleteCurrent();
        if (Status editing = rate.edit(); !editing)
            return editing;
        // Prossima is written back in the four-digit form, so a dd/mm/yy text is widened on its
        // first booking.
        w = rate.setField(QStringLiteral("Prossima"), next.text());
        if (w)
            w = rate.setField(QStringLiteral("Resto"), FieldValue(resto));
        if (w)
            w = rate.update();
        if (!w)
            rate.cancelUpdate();
        return w;
    });
    if (!s)
        return s.error();
    return rowId;
}

} // namespace

// 31/04/2005 gives 30/04/2005; a month or year with no valid first day, or a day below 1, gives an
// invalid date.
QDate InstalmentDate::bookingDate() const {
    const QDate first(year, month, 1);
    if (!first.isValid() || day < 1)
        return {};
    return QDate(year, month, std::min(day, first.daysInMonth()));
}

InstalmentDate InstalmentDate::next() const {
    // The day is kept as written, so 31/01 goes to 31/02 (booked on the last day of February) and
    // then 31/03.
    return month >= 12 ? InstalmentDate{day, 1, year + 1} : InstalmentDate{day, month + 1, year};
}

QString InstalmentDate::text() const {
    return QStringLiteral("%1/%2/%3")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(year, 4, 10, QLatin1Char('0'));
}

// Eight or ten characters with slashes at 2 and 5; the last two digits are always the low part of
// the year: "05/03/2005" gives day 5, month 3, hi 20, lo 5, year 2005. Days are checked only
// against 1 to 31.
std::optional<InstalmentDate> parseInstalmentDate(const QString& prossima) {
    const QString t = prossima.trimmed();
    if ((t.size() != 8 && t.size() != 10) || t[2] != QLatin1Char('/') || t[5] != QLatin1Char('/'))
        return std::nullopt;
    InstalmentDate d;
    int hi = 0;
    int lo = 0;
    if (!twoDigits(t, 0, d.day) || !twoDigits(t, 3, d.month) || !twoDigits(t, t.size() - 2, lo))
        return std::nullopt;
    if (t.size() == 10) {
        if (!twoDigits(t, 6, hi))
            return std::nullopt;
        d.year = hi * 100 + lo;
    } else {
        d.year = kit::widenTwoDigitYear(lo);
    }
    if (d.day < 1 || d.day > 31 || d.month < 1 || d.month > 12 || d.year < 1)
        return std::nullopt;
    return d;
}

InstalmentRun bookInstalments(Ledger& ledger, const QDate& today,
                              const std::function<void(int)>& progress) {
    InstalmentRun run;
    if (!ledger.rate || !ledger.generale) {
        run.failure = kit::Error{kit::Error::Code::NotFound,
                                 QStringLiteral("Tabella non aperta: ") + tables::TabellaRate};
        return run;
    }
    kit::Result<std::vector<Instalment>> read = readInstalments(ledger);
    if (!read) {
        run.failure = read.error();
        return run;
    }
    std::vector<Instalment>& all = read.value();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Reported after each instalment is passed: four give 25, 50, 75, 100; an empty table
        // reports nothing.
        if (progress)
            progress(int((i + 1) * 100 / all.size()));
        Instalment& it = all[i];
        // Each booking moves the date a month on and Resto one down: the loop ends by either.
        while (it.dueBy(today)) {
            kit::Result<std::int64_t> booked = bookOnce(ledger, it);
            // Earlier bookings stay committed and listed; the cleanup below does not run.
            if (!booked) {
                ledger.refreshAll();
                run.failure = booked.error();
                return run;
            }
            run.booked.push_back(*booked);
            it.prossima = it.prossima->next();
            it.resto = *it.resto - 1;
            if (*it.resto == 0) {
                ++run.finished;
                it.rowId = 0; // deleted with its last booking
            }
        }
    }
    // Rows entered with nothing left to book go too; negative counts are left alone.
    int deleted = 0;
    // Deletes rows read with Resto already 0; Null and negative Resto are skipped, and so are rows
    // deleted during booking.
    Status s = ledger.db->transaction([&]() -> Status {
        for (const Instalment& it : all) {
            if (!it.resto || *it.resto != 0 || it.rowId == 0)
                continue;
            if (Status moved = ledger.rate->moveToRowId(it.rowId); !moved)
                return moved;
            if (Status gone = ledger.rate->deleteCurrent(); !gone)
                return gone;
            ++deleted;
        }
        return {};
    });
    if (s)
        run.finished += deleted;
    else {
        ledger.refreshAll();
        run.failure = s.error();
    }
    return run;
}

} // namespace spesario
