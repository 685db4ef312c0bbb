#include "io/atomic_file.h"

#include "io/file_error.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillery {
namespace {

QString& injectedFailure()
{
    static QString reason;
    return reason;
}

// Closes the descriptor it holds when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    // The close of a written file can report a late write error.
    int release()
    {
        const int result = m_fd < 0 ? 0 : ::close(m_fd);
        m_fd = -1;
        return result;
    }
    void reset() { release(); }

private:
    int m_fd;
};

bool writeAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// The file the bytes end up in: a link in the target's place is written
// through, as the user's link is meant to stay.
QByteArray resolvedTarget(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink() && info.exists())
        return QFile::encodeName(info.canonicalFilePath());
    return QFile::encodeName(info.absoluteFilePath());
}

QByteArray folderOf(const QByteArray& file)
{
    const qsizetype slash = file.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : file.left(slash);
}

// A new file beside the target that no other writer uses.
int createTemporary(const QByteArray& target, QByteArray& temporary)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The replacement keeps the permissions of the file it replaces.
void keepPermissions(int fd, const QByteArray& target)
{
    struct stat existing {};
    if (::stat(target.constData(), &existing) == 0)
        ::fchmod(fd, existing.st_mode & 07777);
}

void syncFolderPath(const QByteArray& folder)
{
    // Best effort: some file systems cannot sync a folder, and the file itself
    // is on disk already; a failure here must not report a written file as
    // unwritten.
    Descriptor dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}

WriteResult failed(int systemError) { return {false, fileErrorReason(systemError, FileAction::Write)}; }

}  // namespace

void setInjectedWriteFailure(const QString& reason) { injectedFailure() = reason; }

void syncFolder(const QString& folder) { syncFolderPath(QFile::encodeName(QFileInfo(folder).absoluteFilePath())); }

WriteResult writeFileAtomically(const QString& path, QByteArrayView bytes)
{
    return writeFileAtomically(path, QList<QByteArrayView>{bytes});
}

WriteResult writeFileAtomically(const QString& path, const QList<QByteArrayView>& pieces)
{
    AtomicFileWriter writer(path);
    for (QByteArrayView piece : pieces)
        if (!writer.write(piece))
            break;
    return writer.commit();
}

AtomicFileWriter::AtomicFileWriter(const QString& path)
{
    if (!injectedFailure().isEmpty()) {
        m_result = {false, injectedFailure()};
        return;
    }
    m_target = resolvedTarget(path);
    // A file the user made read-only is not replaced behind their back.
    if (::access(m_target.constData(), F_OK) == 0 && ::access(m_target.constData(), W_OK) != 0) {
        m_result = failed(errno);
        return;
    }
    m_fd = createTemporary(m_target, m_temporary);
    if (m_fd < 0) {
        m_result = failed(errno);
        return;
    }
    keepPermissions(m_fd, m_target);
    m_result.ok = true;
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (m_fd >= 0)
        abandon(0);
}

bool AtomicFileWriter::write(QByteArrayView bytes)
{
    if (!m_result.ok || m_fd < 0)
        return false;
    if (!writeAll(m_fd, bytes.data(), bytes.size())) {
        abandon(errno);
        return false;
    }
    return true;
}

void AtomicFileWriter::abandon(int systemError)
{
    ::close(m_fd);
    m_fd = -1;
    ::unlink(m_temporary.constData());
    if (systemError != 0)
        m_result = failed(systemError);
}

WriteResult AtomicFileWriter::commit()
{
    if (!m_result.ok || m_fd < 0)
        return m_result.ok ? failed(EBADF) : m_result;
    // On disk before the rename: otherwise a power loss could leave the new
    // name pointing at an empty file.
    if (::fsync(m_fd) != 0) {
        abandon(errno);
        return m_result;
    }
    // The close of a written file can report a late write error.
    const int closed = ::close(m_fd);
    m_fd = -1;
    if (closed != 0 || ::rename(m_temporary.constData(), m_target.constData()) != 0) {
        const int systemError = errno;
        ::unlink(m_temporary.constData());
        m_result = failed(systemError);
        return m_result;
    }
    syncFolderPath(folderOf(m_target));
    return m_result;
}

QByteArray readWholeFile(const QString& path, bool* exists, QString* error)
{
    const QByteArray name = QFile::encodeName(path);
    const bool present = ::access(name.constData(), F_OK) == 0;
    if (exists)
        *exists = present;
    if (!present)
        return {};
    const auto fail = [&](int systemError) {
        if (error)
            *error = fileErrorReason(systemError, FileAction::Read);
        return QByteArray();
    };
    Descriptor file(::open(name.constData(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        return fail(errno);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return fail(errno);
    if (S_ISDIR(info.st_mode))
        return fail(EISDIR);
    // Read straight into a buffer of the file's size; a file that grows
    // meanwhile is read to its end all the same.
    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    char beyond[1 << 14];
    for (;;) {
        const bool inBuffer = done < bytes.size();
        char* into = inBuffer ? bytes.data() + done : beyond;
        const size_t room = inBuffer ? size_t(bytes.size() - done) : sizeof beyond;
        const ssize_t got = ::read(file.get(), into, room);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        if (got == 0)
            break;
        if (inBuffer)
            done += got;
        else
            bytes.append(beyond, got), done += got;
    }
    bytes.truncate(done);
    return bytes;
}

}  // namespace quillery
