/*
 * Wraps a QCommandLineParser so that each command gets its own --help and the same form of usage
 * error. Every option and positional argument is registered twice: once with the Qt parser, and
 * once as a help entry that helpText lays out by display width. A command builds a parser, adds
 * its options, then calls parse with the arguments that follow its name. It goes on only when
 * parse returns -1; any other value is the exit status to return at once. parseItemList turns an
 * --items value into item numbers.
 */
#include "command_parser.h"

#include "collection/item_numbers.h"
#include "terminal_text.h"

#include <algorithm>

namespace quillery::cli {

namespace {

// Help lines are wrapped to this many display columns.
constexpr int kLineWidth = 79;

// Builds the help label for an option. A one-letter name gets one dash and a longer name gets two,
// the names are joined by commas, and the value name follows in angle brackets: {"h","help"} gives
// "-h, --help", and "port" with value name N gives "--port <N>".
QString optionNames(const QCommandLineOption& option)
{
    QStringList names;
    for (const QString& name : option.names())
        names.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
    QString text = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        text += QStringLiteral(" <%1>").arg(option.valueName());
    return text;
}

}  // namespace

CommandParser::CommandParser(const QString& command, const QString& synopsis, const QString& description)
    : m_command(command), m_synopsis(synopsis), m_description(description)
{
    // A single-dash word such as -data is read as the long option data rather than as the letters
    // -d -a -t -a.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Goes through addOption so that --help also gets a help entry and shows in the options
    // section.
    addOption({{"h", "help"}, QStringLiteral("このヘルプを表示します。")});
}

void CommandParser::addOption(const QCommandLineOption& option)
{
    m_parser.addOption(option);
    // The help entry is kept in step with the Qt registration, so every option the parser accepts
    // is listed in the help.
    m_options.append({optionNames(option), option.description()});
}

void CommandParser::addPositionalArgument(const QString& name, const QString& description, const QString& syntax)
{
    m_parser.addPositionalArgument(name, description, syntax);
    m_arguments.append({name, description});
}

QString CommandParser::helpText() const
{
    QString text = QStringLiteral("使い方: quillery-cli [--data DIR] ") + m_synopsis + u'\n';
    // Each description paragraph is wrapped on its own, so the newlines written in the description
    // are kept.
    for (const QString& paragraph : m_description.split(u'\n'))
        text += wrapToWidth(paragraph, kLineWidth).join(u'\n') + u'\n';
    // The widest label across both options and arguments sets one description column for both
    // sections; a widest label of width 10 gives column 2 + 10 + 2 = 14.
    int namesWidth = 0;
    for (const QList<HelpEntry>* entries : {&m_options, &m_arguments})
        for (const HelpEntry& e : *entries)
            namesWidth = std::max(namesWidth, displayWidth(e.names));
    // Descriptions start in one column; continuation lines are indented to it.
    const int column = 2 + namesWidth + 2;
    const auto section = [&](const QString& title, const QList<HelpEntry>& entries) {
        if (entries.isEmpty())
            return;
        text += u'\n' + title + u'\n';
        for (const HelpEntry& e : entries) {
            // With a wrap width of at least 20, a very wide label still leaves room for the text:
            // at column 70 the width is max(9, 20) = 20, and those lines run past kLineWidth.
            const QStringList lines = wrapToWidth(e.description, std::max(kLineWidth - column, 20));
            // The padding is column - 2 - the label's width, so the widest label is followed by
            // exactly two spaces and every description starts in the same column.
            text += QStringLiteral("  ") + e.names + QString(column - 2 - displayWidth(e.names), u' ')
                    + lines.join(u'\n' + QString(column, u' ')) + u'\n';
        }
    };
    section(QStringLiteral("オプション:"), m_options);
    section(QStringLiteral("引数:"), m_arguments);
    return text;
}

int CommandParser::parse(const QStringList& args)
{
    // The command name is put first because QCommandLineParser takes the first element as the
    // program name and does not parse it.
    if (!m_parser.parse(QStringList{m_command} + args))
        return usageError(m_parser.errorText());
    // Help is checked only after a successful parse, so a bad option reports a usage error even
    // when --help is also given.
    if (m_parser.isSet("help")) {
        printOut(helpText());
        return kSuccess;
    }
    return -1;
}

int CommandParser::usageError(const QString& message) const
{
    // Names the command, repeats its synopsis and points to its --help, then returns kUsage.
    printErr(QStringLiteral("quillery-cli %1: %2\n使い方: quillery-cli [--data DIR] %3\n(詳しくは「quillery-cli %1 --help」)\n")
                 .arg(m_command, message, m_synopsis));
    return kUsage;
}

bool parseItemList(const QString& text, QList<int>& items)
{
    items.clear();
    // Empty parts are skipped, so "1,,2" and a trailing comma are accepted; each part is trimmed
    // and looked up by itemFromName, and the first unknown one fails the whole list, leaving in
    // items only the parts before it.
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        const int item = itemFromName(part.trimmed());
        if (item < 0)
            return false;
        items.append(item);
    }
    // An empty text or one of only commas gives no items and counts as a failure.
    return !items.isEmpty();
}

}  // namespace quillery::cli
