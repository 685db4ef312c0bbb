#pragma once
// The collection table and its master copy, the collection file.
//
// Every change goes through the guarded rewrite: re-read the file, check that
// it is still the one loaded (or rebuild it from memory when it lost its
// data), change the affected lines, write the whole file back atomically,
// and only then change the records in memory. The file is read and written
// line by line, never held whole beside the table. A file changed by another
// writer abandons the change and reloads everything.

#include "app/app_host.h"
#include "app/user_messages.h"
#include "collection/file_stamp.h"
#include "collection/record.h"
#include "collection/record_line.h"

#include <QList>
#include <QString>
#include <functional>

namespace quillery {

class CollectionStore {
public:
    CollectionStore(UserMessages& messages, AppHost& host);

    const RecordTable& table() const { return m_table; }

    // The file the table is bound to: normally the data folder's
    // "BaseData.dat"; bulk registration points it at the exchange file.
    void setCollectionPath(const QString& path);
    const QString& collectionPath() const { return m_path; }
    // Grows each time the table is bound to another file (a data-folder
    // switch, the bulk registration's exchange file and back). What belongs
    // to one binding, such as an undo snapshot, keeps the number it was made
    // under; a reload of the same file keeps it.
    quint64 binding() const { return m_binding; }
    // While the collection path is the exchange file, loaded candidates take
    // the entry defaults.
    void setExchangePath(const QString& path) { m_exchangePath = path; }
    void setEntryDefaults(const EntryDefaults& defaults) { m_defaults = defaults; }

    bool LoadCollection();
    bool AppendRecord(const QString& line);
    bool ReplaceRecord(const QString& line, int index);
    bool DeleteRecords(QList<int> positions);
    // Rewrites the lines of several records through the guarded rewrite:
    // `change` gets each line as the file holds it and returns its new text,
    // which is parsed back into the record. A position given twice is changed
    // once. A file too short to hold the highest position is rebuilt from
    // memory first.
    using LineRewrite = std::function<QString(QStringView line)>;
    bool RewriteRecordLines(QList<int> positions, const LineRewrite& change);
    bool CheckNewerFile();
    bool RecoverCollectionFile();
    void CheckCollectionFileOnClose();
    // Frees the table (shutdown, or before a load of another folder).
    void clear();

    // Grows with every change of the table (load, append, replace, delete,
    // clear). Whatever holds record numbers or facts derived from the
    // records keeps the revision it was built at and asks again once it
    // differs.
    quint64 revision() const { return m_revision; }

    // The last load stopped at a line it could not read, or could not read
    // the file at all: the table then lacks records the file holds, and
    // writing the whole table would lose them (see refuseWholeTableWrite).
    bool loadIncomplete() const { return m_loadIncomplete; }

    // FileStamp of the collection file at the last load or write.
    const QString& loadStamp() const { return m_loadStamp; }

    // The record the user last opened or added; -1 for none.
    int currentVolume() const { return m_currentVolume; }
    void setCurrentVolume(int position) { m_currentVolume = position; }

private:
    // What becomes of one record line of the file in a rewrite.
    enum class LineFate { Kept, Replaced, Dropped, Refused };
    using LossCheck = std::function<bool(qsizetype lineCount)>;
    // Called for every record line in order (index = record position); sets
    // `replacement` when it answers Replaced. Refused abandons the rewrite.
    using LineEdit = std::function<LineFate(qsizetype index, QStringView line, QString& replacement)>;
    using TableChange = std::function<void()>;

    bool countRecordLines(qsizetype& count);
    bool guardedRewrite(const LossCheck& lost, const LineEdit& edit, const QString& appended,
                        const TableChange& changeTable);
    bool rewriteLines(const LineEdit& edit, const QString& appended, qsizetype expectedLines);
    void restamp();
    const EntryDefaults* defaultsForPath() const;

    UserMessages& m_messages;
    AppHost& m_host;
    RecordTable m_table;
    QString m_path;
    QString m_exchangePath;
    EntryDefaults m_defaults;
    QString m_loadStamp;
    FileIdentity m_loadIdentity;
    int m_currentVolume = -1;
    quint64 m_revision = 0;
    quint64 m_binding = 0;
    bool m_loadIncomplete = false;
};

// Rebuilds the lookup result table from the exchange file. Every line passes
// the plug-in record check: the lines refused are left out and named in one
// warning, the others kept. False (after the error box) only when the file
// cannot be read.
bool LoadExchangeRecords(const QString& exchangePath, RecordTable& lookupTable, UserMessages& messages);

}  // namespace quillery
