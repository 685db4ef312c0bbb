/*
 * Lists the plugins in the program's plugin folder as tab-separated lines, without running them.
 * The bundled plugins are put in place in the folder first, then the registry is filled from that
 * folder, and its entries are printed in order. The command takes no positional arguments.
 */
#include "command_parser.h"
#include "commands.h"
#include "plugins/plugin_registry.h"
#include "settings/program_paths.h"
#include "plugins/bundled_plugins.h"

#include <QCoreApplication>

namespace quillery::cli {

int runPlugins(const GlobalOptions& options, const QStringList& args)
{
    CommandParser cmd("plugins", "plugins",
                      "プラグインフォルダ (DLL/) のプラグインを、番号・表示名・バージョン・種類・ファイルの"
                      "タブ区切りで一覧表示します。プラグインは実行しません。");
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    if (!cmd.parser().positionalArguments().isEmpty())
        return cmd.usageError(QStringLiteral("余分な引数があります: ") + cmd.parser().positionalArguments().first());
    StderrMessages messages;
    // The global answerNo choice is carried into the messages used while the bundled plugins are
    // provided and described.
    messages.answerNo = options.answerNo;
    const ProgramPaths paths =
        ProgramPaths::forRunningProgram();
    ProvideBundledPluginsForRunningProgram(paths.pluginFolder, messages);
    PluginRegistry registry;
    DescribePlugins(registry, paths.pluginFolder, messages);
    QString out;
    // Registry entries are numbered from 1 through count(), not from 0.
    for (int i = 1; i <= registry.count(); ++i) {
        const TDLLSet& p = registry.entry(i);
        // Each line holds the plugin's number, show name, version, Start value and file path, in
        // that order.
        out += QStringLiteral("%1\t%2\t%3\t%4\t%5\n").arg(p.DLLNO).arg(p.ShowName, p.Version, p.Start, p.FilePath);
    }
    printOut(out);
    return kSuccess;
}

}  // namespace quillery::cli
