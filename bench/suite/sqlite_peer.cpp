/*
 * Writes a record table into an SQLite table with one TEXT column per item and reads it back into
 * in-memory records, for the peer load that the benchmarks measure. Database and Statement close
 * their SQLite handles when they leave scope, so every early return cleans up. fail copies the
 * connection's message into *error and yields false, so each step can end with `return fail(...)`.
 * Writing removes any old file, sets the UTF-16le encoding before the table exists, and inserts
 * all records inside one transaction. Loading counts the rows to reserve space, then reads them in
 * rowid order.
 */
#include "sqlite_peer.h"

#include "collection/item_numbers.h"

#include <QFile>
#include <sqlite3.h>

namespace quillery::bench {
namespace {

// Columns i1..i68: item n in column n - 1, as in the collection file. The
// database keeps its text in UTF-16, the form the records hold, so that
// reading needs no conversion: the peer at its best.
QString columnList()
{
    // Gives "i1,i2,...,iN" with N = kLastItem, for example "i1,i2,i3" for three items; both the
    // insert and the select use it, so their columns line up.
    QString list;
    for (int item = 1; item <= kLastItem; ++item)
        list += (item > 1 ? QStringLiteral(",i") : QStringLiteral("i")) + QString::number(item);
    return list;
}

class Database {
public:
    // Opening can fail and still leave a handle, so error() can say why; the destructor closes the
    // handle either way.
    Database(const QString& path, int flags) { m_ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr) == SQLITE_OK; }
    ~Database() { sqlite3_close(m_db); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool ok() const { return m_ok; }
    sqlite3* handle() const { return m_db; }
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(m_db)); }
    bool exec(const QString& sql) { return sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    sqlite3* m_db = nullptr;
    bool m_ok = false;
};

class Statement {
public:
    // A failed prepare leaves m_stmt null, which callers test through get(); finalizing null does
    // nothing.
    Statement(sqlite3* db, const QString& sql) { sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// Always returns false after copying the connection's current message, so error must not be null.
bool fail(const Database& db, QString* error)
{
    *error = db.error();
    return false;
}

}  // namespace

bool writeSqlitePeer(const RecordTable& table, const QString& path, QString* error)
{
    QFile::remove(path);
    Database db(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!db.ok())
        return fail(db, error);
    QString columns;
    for (int item = 1; item <= kLastItem; ++item)
        columns += (item > 1 ? QStringLiteral(",i") : QStringLiteral("i")) + QString::number(item) + QStringLiteral(" TEXT");
    // The order matters: the encoding comes before CREATE TABLE, and BEGIN makes the later inserts
    // one transaction instead of one each.
    if (!db.exec(QStringLiteral("PRAGMA encoding='UTF-16le'")) || !db.exec(QStringLiteral("CREATE TABLE volumes(") + columns + u')')
        || !db.exec(QStringLiteral("BEGIN")))
        return fail(db, error);
    QString placeholders = QStringLiteral("?");
    for (int item = 2; item <= kLastItem; ++item)
        placeholders += QStringLiteral(",?");
    Statement insert(db.handle(), QStringLiteral("INSERT INTO volumes(") + columnList() + QStringLiteral(") VALUES(") + placeholders + u')');
    if (!insert.get())
        return fail(db, error);
    for (const TBase& record : table) {
        for (int item = 1; item <= kLastItem; ++item) {
            const QStringView text = record.text(item);
            // Parameter indexes start at 1, matching column i<item>; the length is in bytes, two
            // per UTF-16 unit, and SQLITE_TRANSIENT makes SQLite keep its own copy of text
            // borrowed from the record.
            sqlite3_bind_text16(insert.get(), item, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(insert.get()) != SQLITE_DONE)
            return fail(db, error);
        // Reset lets the same prepared statement run for the next record; the next loop overwrites
        // every binding.
        sqlite3_reset(insert.get());
    }
    // fail runs only when COMMIT returns false.
    return db.exec(QStringLiteral("COMMIT")) || fail(db, error);
}

bool loadSqlitePeer(const QString& path, RecordTable& table, QString* error)
{
    // Swapping with an empty table drops the old records and their capacity.
    RecordTable().swap(table);
    Database db(path, SQLITE_OPEN_READONLY);
    if (!db.ok())
        return fail(db, error);
    Statement count(db.handle(), QStringLiteral("SELECT count(*) FROM volumes"));
    if (!count.get() || sqlite3_step(count.get()) != SQLITE_ROW)
        return fail(db, error);
    // Reserving the counted rows spares reallocations as records are pushed.
    table.reserve(size_t(sqlite3_column_int64(count.get(), 0)));
    Statement select(db.handle(), QStringLiteral("SELECT ") + columnList() + QStringLiteral(" FROM volumes ORDER BY rowid"));
    if (!select.get())
        return fail(db, error);
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        qsizetype length = 0;
        // Sums the code units of the stored columns, so the builder is sized once.
        for (int c = 0; c < kStoredColumns; ++c)
            length += sqlite3_column_bytes16(select.get(), c) / 2;
        TBase record;
        // The record number is the 0-based row position: the first row gets 0.
        record.BRNO = int(table.size());
        TBase::Builder builder(record, length);
        for (int c = 0; c < kStoredColumns; ++c) {
            // A NULL column yields a null pointer and zero bytes, which gives an empty view.
            const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(select.get(), c));
            builder.append(QStringView(text, sqlite3_column_bytes16(select.get(), c) / 2));
        }
        builder.finish();
        table.push_back(std::move(record));
    }
    // The loop stops on anything but SQLITE_ROW, and only SQLITE_DONE means every row was read; on
    // an error the table keeps the rows read so far.
    return rc == SQLITE_DONE || fail(db, error);
}

}  // namespace quillery::bench
