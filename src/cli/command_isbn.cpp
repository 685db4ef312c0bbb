#include "command_parser.h"
#include "commands.h"
#include "entry/product_codes.h"

namespace quillery::cli {

int runIsbn(const GlobalOptions&, const QStringList& args)
{
    CommandParser cmd("isbn", "isbn [--jan|--asin] CODE...",
                      "Checks product codes and prints the normalised code for each, or an empty line when it is "
                      "not valid.");
    cmd.parser().addOption({"jan", "Check thirteen-digit bar codes (JAN/EAN-13)."});
    cmd.parser().addOption({"asin", "Convert to the ten-character ISBN form of a shop article number."});
    cmd.parser().addPositionalArgument("CODE", "The codes to check.", "CODE...");
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    const bool jan = cmd.parser().isSet("jan"), asin = cmd.parser().isSet("asin");
    if (jan && asin)
        return cmd.usageError("--jan and --asin exclude each other");
    const QStringList codes = cmd.parser().positionalArguments();
    if (codes.isEmpty())
        return cmd.usageError("no code given");
    for (const QString& code : codes)
        printOut((jan ? JANCD(code) : asin ? ASINCD(code) : ISBNCD(code)) + u'\n');
    return kSuccess;
}

}  // namespace quillery::cli
