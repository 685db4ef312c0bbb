/*
 * Prints each TEXT argument's reading on its own line, in the half-width kana form the entry form
 * stores: readingOfCommit with an empty second argument gives the reading, and kanaFieldForm
 * shapes it together with the original text.
 */
#include "command_parser.h"
#include "commands.h"
#include "entry/name_and_reading_forms.h"
#include "entry/readings.h"

namespace quillery::cli {

int runReading(const GlobalOptions&, const QStringList& args)
{
    CommandParser cmd("reading", "reading TEXT...",
                      "各テキストの読みを、登録画面がカナの項目に保存するのと同じ半角カタカナで表示します。");
    cmd.addPositionalArgument("TEXT", "読みを求める書名や人名。", "TEXT...");
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    const QStringList texts = cmd.parser().positionalArguments();
    // At least one TEXT is required.
    if (texts.isEmpty())
        return cmd.usageError("テキストを指定してください");
    for (const QString& text : texts)
        printOut(kanaFieldForm(readingOfCommit(text, {}), text) + u'\n');  // as a save stores it
    return kSuccess;
}

}  // namespace quillery::cli
