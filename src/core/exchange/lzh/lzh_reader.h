#pragma once
// Reads LZH archives (every header level and method -lh0- to -lh7-) through
// libarchive. Names come out as Unicode: archives from Windows tools carry
// CP932 names, which are converted here regardless of the process locale.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QIODevice;

namespace quillery {

struct LzhEntry {
    enum class Kind { File, Directory, Symlink, Other };
    QString path;  // as stored, "/" between folders (a folder may end with "/")
    Kind kind = Kind::File;
    qint64 size = 0;
    QDateTime modified;
};

// Walks an archive entry by entry.
class LzhReader {
public:
    LzhReader();
    ~LzhReader();
    LzhReader(const LzhReader&) = delete;
    LzhReader& operator=(const LzhReader&) = delete;

    bool open(const QString& archivePath);
    enum class Next { Entry, End, Error };
    Next next(LzhEntry& entry);
    // Copies the current entry's data to `out`; false on corrupt or
    // truncated data (errorString() says why). `onBytes` gets each chunk's size.
    bool copyData(QIODevice& out, const std::function<bool(qint64)>& onBytes = {});
    QString errorString() const { return m_error; }

private:
    struct State;
    std::unique_ptr<State> m_state;
    QString m_error;
};

struct LzhListing {
    bool ok = false;
    QString error;
    QList<LzhEntry> entries;
};

LzhListing listLzhArchive(const QString& archivePath);

}  // namespace quillery
