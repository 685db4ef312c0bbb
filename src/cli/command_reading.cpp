#include "command_parser.h"
#include "commands.h"
#include "entry/name_and_reading_forms.h"
#include "entry/readings.h"

namespace quillery::cli {

int runReading(const GlobalOptions&, const QStringList& args)
{
    CommandParser cmd("reading", "reading TEXT...",
                      "Prints the kana reading of each text in half-width katakana, as the entry form stores it "
                      "in the kana fields.");
    cmd.parser().addPositionalArgument("TEXT", "The titles or names to read.", "TEXT...");
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    const QStringList texts = cmd.parser().positionalArguments();
    if (texts.isEmpty())
        return cmd.usageError("no text given");
    for (const QString& text : texts)
        printOut(kanaFieldForm(readingOfCommit(text, {}), text) + u'\n');  // as a save stores it
    return kSuccess;
}

}  // namespace quillery::cli
