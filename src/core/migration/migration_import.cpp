/*
 * Imports the rows of a delimited file into the collection in two phases. planMigration converts
 * each row, files it into a user folder and checks it against a duplicate index. It builds a whole
 * new record table in a MigrationPlan without changing the store, along with the skipped lines,
 * duplicates, new folders and the store revision it started from. commitMigration writes that plan
 * only if the revision is unchanged and no newer file exists, in a fixed order. It takes an undo
 * copy, saves the folders, saves the table and then reloads the store. migrationSummary turns a
 * plan into the report text.
 */
#include "migration/migration_import.h"

#include "collection/record_line.h"
#include "collection/whole_table_write.h"
#include "exchange/duplicate_index.h"
#include "exchange/record_file_writer.h"
#include "io/file_error.h"
#include "migration/row_conversion.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <optional>

namespace quillery {
namespace {

// The folders of the tree by caption (the first in pre-order wins), and the
// folders the import adds under the root.
class FolderPlanner {
public:
    FolderPlanner(MigrationPlan& plan, bool usable) : m_plan(plan), m_usable(usable)
    {
        // The folders are walked from last to first, so for a caption used twice the earlier
        // folder is inserted last and wins.
        for (int p = plan.folders.count() - 1; p >= 0; --p)
            m_numbers.insert(plan.folders.folderAt(p)->caption, plan.folders.folderAt(p)->number);
    }

    bool usable() const { return m_usable; }

    // The folder's number; *created tells whether the import makes it.
    QString numberOf(const QString& caption, bool* created)
    {
        // Captions are cut to the limit before the lookup, so a long tag finds the folder an
        // earlier row made for it.
        const QString cut = caption.left(kFolderCaptionLimit);
        *created = m_plan.newFolders.contains(cut);
        if (const auto it = m_numbers.constFind(cut); it != m_numbers.cend())
            return *it;
        const int position = m_plan.folders.create(0);
        m_plan.folders.rename(position, cut);
        const QString number = m_plan.folders.folderAt(position)->number;
        // The new number is cached, so later rows with the same caption reuse this folder.
        m_numbers.insert(cut, number);
        m_plan.newFolders.append(cut);
        *created = true;
        return number;
    }

private:
    MigrationPlan& m_plan;
    const bool m_usable;
    QHash<QString, QString> m_numbers;
};

class Planner {
public:
    Planner(const MigrationInput& input, const CollectionStore& store, MigrationPlan& plan)
        : m_input(input), m_plan(plan), m_folders(plan, foldersUsable(input.folders))
    {
        // The revision taken here is what commitMigration compares against. The table is a copy
        // that the plan edits.
        m_plan.revision = store.revision();
        m_plan.table = store.table();
        if (input.duplicates.check)
            m_index.emplace(m_plan.table, input.duplicates.keyItems);
    }

    void planRow(const DelimitedRow& row)
    {
        ConvertedRow converted = convertRow(row, m_input.mapping, m_input.file.header, m_input.rules);
        if (!converted.hasContent) {
            m_plan.skipped.push_back({row.line, QStringLiteral("タイトルもISBNもありません。")});
            return;
        }
        PlannedVolume volume{row.line, 0, false, converted.folder, false, converted.notes};
        if (!converted.folder.isEmpty())
            fileIntoFolder(converted, volume);
        TBase record;
        // The fields go through a record line and are parsed back with number 0; the real number
        // is set below.
        ParseRecordLine(0, record, recordLineFromFields(converted.fields, {.trimFields = true}));
        std::optional<int> duplicate;
        QString key;
        if (m_index) {
            key = duplicateKeyOfRecord(record, m_input.duplicates.keyItems);
            duplicate = m_index->find(key);
        }
        // Without overwrite, a duplicate is only reported, and the table stays as it was.
        if (duplicate && !m_input.duplicates.overwrite) {
            m_plan.duplicates.push_back(
                {row.line, QStringLiteral("すでにある No.%1 と重複するため取り込みません。").arg(*duplicate)});
            return;
        }
        if (duplicate) {
            // An overwrite replaces the whole existing record under its old number, and the index
            // learns the record's new key.
            record.BRNO = *duplicate;
            m_plan.table[size_t(*duplicate)] = std::move(record);
            m_index->replaced(m_plan.table, *duplicate, key);
            volume.position = *duplicate;
            volume.overwrites = true;
        } else {
            // A new record's number is its position at the end of the table: a table of 120
            // records gives the first new one 120.
            record.BRNO = int(m_plan.table.size());
            volume.position = record.BRNO;
            m_plan.table.push_back(std::move(record));
            if (m_index)
                m_index->appended(m_plan.table.back());
        }
        m_plan.volumes.push_back(std::move(volume));
    }

private:
    // A tree read without its numbers cannot take new folders.
    static bool foldersUsable(const UserCategoryTree& tree)
    {
        const QStringList numbers = tree.numbers();
        // An empty number means the tree was read without its numbers.
        return !numbers.isEmpty() && !numbers.contains(QString());
    }

    void fileIntoFolder(ConvertedRow& converted, PlannedVolume& volume)
    {
        if (!m_folders.usable()) {
            // The tag goes to BaseNote2, after a line break when the note already has text, for
            // example "既存\r\nタグ: 小説".
            converted.fields[Item::BaseNote2] += (converted.fields[Item::BaseNote2].isEmpty() ? QString()
                                                                                              : QStringLiteral("\r\n"))
                + QStringLiteral("タグ: ") + converted.folder;
            volume.notes.append(QStringLiteral("ユーザーカテゴリーを読めないため、タグ「%1」は備考2に残しました。")
                                    .arg(converted.folder));
            volume.folder.clear();
            return;
        }
        // The volume's UKNO field takes the folder number.
        converted.fields[Item::UKNO] = m_folders.numberOf(converted.folder, &volume.newFolder);
    }

    const MigrationInput& m_input;
    MigrationPlan& m_plan;
    FolderPlanner m_folders;
    std::optional<DuplicateIndex> m_index;
};

}  // namespace

int MigrationPlan::added() const
{
    int n = 0;
    for (const PlannedVolume& v : volumes)
        n += !v.overwrites;
    return n;
}

int MigrationPlan::overwritten() const { return int(volumes.size()) - added(); }

MigrationPlan planMigration(const MigrationInput& input, const CollectionStore& store, ImportProgress& progress)
{
    MigrationPlan plan;
    plan.folders = input.folders;
    // The reader's problems come first; the stable sort below interleaves them by line with the
    // rows skipped here.
    for (const DelimitedProblem& p : input.file.problems)
        plan.skipped.push_back({p.line, p.reason});
    Planner planner(input, store, plan);
    progress.show(QStringLiteral("取り込み"));
    const qsizetype total = qsizetype(input.file.rows.size());
    for (qsizetype i = 0; i < total; ++i) {
        // A stop ends before the next row. The plan keeps the rows already planned, and
        // commitMigration can still write them.
        if (progress.stopRequested()) {
            plan.stopped = true;
            break;
        }
        planner.planRow(input.file.rows[size_t(i)]);
        progress.progress(i + 1, total);
    }
    std::stable_sort(plan.skipped.begin(), plan.skipped.end(),
                     [](const SkippedLine& a, const SkippedLine& b) { return a.line < b.line; });
    // A stop closed the display already.
    if (!plan.stopped)
        progress.close();
    return plan;
}

MigrationCommit commitMigration(const MigrationPlan& plan, const MigrationTarget& target)
{
    MigrationCommit result;
    const auto fail = [&](const QString& message) {
        result.error = message;
        target.messages.error(message);
        return result;
    };
    // An empty plan writes nothing and reports no error; written stays false.
    if (plan.volumes.empty())
        return result;
    if (refuseWholeTableWrite(target.store, target.messages)) {
        // The error is recorded here without calling messages.error.
        result.error = QStringLiteral("データを書き込めない状態のため、取り込みませんでした。");
        return result;
    }
    // A changed revision or a newer file on disk means the planned table is out of date, so
    // nothing is written.
    if (target.store.revision() != plan.revision || target.store.CheckNewerFile())
        return fail(QStringLiteral("取り込みの確認中にデータが変わりました。何も書き込んでいません。"
                                   "ファイルをもう一度読み込んでください。"));
    // One undo snapshot of the collection before anything is written; a
    // collection without a file yet has nothing to go back to.
    if (QFileInfo::exists(target.store.collectionPath())) {
        QString reason;
        if (!CopyFileReplacing(target.store.collectionPath(), target.undoSnapshot, target.messages, &reason))
            return fail(fileFailureMessage(QStringLiteral("元に戻すためのデータを保存できなかったため、取り込みを中止しました。"),
                                           target.undoSnapshot, reason));
        target.undo.snapshotTaken(target.store);
    }
    // The folders first: volumes must never name a folder that is not saved.
    if (!plan.newFolders.isEmpty()) {
        const WriteResult saved = SaveUserCategories(plan.folders, target.folderFiles);
        if (!saved)
            return fail(fileFailureMessage(QStringLiteral("ユーザーカテゴリーを保存できませんでした。"),
                                           target.folderFiles.tree, saved.error));
    }
    // The whole planned table replaces the collection file. The store is reloaded after that so it
    // reflects what was written.
    const WriteResult written = SaveRecordsAs(plan.table, target.store.collectionPath(), QStringLiteral("UNICODE"));
    if (!written)
        return fail(fileFailureMessage(QStringLiteral("データを保存できませんでした。"), target.store.collectionPath(),
                                       written.error));
    target.store.LoadCollection();
    result.written = true;
    return result;
}

QString migrationSummary(const MigrationPlan& plan, bool written)
{
    QString text = written ? QStringLiteral("取り込みました: %1 件（上書き %2 件）\n") : QStringLiteral("取り込む予定: %1 件（上書き %2 件）\n");
    // The first count is every planned volume: 10 volumes with 3 overwrites give "10 件（上書き 3 件）".
    text = text.arg(plan.added() + plan.overwritten()).arg(plan.overwritten());
    text += QStringLiteral("重複のため取り込まない: %1 件\n").arg(plan.duplicates.size());
    text += QStringLiteral("読み込めずに飛ばした行: %1 件\n").arg(plan.skipped.size());
    if (!plan.newFolders.isEmpty())
        text += QStringLiteral("新しいフォルダ: %1\n").arg(plan.newFolders.join(QStringLiteral("、")));
    if (plan.stopped)
        text += QStringLiteral("中止したため、残りの行は読んでいません。\n");
    // Duplicates come first, then skipped lines in line order, then each volume's notes.
    for (const SkippedLine& s : plan.duplicates)
        text += QStringLiteral("%1 行目: %2\n").arg(s.line).arg(s.reason);
    for (const SkippedLine& s : plan.skipped)
        text += QStringLiteral("%1 行目: %2\n").arg(s.line).arg(s.reason);
    // Values kept aside (a bad ISBN, an unreadable date) in every row, not
    // only the rows the preview shows.
    for (const PlannedVolume& v : plan.volumes)
        for (const QString& note : v.notes)
            text += QStringLiteral("%1 行目: %2\n").arg(v.line).arg(note);
    return text;
}

}  // namespace quillery
