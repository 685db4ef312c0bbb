/*
 * Reads ISBN/JAN barcodes from image files and prints one tab-separated line per code found, with
 * the file, the code, and the add-on when there is one. Files are scanned in the order given.
 */
#include "command_parser.h"
#include "commands.h"
#include "picture_scan.h"

namespace quillery::cli {

int runScan(const GlobalOptions&, const QStringList& args)
{
    CommandParser cmd("scan", "scan IMAGE...",
                      "写真から ISBN・JAN のバーコード (アドオン付きの EAN-13、EAN-8、UPC-A) を読み取り、1 つの"
                      "コードを 1 行に、ファイル・コード・アドオンをタブ区切りで表示します。本の 2 段のバーコードは "
                      "ISBN に 2 段目のコードを続けた 26 桁のコード 1 つになります。どのファイルにもバーコードが"
                      "なければ終了コード 1 で終わります。");
    cmd.addPositionalArgument("IMAGE", "読み取る画像ファイル。", "IMAGE...");
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    const QStringList files = cmd.parser().positionalArguments();
    if (files.isEmpty())
        return cmd.usageError("画像ファイルを指定してください");
    int found = 0;
    for (const QString& file : files) {
        const PictureFileScan scan = scanPictureFile(file);
        // A file with no codes has its scan described on standard error, and the loop moves on to
        // the next file.
        if (scan.codes.isEmpty()) {
            printErr(describeFileScan(scan) + u'\n');
            continue;
        }
        for (const ScannedCode& c : scan.codes) {
            printOut(file + u'\t' + c.code + (c.addOn.isEmpty() ? QString() : u'\t' + c.addOn) + u'\n');
            ++found;
        }
    }
    // The exit status is kFailed only when no file gave any code; a single code in any file makes
    // the whole run succeed.
    return found > 0 ? kSuccess : kFailed;
}

}  // namespace quillery::cli
