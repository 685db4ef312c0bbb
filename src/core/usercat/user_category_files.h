#pragma once
// The two files of the user categories in a data folder: "UK.dat" holds the
// folders (captions, image numbers, nesting and order; docs/user-categories.md
// describes it), "UKNO.dat" the folders' numbers, one line per folder in
// pre-order, as a UTF-16 line file.

#include "app/user_messages.h"
#include "io/atomic_file.h"
#include "usercat/user_category_tree.h"

#include <QByteArray>
#include <QString>

namespace quillery {

struct UserCategoryFiles {
    QString tree;     // UK.dat
    QString numbers;  // UKNO.dat
};

struct LoadedUserCategories {
    UserCategoryTree tree;
    // The tree may be written back: it was read whole with a number for
    // every folder, or made new. A tree read without its numbers, or not read
    // at all, is shown as it is and never saved over the files.
    bool writable = false;
};

// Reads the folders and their numbers. A missing UK.dat makes a tree with
// only the root and saves it. A UK.dat that cannot be read shows the reason
// and gives an empty tree; a numbers file that does not fit the folders shows
// "ユーザーカテゴリーファイルが不正です" and leaves the folders without numbers.
LoadedUserCategories LoadUserCategories(const UserCategoryFiles& files, UserMessages& messages);

// Writes UKNO.dat, then UK.dat, each whole and atomically.
WriteResult SaveUserCategories(const UserCategoryTree& tree, const UserCategoryFiles& files);

// The tree file's text, and reading it back; false (with *error set to the
// reason) for a file that is not a folder tree.
QByteArray encodeUserCategoryTree(const UserCategoryTree& tree);
bool decodeUserCategoryTree(const QByteArray& bytes, UserCategoryTree* tree, QString* error);

}  // namespace quillery
