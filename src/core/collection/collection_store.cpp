/*
 * Keeps the collection file and the in-memory record table in step. LoadCollection reads the whole
 * file into the table. Each change (append, replace, delete, line rewrite) goes through
 * guardedRewrite. It counts the file's record lines, rebuilds a lost file from memory or stops on
 * a newer one, then streams the old file through a line edit into an AtomicFileWriter. Only after
 * a committed write does it change the table, bump m_revision and restamp. restamp takes the stamp
 * and identity that CheckNewerFile compares against. LoadExchangeRecords fills a separate lookup
 * table from a plug-in's exchange file.
 */
#include "collection/collection_store.h"

#include "exchange/record_file_writer.h"
#include "io/atomic_file.h"
#include "io/large_pages.h"
#include "io/line_cursor.h"
#include "io/text_codec.h"
#include "io/text_file.h"
#include "io/text_line_stream.h"
#include "plugins/plugin_record.h"

#include <algorithm>

namespace quillery {
namespace {

const QString kNewerFileMessage = QStringLiteral("最新のデータが存在します。\r\n現在の処理を中止し、最新のデータを表示します。");
const QString kLostFileMessage = QStringLiteral("物理データが消えています。\r\n現在メモリに読み込まれているデータより復旧します。");
const QString kRecoveredMessage = QStringLiteral("復旧が完了しました。処理を続けます。");
const QString kRecoveryFailedMessage = QStringLiteral("復旧に失敗しました。\r\nバックアップファイルがない場合復旧できません。");
// The file no longer matches the table line for line, though its time stamp
// did not change: writing now could put a record onto the wrong line.
const QString kOutOfStepMessage = QStringLiteral(
    "データファイルの内容が読み込み済みのデータと一致しません。\r\n現在の処理を中止し、最新のデータを表示します。");

QString writeFailedMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("データを保存できませんでした。\r\n") + path + QStringLiteral("\r\n") + reason;
}

QString readFailedMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("データを読み込めませんでした。\r\n") + path + QStringLiteral("\r\n") + reason;
}

struct DecodedFile {
    bool ok = true;
    QString error;
    QString text;
    // These views point into `text`, so they are usable only while that text is alive.
    QList<QStringView> lines;  // every line, empty ones included
};

// The file's text as lines (views into the text, which this holds).
DecodedFile readDecoded(const QString& path)
{
    DecodedFile f;
    bool exists = false;
    f.text = readTextFile(path, &exists, &f.error);
    // A missing file is not a failure: the text stays empty and gives no lines. Only an existing
    // file that could not be read fails.
    if (exists && !f.error.isEmpty()) {
        f.ok = false;
        return f;
    }
    f.lines = splitLines(f.text);
    return f;
}

// Room for every record the text can hold: a record line has at least one
// separator between its fields. Reserved pages that are never filled are
// never touched, so the excess costs address space, not memory; the table
// is never moved while it grows.
size_t mostRecordsIn(QStringView text)
{
    // A line of F fields has F-1 separators, so n characters hold at most n/(F-1) records; the +1
    // covers the remainder and an empty text.
    return size_t(text.size() / (kMinimumLineFields - 1) + 1);
}

}  // namespace

CollectionStore::CollectionStore(UserMessages& messages, AppHost& host) : m_messages(messages), m_host(host) {}

void CollectionStore::setCollectionPath(const QString& path)
{
    // m_binding changes only when the path really changes; setting the same path again leaves it
    // alone.
    if (path != m_path)
        ++m_binding;
    m_path = path;
}

const EntryDefaults* CollectionStore::defaultsForPath() const
{
    // Defaults apply only when the collection being loaded is the exchange file itself.
    return !m_exchangePath.isEmpty() && m_path == m_exchangePath ? &m_defaults : nullptr;
}

void CollectionStore::restamp()
{
    m_loadStamp = FileStamp(m_path);
    m_loadIdentity = FileIdentity::of(m_path);
    m_host.showCollectionStamp(m_loadStamp);
}

void CollectionStore::clear()
{
    m_host.discardViews();
    // Swapping with a fresh table releases the old storage, not just the records, so the reserve
    // in LoadCollection starts from nothing.
    RecordTable().swap(m_table);
    ++m_revision;
}

// The records are read straight out of the file's text, line by line, each
// laid out in place over its own line (see ParseRecordLineInBlock): the
// table's texts share that one block instead of one allocation per record.
bool CollectionStore::LoadCollection()
{
    clear();
    // The flag stays true after every early return and is cleared only once every line has been
    // parsed.
    m_loadIncomplete = true;
    bool exists = false;
    QString error;
    QString text = readTextFile(m_path, &exists, &error);
    // A missing file falls through with empty text and loads as an empty collection.
    if (exists && !error.isEmpty()) {
        restamp();
        m_messages.error(readFailedMessage(m_path, error));
        return false;
    }
    const EntryDefaults* defaults = defaultsForPath();
    // Taken before any record shares the block; never detaches afterwards.
    char16_t* writable = text.isEmpty() ? nullptr : reinterpret_cast<char16_t*>(text.data());
    const QString& block = text;
    // The table is reserved before any push_back, so it never reallocates while records laid over
    // the block are added.
    m_table.reserve(mostRecordsIn(block));
    preferLargePages(m_table.data(), m_table.capacity() * sizeof(TBase));
    LineCursor cursor(block);
    QStringView line;
    qsizetype passed = 0;
    while (cursor.next(line)) {
        if (!line.isEmpty()) {
            TBase record;
            const int number = int(m_table.size());
            // A collection that is the exchange file parses each line on its own with defaults;
            // otherwise the record is laid in place at the line's offset in the block.
            const bool read = defaults ? ParseRecordLine(number, record, line, defaults)
                                       : ParseRecordLineInBlock(number, record, block, writable,
                                                                line.data() - block.constData(), line.size());
            if (!read) {
                restamp();
                // `passed` counts every line before this one, empty ones included. For example, a
                // record, a blank line, then a bad line reports 2.
                m_messages.error(QStringLiteral("エラーが発生しました\r\n") + m_path + QStringLiteral("\r\n")
                                     + QString::number(passed) + QStringLiteral("番目のデータを確認してください")
                                     + QStringLiteral("\r\n\r\n") + line.toString(),
                                 MessageButtons::Yes);
                return false;
            }
            m_table.push_back(std::move(record));
        }
        ++passed;
    }
    m_loadIncomplete = false;
    restamp();
    return true;
}

// Record lines are the non-empty lines of the file, so that line p holds
// record p; empty lines carry nothing and are dropped when the file is
// rewritten.
bool CollectionStore::countRecordLines(qsizetype& count)
{
    TextLineStream file(m_path);
    count = 0;
    QStringView line;
    if (file.open())
        while (file.next(line))
            count += line.isEmpty() ? 0 : 1;
    if (!file.error().isEmpty()) {
        m_messages.error(readFailedMessage(m_path, file.error()));
        return false;
    }
    return true;
}

// The whole file as the program writes it: UTF-16 LE with its mark, CR LF
// after every line, written in pieces as the old file is read. The file must
// still hold the lines counted before; otherwise another writer came between
// and the change is abandoned.
bool CollectionStore::rewriteLines(const LineEdit& edit, const QString& appended, qsizetype expectedLines)
{
    // Pieces of 2^19 characters are 1 MiB of UTF-16 per write. The reserve adds a quarter, so the
    // line that pushes a piece past the limit fits without growing it.
    constexpr qsizetype kPieceChars = 1 << 19;
    TextLineStream source(m_path);
    AtomicFileWriter target(m_path);
    QString piece;
    piece.reserve(kPieceChars + kPieceChars / 4);
    const auto flush = [&] {
        // size() counts UTF-16 units, two bytes each.
        const bool written = target.write(QByteArrayView(reinterpret_cast<const char*>(piece.constData()),
                                                         piece.size() * 2));
        piece.resize(0);
        return written;
    };
    // The byte-order mark goes first. A failed open or a failed mark write skips the loop
    // entirely.
    bool ok = source.open() && target.write(QByteArrayView("\xFF\xFE", 2));
    qsizetype index = 0;
    QStringView line;
    QString replacement;
    while (ok && source.next(line)) {
        if (line.isEmpty())
            continue;
        // `index` counts only non-empty lines, so it is the record's table position.
        switch (edit(index++, line, replacement)) {
        case LineFate::Kept: piece += line, piece += u"\r\n"; break;
        case LineFate::Replaced: piece += replacement, piece += u"\r\n"; break;
        case LineFate::Dropped: break;
        // A refused edit returns before the count check and before commit; the caller restamps.
        case LineFate::Refused: return false;
        }
        if (piece.size() >= kPieceChars)
            ok = flush();
    }
    if (!source.error().isEmpty()) {
        m_messages.error(readFailedMessage(m_path, source.error()));
        return false;
    }
    // For example, if 10 lines were counted before and another writer has since added one, `index`
    // ends at 11 and nothing is committed.
    if (ok && index != expectedLines) {
        m_messages.error(kOutOfStepMessage);
        m_host.runMainLoad();
        return false;
    }
    if (ok && !appended.isEmpty())
        piece += appended, piece += u"\r\n";
    // flush writes the last, short piece. Commit happens only if every write so far succeeded;
    // otherwise status() carries the error for the message.
    const WriteResult written = ok && flush() ? target.commit() : target.status();
    if (!written)
        m_messages.error(writeFailedMessage(m_path, written.error));
    return written.ok;
}

bool CollectionStore::guardedRewrite(const LossCheck& lost, const LineEdit& edit, const QString& appended,
                                     const TableChange& changeTable)
{
    qsizetype lineCount = 0;
    if (!countRecordLines(lineCount)) {
        restamp();
        return false;
    }
    // `lost` is each caller's test for a file too short for its change. A lost file is rebuilt
    // from the table and recounted; the newer-file check runs only when the file is not lost.
    if (lost(lineCount)) {
        if (!RecoverCollectionFile() || !countRecordLines(lineCount)) {
            restamp();
            return false;
        }
    } else if (CheckNewerFile()) {
        return false;
    }
    // Even after recovery, the file must hold exactly one line per table record before any
    // line-by-line edit.
    if (lineCount != qsizetype(m_table.size())) {
        m_messages.error(kOutOfStepMessage);
        m_host.runMainLoad();
        return false;
    }
    if (!rewriteLines(edit, appended, lineCount)) {
        restamp();
        return false;
    }
    // The table changes only after the file was committed, so a failed write leaves memory
    // matching the file.
    changeTable();
    ++m_revision;
    restamp();
    return true;
}

namespace {
bool refuseUnstorableLine(const QString& line, UserMessages& messages)
{
    if (isStorableRecordLine(line))
        return false;
    messages.error(QStringLiteral("登録するデータの形式が正しくありません。\r\n\r\n") + line);
    return true;
}
}  // namespace

bool CollectionStore::AppendRecord(const QString& line)
{
    if (refuseUnstorableLine(line, m_messages))
        return false;
    const bool tableHasRecords = !m_table.empty();
    // Lost means the file has no record lines while the table has some; an empty file with an
    // empty table is a plain first append.
    return guardedRewrite([&](qsizetype lineCount) { return lineCount == 0 && tableHasRecords; },
                          [](qsizetype, QStringView, QString&) { return LineFate::Kept; }, line,
                          [&] {
                              TBase record;
                              ParseRecordLine(int(m_table.size()), record, line, defaultsForPath());
                              m_table.push_back(std::move(record));
                              // The appended record becomes the current volume.
                              m_currentVolume = int(m_table.size()) - 1;
                          });
}

bool CollectionStore::ReplaceRecord(const QString& line, int index)
{
    if (index < 0 || size_t(index) >= m_table.size() || refuseUnstorableLine(line, m_messages))
        return false;
    // Lost when the file has fewer record lines than index + 1, so the line to replace is missing.
    return guardedRewrite([&](qsizetype lineCount) { return lineCount < index + 1; },
                          [&](qsizetype at, QStringView, QString& replacement) {
                              if (at != index)
                                  return LineFate::Kept;
                              replacement = line;
                              return LineFate::Replaced;
                          },
                          {}, [&] { ParseRecordLine(index, m_table[size_t(index)], line, defaultsForPath()); });
}

bool CollectionStore::DeleteRecords(QList<int> positions)
{
    // Sorted and without duplicates, the positions can be walked in step with the file;
    // `nextDeleted` advances only on a match. For example, {5,2,5} becomes {2,5}.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    if (positions.isEmpty())
        return true;
    if (positions.front() < 0 || size_t(positions.back()) >= m_table.size())
        return false;
    const qsizetype count = positions.size();
    qsizetype nextDeleted = 0;
    return guardedRewrite([&](qsizetype lineCount) { return lineCount < count; },
                          [&](qsizetype at, QStringView, QString&) {
                              if (nextDeleted == count || at != positions[nextDeleted])
                                  return LineFate::Kept;
                              ++nextDeleted;
                              return LineFate::Dropped;
                          },
                          {},
                          [&] {
                              // Erasing from the highest position down keeps the positions still
                              // to be erased valid.
                              for (auto it = positions.crbegin(); it != positions.crend(); ++it)
                                  m_table.erase(m_table.begin() + *it);
                              // Renumbering starts at the first deleted position, since earlier
                              // records keep their numbers. For example, deleting 2 of 5 records
                              // turns records 3 and 4 into 2 and 3.
                              for (size_t p = size_t(positions.front()); p < m_table.size(); ++p)
                                  m_table[p].BRNO = int(p);
                              // The current volume is reset only when it now lies past the end.
                              if (m_currentVolume >= int(m_table.size()))
                                  m_currentVolume = -1;
                          });
}

bool CollectionStore::RewriteRecordLines(QList<int> positions, const LineRewrite& change)
{
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    if (positions.isEmpty())
        return true;
    if (positions.front() < 0 || size_t(positions.back()) >= m_table.size())
        return false;
    // A file shorter than the highest position cannot be changed line by
    // line: it is rebuilt from memory first, as for a lost file.
    const qsizetype needed = positions.back() + 1;
    QStringList newLines;
    return guardedRewrite([&](qsizetype lineCount) { return lineCount < needed; },
                          [&](qsizetype at, QStringView line, QString& replacement) {
                              // newLines.size() is also the index of the next position to rewrite.
                              if (newLines.size() == positions.size() || at != positions[newLines.size()])
                                  return LineFate::Kept;
                              replacement = change(line);
                              // One refused replacement stops the whole rewrite. Because
                              // changeTable runs only on success, no table record changes.
                              if (refuseUnstorableLine(replacement, m_messages))
                                  return LineFate::Refused;
                              newLines.append(replacement);
                              return LineFate::Replaced;
                          },
                          {},
                          [&] {
                              // newLines[i] belongs to positions[i], since both were filled in the
                              // same ascending order.
                              for (qsizetype i = 0; i < positions.size(); ++i)
                                  ParseRecordLine(positions[i], m_table[size_t(positions[i])], newLines[i],
                                                  defaultsForPath());
                          });
}

bool CollectionStore::CheckNewerFile()
{
    // Both the time stamp and the file identity must match what restamp took; a difference in
    // either triggers a full reload.
    if (FileStamp(m_path) == m_loadStamp && FileIdentity::of(m_path) == m_loadIdentity)
        return false;
    m_messages.error(kNewerFileMessage);
    m_host.runMainLoad();
    return true;
}

bool CollectionStore::RecoverCollectionFile()
{
    m_messages.error(kLostFileMessage);
    // The file is rebuilt from the table as it is now in memory, written as "UNICODE".
    const WriteResult written = SaveRecordsAs(m_table, m_path, QStringLiteral("UNICODE"));
    if (!written) {
        m_messages.error(kRecoveryFailedMessage);
        return false;
    }
    restamp();
    m_messages.error(kRecoveredMessage);
    return true;
}

void CollectionStore::CheckCollectionFileOnClose()
{
    TextLineStream file(m_path);
    if (!file.open())
        return;
    QStringView line;
    // The check stops at the first record line; only a file with none is considered.
    while (file.next(line))
        if (!line.isEmpty())
            return;
    // Recovery runs only when the file opened, read without error, has no record lines, and the
    // table still holds records.
    if (file.error().isEmpty() && !m_table.empty())
        RecoverCollectionFile();
}

bool LoadExchangeRecords(const QString& exchangePath, RecordTable& lookupTable, UserMessages& messages)
{
    // The lookup table is emptied first, so a failed read leaves it empty.
    RecordTable().swap(lookupTable);
    const DecodedFile file = readDecoded(exchangePath);
    if (!file.ok) {
        messages.error(readFailedMessage(exchangePath, file.error));
        return false;
    }
    // Each line passes the plug-in record check on its own: a bad one is
    // left out and named, the candidates on the other lines are kept.
    QStringList refused;
    qsizetype number = 0;
    for (QStringView line : file.lines) {
        // `number` counts every line from 1, empty ones included, so it names the file line shown
        // to the user.
        ++number;
        PluginRecord checked = checkPluginRecord(line);
        if (checked.kind == PluginRecord::Kind::Refused) {
            // Only the first 80 characters of a refused line are quoted.
            refused.append(QStringLiteral("%1行目：").arg(number) + checked.reason + QStringLiteral("\r\n　")
                           + line.left(80).toString());
        } else if (checked.kind == PluginRecord::Kind::Record) {
            // BRNO is the position in the lookup table, not the file line, because skipped and
            // refused lines take no slot.
            checked.record.BRNO = int(lookupTable.size());
            lookupTable.push_back(std::move(checked.record));
        }
    }
    if (!refused.isEmpty())
        messages.warning(QStringLiteral("プラグインの結果に読み込めない行がありました。その行を除いて続けます。\r\n")
                         + exchangePath + QStringLiteral("\r\n\r\n") + refusedRecordsText(refused));
    return true;
}

}  // namespace quillery
