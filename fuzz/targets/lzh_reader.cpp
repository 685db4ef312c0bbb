// The archive reader and the extractor on any bytes: listing, reading every
// entry and extracting must end in success or a clear error, and nothing
// may be written outside the target folder.

#include "exchange/lzh/lzh_extract.h"
#include "exchange/lzh/lzh_reader.h"
#include "fuzz_support.h"
#include "io/atomic_file.h"

#include <QBuffer>
#include <QDir>

using namespace quillery;

namespace {

// Large enough for every fixture, small enough that a packed bomb stops early.
constexpr qint64 kReadLimit = 8 << 20;

void readEveryEntry(const QString& archive)
{
    LzhReader reader;
    if (!reader.open(archive))
        return;
    LzhEntry entry;
    while (reader.next(entry) == LzhReader::Next::Entry) {
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        qint64 total = 0;
        if (!reader.copyData(sink, [&](qint64 n) { return (total += n) < kReadLimit; }))
            return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString archive = fuzz::scratchFolder() + QStringLiteral("/input.lzh");
    const QString outer = fuzz::scratchFolder() + QStringLiteral("/out");
    const QString target = outer + QStringLiteral("/target");
    QDir(outer).removeRecursively();
    QDir().mkpath(target);
    if (!writeFileAtomically(archive, fuzz::bytesOf(data, size)))
        return 0;

    const LzhListing listing = listLzhArchive(archive);
    FUZZ_CHECK(listing.ok || !listing.error.isEmpty());
    readEveryEntry(archive);
    qint64 extracted = 0;
    const LzhResult result = extractLzhArchive(archive, target, [&](qint64 done, qint64) {
        extracted = done;
        return done < kReadLimit;
    });
    FUZZ_CHECK(result.ok || result.stopped || !result.error.isEmpty());
    // The staging folder is gone and nothing landed beside the target.
    const QStringList beside = QDir(outer).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    FUZZ_CHECK(beside == QStringList{QStringLiteral("target")});
    return 0;
}
