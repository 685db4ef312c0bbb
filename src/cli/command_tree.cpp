/*
 * Implements the tree command, which prints a category tree with the number of title rows each
 * node shows. runTree checks --category and --format, then opens the session and reads the
 * category definitions and item names. It takes the category code from --category or, without it,
 * from the tree caption in the settings. It then builds the tree from the user-category folders or
 * from that definition's level items. TreeContext bundles the table, the tree and the title
 * identity so that appendText and nodeJson can walk each root depth first, parent before children.
 */
#include "browse/category_definitions.h"
#include "browse/category_tree.h"
#include "browse/item_list_settings.h"
#include "browse/title_rows.h"
#include "command_parser.h"
#include "usercat/user_category_files.h"
#include "commands.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillery::cli {
namespace {

// Holds references to runTree's table and local tree, so a context must not outlive them.
struct TreeContext {
    const RecordTable& table;
    const CategoryTree& tree;
    TitleIdentity identity;

    // Each call forms the title rows of the node's volumes afresh and keeps only their count, so a
    // volume is grouped again for every node that holds it.
    qsizetype titleRowsOf(int node) const { return formTitleRows(table, tree.volumesOf(node), identity).rows.size(); }
};

void appendText(const TreeContext& c, int node, QString& out)
{
    const CategoryNode& n = c.tree.nodes[size_t(node)];
    // Level 1 gets no indent and each deeper level adds two spaces: a level-3 node "SF" with 12
    // title rows prints as "    SF\t12".
    out += QString(2 * (n.level - 1), u' ') + n.caption + u'\t' + QString::number(c.titleRowsOf(node)) + u'\n';
    for (int child : n.children)
        appendText(c, child, out);
}

QJsonObject nodeJson(const TreeContext& c, int node)
{
    const CategoryNode& n = c.tree.nodes[size_t(node)];
    QJsonArray children;
    for (int child : n.children)
        children.append(nodeJson(c, child));
    // The row count is converted to qint64, a type QJsonValue takes directly.
    return {{"caption", n.caption},
            {"item", n.levelItem},
            {"titles", qint64(c.titleRowsOf(node))},
            {"children", children}};
}

}  // namespace

int runTree(const GlobalOptions& options, const QStringList& args)
{
    CommandParser cmd("tree", "tree [--category N] [--format text|json]",
                      "カテゴリーのツリーを表示します: 1 行に 1 ノード、階層ごとに空白 2 つで字下げし、タブに続けて"
                      "そのノードが表示するタイトル行の数を出します。N は Kategorie.dat での定義の位置、100 は"
                      "既定の項目、101 はユーザーカテゴリー (UK.dat のフォルダ) です。--category がなければ"
                      "プログラムが表示しているものです。");
    QCommandLineParser& p = cmd.parser();
    cmd.addOption({"category",
                 "カテゴリーの番号: 定義の位置、100 は既定の項目、101 はユーザーカテゴリー。",
                 "N"});
    cmd.addOption({"format", "text か json。", "FORMAT", "text"});
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    if (!p.positionalArguments().isEmpty())
        return cmd.usageError(QStringLiteral("余分な引数があります: ") + p.positionalArguments().first());
    const QString format = p.value("format");
    if (format != u"text" && format != u"json")
        return cmd.usageError("--format には text か json を指定してください");
    bool codeGiven = p.isSet("category");
    bool ok = true;
    // Without --category, ok stays true and the code is kNoCategoryCode; with it, a non-number
    // sets ok to false.
    const int givenCode = codeGiven ? p.value("category").toInt(&ok) : kNoCategoryCode;
    // Only negative codes are refused here; whether a code names an existing definition can be
    // checked only after the definitions are read, below.
    if (!ok || (codeGiven && givenCode < 0))
        return cmd.usageError("--category には定義の位置 (0、1、…)、100、101 のどれかを指定してください");

    Session session(options);
    if (!session.open())
        return kFailed;
    const DataFolderPaths folder = DataFolderPaths::forFolder(session.folder.folder);
    QString error;
    const CategoryTable definitions = readCategoryDefinitions(folder.categories, &error);
    // A non-empty error string is what marks a failed read of the definitions.
    if (!error.isEmpty()) {
        session.messages.error(error);
        return kFailed;
    }
    ItemNames names;
    names.LoadItemNames(folder.itemNames);
    int code = givenCode;
    if (!codeGiven)
        code = chooserCode(chooserEntries(definitions, names), readTreeCaption(IniFile(folder.settings)));
    else if (code != kDefaultCategoryCode && code != kUserCategoryCode && size_t(code) >= definitions.size()) {
        session.messages.error(QStringLiteral("カテゴリー %1 はありません（%2 件の定義があります）。")
                                   .arg(code)
                                   .arg(definitions.size()));
        return kFailed;
    }
    CategoryTree tree;
    if (code == kUserCategoryCode) {
        // Printing the folders writes nothing: without UK.dat there is only
        // the root, which the program makes when it first shows them.
        const UserCategoryFiles files{folder.userCategories, folder.userCategoryNumbers};
        const UserCategoryTree folders = QFile::exists(files.tree) ? LoadUserCategories(files, session.messages).tree
                                                                   : UserCategoryTree::withRootOnly();
        tree = folders.toCategoryTree(session.store.table());
    } else {
        // Every code other than the user-category code builds the tree from the item levels that
        // levelItemsForCode gives for it.
        tree = buildCategoryTree(session.store.table(), levelItemsForCode(definitions, code));
    }
    const TreeContext context{session.store.table(), tree,
                              TitleIdentity::fromBaseSwitches(readItemListSettings(IniFile(folder.itemListSettings)))};
    if (format == u"json") {
        QJsonArray roots;
        for (int root : tree.roots)
            roots.append(nodeJson(context, root));
        // The JSON output is one array of root nodes, each nesting its children, with no enclosing
        // object.
        printOut(QString::fromUtf8(QJsonDocument(roots).toJson(QJsonDocument::Indented)));
        return kSuccess;
    }
    QString out;
    for (int root : tree.roots)
        appendText(context, root, out);
    printOut(out);
    return kSuccess;
}

}  // namespace quillery::cli
