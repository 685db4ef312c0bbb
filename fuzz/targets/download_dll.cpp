// The search priority list (DownloadDll.dat) and the plug-in sections of
// ItemDownload.ini, read from any bytes: whatever a restored archive holds,
// every plug-in file name that comes out is a bare name that can only name a
// file inside the plug-in folder, and every name left out was reported.

#include "fuzz_support.h"
#include "io/atomic_file.h"
#include "plugins/acquisition_settings.h"
#include "plugins/secret_store.h"

using namespace quillery;

namespace {

// Checked without the reader's own rule: joined to the plug-in folder, the
// name stays a direct child of it.
bool staysInPluginFolder(const QString& name)
{
    if (name.isEmpty())
        return true;
    const QString folder = QStringLiteral("/quillery/DLL");
    const QString joined = QDir::cleanPath(folder + u'/' + name);
    return !name.contains(u'\\') && !name.contains(u'/') && name != u"." && name != u".."
           && joined == folder + u'/' + name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString folder = fuzz::scratchFolder();
    const QString list = folder + QStringLiteral("/DownloadDll.dat");
    const QString itemDownload = folder + QStringLiteral("/ItemDownload.ini");
    const QByteArrayView bytes = fuzz::bytesOf(data, size);
    if (!writeFileAtomically(list, bytes) || !writeFileAtomically(itemDownload, bytes))
        return 0;

    fuzz::SilentMessages silent;
    CountingMessages messages(silent);
    for (const TDLLSet& plugin : LoadSearchPriorityList(list, messages))
        FUZZ_CHECK(staysInPluginFolder(plugin.FilePath));

    MemorySecretStore secrets;
    CountingMessages settingsMessages(silent);
    const AcquisitionSettings settings =
        LoadAcquisitionSettings(itemDownload, folder + QStringLiteral("/Setting.ini"), secrets, settingsMessages);
    FUZZ_CHECK(staysInPluginFolder(settings.addIsbn.FilePath));
    FUZZ_CHECK(staysInPluginFolder(settings.packageSearch.FilePath));
    // Only a refused name is reported, and nothing else here can be.
    FUZZ_CHECK(settingsMessages.count <= 2);
    return 0;
}
