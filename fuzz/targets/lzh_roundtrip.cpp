// The archive writer: any set of files (names, folders, contents) written
// as an archive reads back with the same names and the same bytes.

#include "exchange/lzh/lzh_reader.h"
#include "exchange/lzh/lzh_writer.h"
#include "fuzz_support.h"
#include "io/atomic_file.h"

#include <QBuffer>
#include <fuzzer/FuzzedDataProvider.h>

using namespace quillery;

namespace {

struct File {
    QString path;
    QByteArray content;
};

// Names from a small alphabet: the round trip is about the packed data and
// the headers, not about which names CP932 can hold.
QString makeName(FuzzedDataProvider& in, int index)
{
    static const char kAlphabet[] = "abcXYZ019_-. ";
    QString name;
    const size_t length = in.ConsumeIntegralInRange<size_t>(1, 12);
    for (size_t i = 0; i < length; ++i)
        name += QChar(kAlphabet[in.ConsumeIntegralInRange<size_t>(0, sizeof kAlphabet - 2)]);
    return QStringLiteral("%1_%2").arg(index).arg(name);
}

QByteArray makeContent(FuzzedDataProvider& in)
{
    // Repeats give the encoder matches to find, as real files do.
    const std::string chunk = in.ConsumeRandomLengthString(4096);
    const int repeats = in.ConsumeIntegralInRange<int>(1, 40);
    QByteArray content;
    for (int i = 0; i < repeats; ++i)
        content.append(chunk.data(), qsizetype(chunk.size()));
    return content;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const QDateTime when = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6));
    QList<File> files;
    QBuffer archive;
    archive.open(QIODevice::WriteOnly);
    LzhWriter writer(archive);
    // At least one file: an archive with no entry at all is only its end
    // mark, which the reader does not recognise as an archive.
    const int count = in.ConsumeIntegralInRange<int>(1, 6);
    QString folder;
    for (int i = 0; i < count; ++i) {
        if (in.ConsumeBool()) {
            folder = makeName(in, i);
            FUZZ_CHECK(writer.addDirectory(folder + u'/', when));
        }
        File file{(folder.isEmpty() ? QString() : folder + u'/') + makeName(in, i), makeContent(in)};
        FUZZ_CHECK(writer.addFile(file.path, file.content, when));
        files.append(file);
    }
    FUZZ_CHECK(writer.finish());

    const QString path = fuzz::scratchFolder() + QStringLiteral("/roundtrip.lzh");
    FUZZ_CHECK(writeFileAtomically(path, archive.data()).ok);
    LzhReader reader;
    FUZZ_CHECK(reader.open(path));
    LzhEntry entry;
    qsizetype nextFile = 0;
    LzhReader::Next step;
    while ((step = reader.next(entry)) == LzhReader::Next::Entry) {
        if (entry.kind == LzhEntry::Kind::Directory)
            continue;
        FUZZ_CHECK(nextFile < files.size());
        FUZZ_CHECK(entry.path == files[nextFile].path);
        QBuffer content;
        content.open(QIODevice::WriteOnly);
        FUZZ_CHECK(reader.copyData(content));
        FUZZ_CHECK(content.data() == files[nextFile].content);
        ++nextFile;
    }
    FUZZ_CHECK(step == LzhReader::Next::End);
    FUZZ_CHECK(nextFile == files.size());
    return 0;
}
