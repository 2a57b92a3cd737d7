/*
 * Builds the reminder database that the benchmark reads and keeps it in a folder between runs.
 * cachedReminders names the file after the generator version and the entry count, and returns it
 * when present. Otherwise generateReminders creates the template and the table, then fills them in
 * one transaction with entries drawn from a fixed seed.
 */
#include "generator.h"

#include "records/reminderfile.h"
#include "records/schema.h"

#include "core/dates.h"
#include "db/database.h"

#include <QDir>
#include <QFile>

#include <random>

namespace scadella::bench {

namespace {

using kit::Error;
using kit::Status;

// Part of the cached file's name: raising it makes runs generate new files instead of reusing ones
// written by an earlier generator.
constexpr int kGeneratorVersion = 1;

const char* const kWords[] = {"dentista", "riunione", "bollette", "compleanno", "pagare",
                              "chiamare", "medico",   "palestra", "scuola",     "auto",
                              "banca",    "regalo",   "cena",     "viaggio",    "assicurazione"};

// Appends random words and spaces until the wanted length is reached, cuts there and capitalises:
// for wanted 12, "dentista auto " becomes "Dentista aut". The length is at least 10, so text[0]
// exists.
QString entryText(std::mt19937& random) {
    std::uniform_int_distribution<int> length(10, 80);
    std::uniform_int_distribution<int> word(0, int(std::size(kWords)) - 1);
    const int wanted = length(random);
    QString text;
    while (text.size() < wanted)
        text += QString::fromLatin1(kWords[word(random)]) + u' ';
    text.truncate(wanted);
    text[0] = text[0].toUpper();
    return text;
}

// Day and month stay unpadded and the year keeps two digits: 7 March 2005 gives "7/3/05".
QString dateText(const QDate& day, bool shortForm) {
    if (!shortForm)
        return kit::formatDate(day);
    return QStringLiteral("%1/%2/%3")
        .arg(day.day())
        .arg(day.month())
        .arg(day.year() % 100, 2, 10, QLatin1Char('0'));
}

Status writeEntries(kit::db::Database& db, std::int64_t entries) {
    auto prepared =
        db.query(QStringLiteral("INSERT INTO Calendario (Data, Appunti) VALUES (?1, ?2)"));
    if (!prepared)
        return prepared.error();
    kit::db::Query& insert = prepared.value();
    std::mt19937 random(29);
    const QDate first(2000, 1, 1);
    std::uniform_int_distribution<int> day(0, int(first.daysTo(QDate(2030, 12, 31))));
    std::uniform_int_distribution<int> form(0, 99);
    // Each entry takes a day from the inclusive range, a one-in-a-hundred chance (0 of 0..99) of
    // the short date, and a text. The first failed insert stops the loop and is returned.
    for (std::int64_t i = 0; i < entries; ++i) {
        const QDate date = first.addDays(day(random));
        insert.bind(1, dateText(date, form(random) == 0)).bind(2, entryText(random));
        if (Status s = insert.run(); !s)
            return s;
    }
    return {};
}

} // namespace

Status generateReminders(const QString& path, std::int64_t entries) {
    const kit::db::EngineKey key = reminderEngineKey(kDefaultReminderKey);
    if (Status s = createTemplate(path, key); !s)
        return s;
    auto opened = openReminderDb(path, key);
    if (!opened)
        return opened.error();
    ReminderDb& reminders = *opened.value();
    if (Status s = CreaTabella(reminders); !s)
        return s;
    return reminders.db->transaction([&] { return writeEntries(*reminders.db, entries); });
}

kit::Result<QString> cachedReminders(const QString& folder, std::int64_t entries) {
    if (!QDir().mkpath(folder))
        return Error{Error::Code::Io, QStringLiteral("Cartella non creata: ") + folder};
    const QString path = QDir(folder).filePath(
        QStringLiteral("scadella-bench-v%1-%2.mdb").arg(kGeneratorVersion).arg(entries));
    if (QFile::exists(path))
        return path;
    // Written under another name and renamed when complete, so that an interrupted run leaves
    // no half-made file to be reused.
    const QString partial = path + QStringLiteral(".part");
    // Removes a leftover .part from an interrupted run first, because generateReminders needs the
    // path to be free.
    QFile::remove(partial);
    if (Status s = generateReminders(partial, entries); !s) {
        QFile::remove(partial);
        return s.error();
    }
    if (!QFile::rename(partial, path))
        return Error{Error::Code::Io, QStringLiteral("Rinomina non riuscita: ") + path};
    return path;
}

} // namespace scadella::bench
