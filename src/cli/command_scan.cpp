#include "command_parser.h"
#include "commands.h"
#include "picture_scan.h"

namespace quillery::cli {

int runScan(const GlobalOptions&, const QStringList& args)
{
    CommandParser cmd("scan", "scan IMAGE...",
                      "Reads the ISBN and JAN bar codes (EAN-13 with its add-on, EAN-8, UPC-A) of photos and prints "
                      "one line per code: the file, the code and the add-on, separated by tabs. A book's two bar codes "
                      "give one 26-digit code: the ISBN followed by the second code. Exits with 1 when no file held a "
                      "bar code.");
    cmd.parser().addPositionalArgument("IMAGE", "The image files to read.", "IMAGE...");
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    const QStringList files = cmd.parser().positionalArguments();
    if (files.isEmpty())
        return cmd.usageError("no image given");
    int found = 0;
    for (const QString& file : files) {
        const PictureFileScan scan = scanPictureFile(file);
        if (scan.codes.isEmpty()) {
            printErr(describeFileScan(scan) + u'\n');
            continue;
        }
        for (const ScannedCode& c : scan.codes) {
            printOut(file + u'\t' + c.code + (c.addOn.isEmpty() ? QString() : u'\t' + c.addOn) + u'\n');
            ++found;
        }
    }
    return found > 0 ? kSuccess : kFailed;
}

}  // namespace quillery::cli
