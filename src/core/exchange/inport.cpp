#include "exchange/inport.h"

#include "collection/comma_text.h"
#include "collection/whole_table_write.h"
#include "exchange/duplicate_index.h"
#include "exchange/import_line.h"
#include "exchange/record_file_writer.h"
#include "io/atomic_file.h"
#include "io/file_error.h"
#include "io/text_codec.h"

#include <QFileInfo>
#include <optional>

namespace quillery {
namespace {

bool isBlankLine(QStringView line)
{
    for (QChar c : line)
        if (!isBlankOrControl(c))
            return false;
    return true;
}

// Runs the lines over a working copy of the collection table.
class ImportRun {
public:
    ImportRun(const ImportContext& context, bool ver1)
        : m_context(context), m_ver1(ver1), m_table(context.store.table())
    {
        if (context.settings.check)
            m_index.emplace(m_table, context.settings.keyItems);
    }

    // False when the line cannot be read.
    bool importLine(QStringView line, ImportOutcome& outcome)
    {
        if (isBlankLine(line))
            return true;
        bool sizeFromClassification = false;
        const std::optional<ImportFields> fields = m_ver1 ? convertVer1Line(line, m_context.rules)
                                                          : normaliseCurrentLine(line, m_context.rules,
                                                                                 &sizeFromClassification);
        if (!fields)
            return false;
        const QString collectionLine = joinImportFields(*fields);
        if (!m_index)
            return append(collectionLine, outcome);
        const std::optional<Duplicate> duplicate = findDuplicate(*fields, sizeFromClassification);
        if (!duplicate)
            return append(collectionLine, outcome);
        if (!m_context.settings.overwrite) {
            ++outcome.skipped;
            return true;
        }
        return overwrite(duplicate->position, duplicate->key, collectionLine, outcome);
    }

    const RecordTable& table() const { return m_table; }

private:
    struct Duplicate {
        int position;
        QString key;  // the volume's key
    };

    // The first volume whose key equals the line's key. A Size the
    // classification code filled in is not in a volume stored before the
    // code was known (nor in one the program exported, its Size left empty),
    // so the key the line had before that lookup counts as well.
    std::optional<Duplicate> findDuplicate(const ImportFields& fields, bool sizeFromClassification) const
    {
        const DuplicateKeyItems& keyItems = m_context.settings.keyItems;
        const QString key = duplicateKeyOfFields(fields, keyItems);
        std::optional<Duplicate> found;
        if (const std::optional<int> p = m_index->find(key))
            found = Duplicate{*p, key};
        if (!sizeFromClassification)
            return found;
        ImportFields unclassified = fields;
        unclassified[columnOfItem(Item::Size)].clear();
        const QString keyBefore = duplicateKeyOfFields(unclassified, keyItems);
        if (const std::optional<int> p = m_index->find(keyBefore); p && (!found || *p < found->position))
            found = Duplicate{*p, keyBefore};
        return found;
    }

    bool append(const QString& line, ImportOutcome& outcome)
    {
        TBase record;
        if (!ParseRecordLine(int(m_table.size()), record, line))
            return false;
        m_table.push_back(std::move(record));
        if (m_index)
            m_index->appended(m_table.back());
        ++outcome.added;
        return true;
    }

    bool overwrite(int position, const QString& oldKey, const QString& line, ImportOutcome& outcome)
    {
        TBase record;
        if (!ParseRecordLine(position, record, line))
            return false;
        m_table[size_t(position)] = std::move(record);
        m_index->replaced(m_table, position, oldKey);
        ++outcome.overwritten;
        return true;
    }

    const ImportContext& m_context;
    const bool m_ver1;
    RecordTable m_table;
    std::optional<DuplicateIndex> m_index;
};

QString readFailedMessage(const QString& path, const QString& reason)
{
    return fileFailureMessage(QStringLiteral("ファイルを読み込めませんでした。"), path, reason);
}

QString writeFailedMessage(const QString& path, const QString& reason)
{
    return fileFailureMessage(QStringLiteral("データを保存できませんでした。"), path, reason);
}

// Writes the imported table over the collection file and reloads it, so the
// store's table, stamp and views follow the file.
bool writeImported(const RecordTable& table, const ImportContext& context)
{
    const QString& target = context.store.collectionPath();
    const WriteResult written = SaveRecordsAs(table, target, QStringLiteral("UNICODE"));
    if (!written) {
        context.messages.error(writeFailedMessage(target, written.error));
        return false;
    }
    context.store.LoadCollection();
    return true;
}

}  // namespace

QString importFailedLineMessage(const QString& path, int lineNumber)
{
    return path + QStringLiteral("\r\n") + QString::number(lineNumber) + QStringLiteral("番目のデータを確認してください");
}

ImportOutcome Inport(const QString& path, bool ver1, const ImportContext& context)
{
    ImportOutcome outcome;
    if (!QFileInfo(path).isFile())
        return outcome;
    outcome.fileFound = true;
    // The import writes the whole table back: from an incomplete load that
    // would drop every record the load could not read.
    if (refuseWholeTableWrite(context.store, context.messages)) {
        outcome.abandoned = true;
        return outcome;
    }
    bool exists = false;
    QString readError;
    const QByteArray bytes = readWholeFile(path, &exists, &readError);
    if (!readError.isEmpty()) {
        context.messages.error(readFailedMessage(path, readError));
        outcome.abandoned = true;
        return outcome;
    }
    // Another writer changed the collection since it was loaded: the store
    // reloads it, and the import would otherwise write over that change.
    if (context.store.CheckNewerFile()) {
        outcome.abandoned = true;
        return outcome;
    }
    const QString text = decodeText(bytes);
    const QList<QStringView> lines = splitLines(text);

    context.progress.show(context.caption);
    ImportRun run(context, ver1);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (context.progress.stopRequested()) {
            outcome.stopped = true;
            break;
        }
        if (!run.importLine(lines[i], outcome)) {
            outcome.failedLine = int(i + 1);
            break;
        }
        context.progress.progress(i + 1, lines.size());
    }
    if (outcome.added + outcome.overwritten > 0)
        outcome.written = writeImported(run.table(), context);
    // A stop closed the display already.
    if (!context.progress.stopRequested())
        context.progress.close();
    if (outcome.failedLine > 0)
        context.messages.error(importFailedLineMessage(path, outcome.failedLine), MessageButtons::Ok,
                               QStringLiteral("エラーが発生しました"));
    return outcome;
}

ImportOutcome InportIntoDataFolder(const QString& path, bool ver1, const DataFolderPaths& folder,
                                   CollectionStore& store, UserMessages& messages, ImportProgress& progress,
                                   const QString& caption)
{
    const ImportRules rules = ImportRules::forDataFolder(folder);
    const ImportSettings settings = readImportSettings(folder.settings);
    return Inport(path, ver1, ImportContext{store, rules, settings, messages, progress, caption});
}

}  // namespace quillery
