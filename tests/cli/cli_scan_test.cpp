// quillery-cli scan on photo files made here: the codes of each file, one
// line a code; files without a bar code and files that are no pictures
// reported on standard error; exit 1 when no file held a code.

#include "cli_runner.h"
#include "support/barcode_pictures.h"
#include "support/test_support.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace quillery::test;

TEST(CliScan, PrintsTheCodesOfEachPhoto)
{
    CliRunner cli;
    // Pictures go under the runner's own temporary program folder, so they vanish with it.
    const QString dir = cli.home() + QStringLiteral("/photos/");
    QDir().mkpath(dir);
    const QString second = QStringLiteral("1920077013002");
    // A book back carrying two codes, drawn onto a larger canvas at an offset and saved as JPEG at
    // quality 90.
    ASSERT_TRUE(canvasWith(QSize(1280, 720), {{bookBackPicture(QStringLiteral("9784780802047"), second), QPoint(200, 100)}})
                    .save(dir + QStringLiteral("back.jpg"), "JPG", 90));
    ASSERT_TRUE(canvasWith(QSize(1280, 720),
                           {{barcodePicture(QStringLiteral("4910203110832"), 3, 120, QStringLiteral("00580")), QPoint(100, 100)}})
                    .save(dir + QStringLiteral("magazine.png")));
    // A blank canvas: a picture with no bar code.
    ASSERT_TRUE(canvasWith(QSize(640, 480), {}).save(dir + QStringLiteral("wall.png")));
    // Text under a picture extension, which fails to load as an image.
    writeFile(dir + QStringLiteral("notes.jpg"), "no picture here");

    const CliResult r = cli.run({QStringLiteral("scan"), dir + QStringLiteral("back.jpg"), dir + QStringLiteral("wall.png"),
                                 dir + QStringLiteral("magazine.png"), dir + QStringLiteral("notes.jpg")});
    // Exit 0 because at least one file held a code, even though two files failed.
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    // Lines follow the argument order; the book back's two codes are printed as one joined field,
    // while the magazine's add-on follows after a tab.
    EXPECT_EQ(r.out, dir + QStringLiteral("back.jpg\t97847808020471920077013002\n") + dir
                         + QStringLiteral("magazine.png\t4910203110832\t00580\n"));
    EXPECT_TRUE(r.err.contains(QStringLiteral("wall.png: バーコードが見つかりませんでした"))) << qPrintable(r.err);
    EXPECT_TRUE(r.err.contains(QStringLiteral("notes.jpg: 画像を読み込めませんでした（"))) << qPrintable(r.err);

    // Neither file yields a code, so nothing is printed and the exit is 1; a missing file is
    // reported like an unreadable one.
    const CliResult none = cli.run({QStringLiteral("scan"), dir + QStringLiteral("wall.png"), dir + QStringLiteral("missing.png")});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_TRUE(none.err.contains(QStringLiteral("missing.png: 画像を読み込めませんでした（ファイルが見つかりません。）")))
        << qPrintable(none.err);
    // No file at all is a usage error.
    EXPECT_EQ(cli.run({QStringLiteral("scan")}).exitCode, 2);
}
