// The user-category tree file (UK.dat) read from any bytes: it is read or
// refused with a reason; a tree that was read has a number for each folder
// once numbered, and written and read again it keeps its folders, images and
// nesting (and is then a fixed point).

#include "fuzz_support.h"
#include "usercat/user_category_files.h"

using namespace quillery;

namespace {

bool sameShape(const std::vector<UserFolder>& a, const std::vector<UserFolder>& b, bool captions)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].image != b[i].image || a[i].selectedImage != b[i].selectedImage)
            return false;
        // A caption that is not valid UTF-16 (a lone surrogate escaped in the
        // file) cannot be written back as it was; its place is kept.
        if (captions && a[i].caption.isValidUtf16() && a[i].caption != b[i].caption)
            return false;
        if (!sameShape(a[i].children, b[i].children, captions))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UserCategoryTree tree;
    QString error;
    if (!decodeUserCategoryTree(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), &tree, &error)) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    const int count = tree.count();
    for (int i = 0; i < count; ++i)
        FUZZ_CHECK(tree.folderAt(i) != nullptr && tree.folderAt(i)->caption.size() <= kFolderCaptionLimit);
    FUZZ_CHECK(tree.folderAt(count) == nullptr);
    QStringList numbers;
    for (int i = 0; i < count; ++i)
        numbers.append(QString::number(i));
    tree.setNumbers(numbers);
    FUZZ_CHECK(tree.numbers() == numbers);
    FUZZ_CHECK(tree.nextFreeNumber() == QString::number(count));

    UserCategoryTree again;
    FUZZ_CHECK(decodeUserCategoryTree(encodeUserCategoryTree(tree), &again, &error));
    FUZZ_CHECK(sameShape(tree.topLevel(), again.topLevel(), true));
    UserCategoryTree third;
    FUZZ_CHECK(decodeUserCategoryTree(encodeUserCategoryTree(again), &third, &error));
    FUZZ_CHECK(encodeUserCategoryTree(third) == encodeUserCategoryTree(again));
    return 0;
}
