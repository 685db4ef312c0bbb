/*
 * Stores the user category folder tree in two files: a JSON document of nested folders, and a line
 * file of their numbers with one line per folder. Loading reads the tree first, then the numbers,
 * and marks the result writable only when both read cleanly and the line count matches the folder
 * count. Saving writes the numbers first and the tree last, each through its own writer. A missing
 * tree file is created with a root-only tree.
 */
#include "usercat/user_category_files.h"

#include "io/file_error.h"
#include "settings/line_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillery {
namespace {

const QString kFormat = QStringLiteral("quillery-user-categories");
// Files claiming a higher version are refused; a missing version reads as 0 and is accepted.
constexpr int kVersion = 1;
// Deeper nesting than any folder tree needs; it keeps a crafted file from
// exhausting the stack.
constexpr int kDepthLimit = 200;

// Every folder object carries a children array, empty for a leaf.
QJsonObject encodeFolder(const UserFolder& folder)
{
    QJsonArray children;
    for (const UserFolder& child : folder.children)
        children.append(encodeFolder(child));
    return QJsonObject{{QStringLiteral("caption"), folder.caption},
                       {QStringLiteral("image"), folder.image},
                       {QStringLiteral("selectedImage"), folder.selectedImage},
                       {QStringLiteral("children"), children}};
}

bool decodeFolders(const QJsonValue& value, int depth, std::vector<UserFolder>& out, QString* error)
{
    if (!value.isArray()) {
        *error = QStringLiteral("フォルダの一覧がありません。");
        return false;
    }
    if (depth > kDepthLimit) {
        *error = QStringLiteral("フォルダの入れ子が深すぎます。");
        return false;
    }
    for (const QJsonValue& item : value.toArray()) {
        const QJsonObject o = item.toObject();
        // toObject gives an empty object for a non-object, hence the explicit isObject test.
        if (!item.isObject() || !o.value(QStringLiteral("caption")).isString()) {
            *error = QStringLiteral("フォルダ名のないフォルダがあります。");
            return false;
        }
        UserFolder folder;
        // Overlong captions are cut to kFolderCaptionLimit; missing or non-integer image numbers
        // take the default images.
        folder.caption = o.value(QStringLiteral("caption")).toString().left(kFolderCaptionLimit);
        folder.image = o.value(QStringLiteral("image")).toInt(kFolderImage);
        folder.selectedImage = o.value(QStringLiteral("selectedImage")).toInt(kFolderSelectedImage);
        const QJsonValue children = o.value(QStringLiteral("children"));
        // No children key means a leaf; a children value that isn't an array fails the whole file.
        if (!children.isUndefined() && !decodeFolders(children, depth + 1, folder.children, error))
            return false;
        out.push_back(std::move(folder));
    }
    return true;
}

QString invalidFilesMessage(const QString& path, const QString& reason)
{
    return fileFailureMessage(QStringLiteral("ユーザーカテゴリーファイルが不正です"), path, reason);
}

}  // namespace

QByteArray encodeUserCategoryTree(const UserCategoryTree& tree)
{
    QJsonArray folders;
    for (const UserFolder& folder : tree.topLevel())
        folders.append(encodeFolder(folder));
    const QJsonObject file{{QStringLiteral("format"), kFormat},
                           {QStringLiteral("version"), kVersion},
                           {QStringLiteral("folders"), folders}};
    return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

bool decodeUserCategoryTree(const QByteArray& bytes, UserCategoryTree* tree, QString* error)
{
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
    if (document.isNull()) {
        *error = QStringLiteral("ファイルの形式が正しくありません（%1 バイト目）。").arg(parse.offset);
        return false;
    }
    // A top-level array or other non-object yields an empty object here and fails the format
    // check.
    const QJsonObject file = document.object();
    if (file.value(QStringLiteral("format")).toString() != kFormat) {
        *error = QStringLiteral("ユーザーカテゴリーのファイルではありません。");
        return false;
    }
    if (file.value(QStringLiteral("version")).toInt() > kVersion) {
        *error = QStringLiteral("このバージョンでは読めない新しい形式です。");
        return false;
    }
    std::vector<UserFolder> folders;
    if (!decodeFolders(file.value(QStringLiteral("folders")), 0, folders, error))
        return false;
    *tree = UserCategoryTree(std::move(folders));
    return true;
}

LoadedUserCategories LoadUserCategories(const UserCategoryFiles& files, UserMessages& messages)
{
    bool exists = false;
    QString error;
    // A read error returns an empty result at once; a missing file is not an error but clears
    // exists.
    const QByteArray bytes = readWholeFile(files.tree, &exists, &error);
    if (!error.isEmpty()) {
        messages.error(fileFailureMessage(QStringLiteral("ユーザーカテゴリーを読み込めませんでした。"), files.tree,
                                          error));
        return {};
    }
    // A first run with no tree file creates and saves a root-only tree and returns it as writable
    // even if that save failed.
    if (!exists) {
        LoadedUserCategories made{UserCategoryTree::withRootOnly(), true};
        if (const WriteResult saved = SaveUserCategories(made.tree, files); !saved)
            messages.error(saved.error);
        return made;
    }
    LoadedUserCategories loaded;
    if (!decodeUserCategoryTree(bytes, &loaded.tree, &error)) {
        messages.error(invalidFilesMessage(files.tree, error));
        return {};
    }
    bool numbersExist = false;
    // This read only learns whether the numbers file exists; its bytes are dropped.
    readWholeFile(files.numbers, &numbersExist);
    const QStringList numbers = readLineFile(files.numbers, &error);
    if (!error.isEmpty()) {
        messages.error(fileFailureMessage(QStringLiteral("ユーザーカテゴリーを読み込めませんでした。"),
                                          files.numbers, error));
        return loaded;
    }
    // For example 3 folders and a 2-line numbers file report "フォルダ 3 個に対して番号が 2 行です。"; the tree is
    // still returned, but not marked writable.
    if (!numbersExist || numbers.size() != loaded.tree.count()) {
        messages.error(invalidFilesMessage(
            files.numbers, QStringLiteral("フォルダ %1 個に対して番号が %2 行です。")
                               .arg(loaded.tree.count())
                               .arg(numbersExist ? numbers.size() : 0)));
        return loaded;
    }
    loaded.tree.setNumbers(numbers);
    // A tree without folders still needs its root to file volumes under.
    if (loaded.tree.isEmpty())
        loaded.tree = UserCategoryTree::withRootOnly();
    loaded.writable = true;
    return loaded;
}

WriteResult SaveUserCategories(const UserCategoryTree& tree, const UserCategoryFiles& files)
{
    const auto failed = [](const QString& path, const QString& reason) {
        return WriteResult{false, fileFailureMessage(QStringLiteral("ユーザーカテゴリーを保存できませんでした。"),
                                                     path, reason)};
    };
    // Numbers go first, so a failure here leaves the tree file untouched; either failure names the
    // file it concerns.
    if (const WriteResult written = writeLineFile(files.numbers, tree.numbers()); !written)
        return failed(files.numbers, written.error);
    if (const WriteResult written = writeFileAtomically(files.tree, encodeUserCategoryTree(tree)); !written)
        return failed(files.tree, written.error);
    return {true, {}};
}

}  // namespace quillery
