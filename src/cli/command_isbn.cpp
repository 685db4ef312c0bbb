/*
 * Checks product codes offline, without opening a session, and prints one normalized code per line
 * in the order given. By default the codes are checked as ISBNs; --jan and --asin switch the check
 * and cannot be used together.
 */
#include "command_parser.h"
#include "commands.h"
#include "entry/product_codes.h"

namespace quillery::cli {

int runIsbn(const GlobalOptions&, const QStringList& args)
{
    CommandParser cmd("isbn", "isbn [--jan|--asin] CODE...",
                      "商品コードを検査し、正規化したコードを 1 行ずつ表示します。正しくないコードは空の行に"
                      "なります。");
    cmd.addOption({"jan", "13 桁のバーコード (JAN/EAN-13) として検査する。"});
    cmd.addOption({"asin", "ショップの商品番号を 10 桁の ISBN の形に変換する。"});
    cmd.addPositionalArgument("CODE", "検査するコード。", "CODE...");
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    const bool jan = cmd.parser().isSet("jan"), asin = cmd.parser().isSet("asin");
    if (jan && asin)
        return cmd.usageError("--jan と --asin は同時に指定できません");
    const QStringList codes = cmd.parser().positionalArguments();
    if (codes.isEmpty())
        return cmd.usageError("コードを指定してください");
    // An invalid code prints an empty line rather than nothing, so output line n always answers
    // input code n.
    for (const QString& code : codes)
        printOut((jan ? JANCD(code) : asin ? ASINCD(code) : ISBNCD(code)) + u'\n');
    return kSuccess;
}

}  // namespace quillery::cli
