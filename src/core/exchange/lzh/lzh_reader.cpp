#include "exchange/lzh/lzh_reader.h"

#include "io/atomic_file.h"
#include "io/file_error.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <archive.h>
#include <archive_entry.h>
#include <cerrno>
#include <clocale>
#include <functional>
#include <locale.h>

namespace quillery {
namespace {

// libarchive converts entry names into the thread's locale, and fails on
// CP932 names in the "C" locale a program starts in. A UTF-8 locale for
// this thread only lets every name through without touching the process.
class ScopedUtf8Locale {
public:
    ScopedUtf8Locale()
    {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
            m_locale = newlocale(LC_CTYPE_MASK, name, locale_t(0));
            if (m_locale) {
                m_previous = uselocale(m_locale);
                return;
            }
        }
    }
    ~ScopedUtf8Locale()
    {
        if (!m_locale)
            return;
        uselocale(m_previous);
        freelocale(m_locale);
    }
    ScopedUtf8Locale(const ScopedUtf8Locale&) = delete;
    ScopedUtf8Locale& operator=(const ScopedUtf8Locale&) = delete;

private:
    locale_t m_locale = locale_t(0);
    locale_t m_previous = locale_t(0);
};

constexpr size_t kReadBlockSize = 64 * 1024;

LzhEntry::Kind entryKind(const archive_entry* e)
{
    switch (archive_entry_filetype(const_cast<archive_entry*>(e))) {
    case AE_IFREG: return LzhEntry::Kind::File;
    case AE_IFDIR: return LzhEntry::Kind::Directory;
    case AE_IFLNK: return LzhEntry::Kind::Symlink;
    default: return LzhEntry::Kind::Other;
    }
}

// An error of the file itself (missing, no permission), as opposed to the
// archive's contents, which libarchive describes better.
bool isFileSystemError(int error)
{
    switch (error) {
    case ENOENT: case ENOTDIR: case EACCES: case EPERM: case EISDIR: case EIO: case EMFILE: case ENFILE:
    case ENAMETOOLONG: return true;
    default: return false;
    }
}

}  // namespace

struct LzhReader::State {
    ScopedUtf8Locale locale;  // first in, last out: it outlives the archive
    archive* handle = nullptr;
    bool emptyArchive = false;
    ~State()
    {
        if (handle)
            archive_read_free(handle);
    }
};

LzhReader::LzhReader() : m_state(std::make_unique<State>()) {}

LzhReader::~LzhReader() = default;

bool LzhReader::open(const QString& archivePath)
{
    // An archive of an empty folder is the end mark alone, which libarchive
    // does not recognise as an archive; it is read as one without entries.
    if (QFileInfo(archivePath).size() == 1 && readWholeFile(archivePath) == QByteArray(1, '\0')) {
        m_state->emptyArchive = true;
        return true;
    }
    m_state->handle = archive_read_new();
    archive_read_support_format_lha(m_state->handle);
    const QByteArray path = QFile::encodeName(archivePath);
    if (archive_read_open_filename(m_state->handle, path.constData(), kReadBlockSize) != ARCHIVE_OK) {
        const int systemError = archive_errno(m_state->handle);
        m_error = isFileSystemError(systemError) ? fileErrorReason(systemError, FileAction::Read)
                                                 : QString::fromLocal8Bit(archive_error_string(m_state->handle));
        return false;
    }
    return true;
}

LzhReader::Next LzhReader::next(LzhEntry& entry)
{
    if (m_state->emptyArchive)
        return Next::End;
    archive_entry* e = nullptr;
    const int status = archive_read_next_header(m_state->handle, &e);
    if (status == ARCHIVE_EOF)
        return Next::End;
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
        // libarchive does not explain every damaged header; never report a
        // failure without a reason.
        const char* reason = archive_error_string(m_state->handle);
        m_error = reason && *reason ? QString::fromLocal8Bit(reason) : QStringLiteral("LZHファイルのヘッダーが壊れています。");
        return Next::Error;
    }
    const wchar_t* name = archive_entry_pathname_w(e);
    if (!name) {
        m_error = QStringLiteral("entry name cannot be read");
        return Next::Error;
    }
    entry.path = QString::fromWCharArray(name);
    entry.kind = entryKind(e);
    entry.size = archive_entry_size_is_set(e) ? archive_entry_size(e) : 0;
    entry.modified = archive_entry_mtime_is_set(e)
                         ? QDateTime::fromSecsSinceEpoch(archive_entry_mtime(e))
                         : QDateTime();
    return Next::Entry;
}

bool LzhReader::copyData(QIODevice& out, const std::function<bool(qint64)>& onBytes)
{
    const void* block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    qint64 written = 0;
    for (;;) {
        const int status = archive_read_data_block(m_state->handle, &block, &size, &offset);
        if (status == ARCHIVE_EOF)
            return true;
        if (status != ARCHIVE_OK) {
            // libarchive reports a bad data CRC as a warning; a restore
            // must not take such data as good.
            m_error = QString::fromLocal8Bit(archive_error_string(m_state->handle));
            return false;
        }
        if (offset != written) {
            m_error = QStringLiteral("unexpected gap in entry data");
            return false;
        }
        if (out.write(static_cast<const char*>(block), qint64(size)) != qint64(size)) {
            const auto* file = qobject_cast<const QFileDevice*>(&out);
            m_error = file ? fileErrorReason(*file) : out.errorString();
            return false;
        }
        written += qint64(size);
        if (onBytes && !onBytes(qint64(size))) {
            m_error.clear();
            return false;
        }
    }
}

LzhListing listLzhArchive(const QString& archivePath)
{
    LzhListing listing;
    LzhReader reader;
    if (!reader.open(archivePath)) {
        listing.error = reader.errorString();
        return listing;
    }
    for (;;) {
        LzhEntry entry;
        switch (reader.next(entry)) {
        case LzhReader::Next::Entry:
            listing.entries.append(entry);
            break;
        case LzhReader::Next::End:
            listing.ok = true;
            return listing;
        case LzhReader::Next::Error:
            listing.error = reader.errorString();
            return listing;
        }
    }
}

}  // namespace quillery
