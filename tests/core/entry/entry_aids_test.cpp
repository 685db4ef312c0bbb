// The entry form's helpers that live in the core: the settings the dialog
// edits, the user's own pick list, readings, derived values and the
// external editor run (with small scripts standing in for the editor).

#include "entry/derived_values.h"
#include "entry/entry_settings_page.h"
#include "entry/external_editor.h"
#include "entry/field_buttons.h"
#include "entry/readings.h"
#include "entry/self_made_list.h"
#include "io/text_codec.h"
#include "support/test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillery;
using namespace quillery::test;

namespace {

TEST(EntrySettingsPage, EveryKeyRoundTripsAndGroupedEntriesAreForced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Setting.ini");
    EntrySettingsPage page = readEntrySettingsPage(IniFile(path));
    EXPECT_TRUE(page.referenceSort);
    EXPECT_EQ(readExternalPrograms(IniFile(path)).edit, "NOTEPAD.EXE");

    page.entry.itemRevision = true;
    page.entry.imeOutSet = page.entry.kanaOutSet = page.entry.kindOutSet = false;
    page.entry.referenceIn = page.entry.detailsOutSet = page.entry.imageView = false;
    page.entry.selfMenu = page.entry.readOutSet = page.entry.otherOutSet = page.entry.dateOutSet = true;
    page.entry.purachaseSet = "未購入";
    page.entry.taxSet = "税込5";
    page.entry.readSet = "未読";
    page.entry.readOutSetTxt = "読了";
    page.referenceSort = false;
    page.carry[0] = page.carry[45] = true;
    {
        IniFile ini(path);
        writeEntrySettingsPage(ini, page);
        writeExternalPrograms(ini, {"/usr/bin/viewer", "", "/usr/bin/opener"});
        ASSERT_TRUE(ini.save().ok);
    }
    const IniFile ini(path);
    const EntrySettingsPage back = readEntrySettingsPage(ini);
    const EntrySettings& e = back.entry;
    EXPECT_TRUE(e.itemRevision && e.selfMenu && e.readOutSet && e.otherOutSet && e.dateOutSet);
    EXPECT_FALSE(e.imeOutSet || e.kanaOutSet || e.kindOutSet || e.referenceIn || e.detailsOutSet || e.imageView);
    EXPECT_EQ(e.purachaseSet, "未購入");
    EXPECT_EQ(e.taxSet, "税込5");
    EXPECT_EQ(e.readSet, "未読");
    EXPECT_EQ(e.readOutSetTxt, "読了");
    EXPECT_FALSE(back.referenceSort);
    EXPECT_EQ(back.carry, page.carry);
    // All 46 carry-over keys are written, not just the ticked ones; an
    // emptied editor stays empty rather than falling back to the default.
    EXPECT_EQ(ini.readString(u"Entry", u"VolumeClear17"), "0");
    EXPECT_EQ(ini.readString(u"Out Soft", u"Edit", "missing"), "");
    EXPECT_EQ(readExternalPrograms(ini).imageSoft, "/usr/bin/viewer");
    EXPECT_EQ(readExternalPrograms(ini).openApp, "/usr/bin/opener");

    // The title is always grouped; every identity switch on adds the
    // thirteen grouped entries.
    const CarryOver titleOnly = forcedCarryOver(TitleIdentity{});
    EXPECT_TRUE(titleOnly[1]);
    EXPECT_EQ(std::count(titleOnly.begin(), titleOnly.end(), true), 1);
    TitleIdentity all;
    all.switched.fill(true);
    const CarryOver forced = withForcedCarryOver(CarryOver{}, all);
    QList<int> indices;
    for (int i = 0; i < kEntryItemCount; ++i)
        if (forced[size_t(i)])
            indices << i;
    EXPECT_EQ(indices, (QList<int>{1, 2, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 17}));
}

// "開く" beside the link field opens a web address or nothing; the file
// fields open what they name.
TEST(FieldButtons, TheLinkFieldOpensOnlyWebAddresses)
{
    const auto buttonsOf = [](int item) {
        for (const FileFieldButtons& b : fileFieldButtons())
            if (b.item == item)
                return b;
        return FileFieldButtons{};
    };
    const FileFieldButtons link = buttonsOf(Item::Link);
    const FileFieldButtons cabinet = buttonsOf(Item::Cavinet);
    EXPECT_EQ(fileFieldTarget(link, u"https://shop.example.jp/dp/1", u"shop.example.jp/"),
              "https://shop.example.jp/dp/1/orvenashelf-22/ref=nosim/");
    for (const char16_t* hostile : {u"javascript:alert(1)", u" JaVaScRiPt:alert(1)", u"data:text/html,x",
                                    u"vbscript:x", u"/home/user/data/evil.desktop"})
        EXPECT_EQ(fileFieldTarget(link, hostile, u"shop.example.jp/"), "") << QString::fromUtf16(hostile).toStdString();
    EXPECT_EQ(fileFieldTarget(cabinet, u"/home/user/棚.txt", u"shop.example.jp/"), "/home/user/棚.txt");
}

TEST(SelfMadeList, MissingFileIsEmptyAndEntriesRoundTripAsUtf16)
{
    QTemporaryDir dir;
    EXPECT_TRUE(readSelfMadeList(dir.path()).isEmpty());
    ASSERT_TRUE(writeSelfMadeList(dir.path(), {"初版帯付", "", "サイン本"}).ok);
    const QByteArray bytes = readFile(dir.filePath("comDetaisNote"));
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    EXPECT_EQ(decodeText(bytes), "初版帯付\r\nサイン本\r\n");
    EXPECT_EQ(readSelfMadeList(dir.path()), (QStringList{"初版帯付", "サイン本"}));
}

TEST(Readings, CommitsGiveHalfWidthKatakana)
{
    const struct {
        const char* committed;
        const char* composed;
        const char* reading;
    } cases[] = {
        {"本", "", "ﾎﾝ"},                   // from the dictionary
        {"本", "ほん", "ﾎﾝ"},               // from the composition
        {"日本", "にほん", "ﾆﾎﾝ"},           // the user's reading, whatever the dictionary says
        {"がっこう", "", "ｶﾞｯｺｳ"},          // kana are their own reading, voiced marks apart
        {"ヴァイオリン", "", "ｳﾞｧｲｵﾘﾝ"},
        {"吾輩は猫である", "", "ﾜｶﾞﾊｲﾊﾈｺﾃﾞｱﾙ"},
        {"本", "本", "ﾎﾝ"},                 // a composition already converted is no reading
        {"本", "ほn", "ﾎﾝ"},                // romaji still being typed is no reading either
        {"本", "ほｎ", "ﾎﾝ"},
        {"Ｘ", "えっくす", "ｴｯｸｽ"},          // the typed kana, not the letter they became
        {"3月", "3がつ", "3ｶﾞﾂ"},            // kana typed with a digit are a reading too
        {"", "ほん", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.committed);
        EXPECT_EQ(readingOfCommit(QString::fromUtf8(c.committed), QString::fromUtf8(c.composed)),
                  QString::fromUtf8(c.reading));
    }
    // Letters the dictionary has no reading for stay as they are, in half width.
    EXPECT_EQ(dictionaryReading(u"Ｑｔ入門"), "Qtﾆｭｳﾓﾝ");
}

TEST(DerivedValues, FillOnlyWhatIsEmpty)
{
    VolumeFields f;
    f[Item::Price] = "1200";
    derivePurchasePrice(f);
    EXPECT_EQ(f[Item::PurchasePrice], "1200");
    f[Item::Price] = "1500";
    derivePurchasePrice(f);
    EXPECT_EQ(f[Item::PurchasePrice], "1200");

    const struct {
        const char* unit;
        const char* edition;
        const char* expected;
    } editions[] = {{"版", "", "1版"}, {"刷", "", "第1刷"}, {"版", "3版", "3版"}};
    for (const auto& c : editions) {
        SCOPED_TRACE(c.unit);
        VolumeFields e;
        e[Item::Edition] = QString::fromUtf8(c.edition);
        e[Item::FirstY] = "2001";
        e[Item::FirstM] = "04";
        e[Item::FirstD] = "10";
        e[Item::EditionM] = "12";
        deriveFirstEdition(e, QString::fromUtf8(c.unit));
        EXPECT_EQ(e[Item::Edition], QString::fromUtf8(c.expected));
        EXPECT_EQ(e[Item::EditionY], "2001");
        EXPECT_EQ(e[Item::EditionM], "12");
        EXPECT_EQ(e[Item::EditionD], "10");
    }

    VolumeFields r;
    r[Item::Read] = "未読";
    deriveReadState(r, "既読");
    EXPECT_EQ(r[Item::Read], "未読");
    r[Item::ReadEndD] = "5";
    deriveReadState(r, "既読");
    EXPECT_EQ(r[Item::Read], "既読");
}

// A folder with a blank in its name: the temp file must reach the editor as
// one argument.
struct EditorRun : ::testing::Test {
    QTemporaryDir dir{QDir::tempPath() + "/editor run XXXXXX"};
    QString temp() const { return dir.path() + "/temp folder/"; }
    QString script(const QString& name, const QByteArray& body) const
    {
        const QString path = dir.filePath(name);
        writeFile(path, "#!/bin/sh\n" + body);
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        return path;
    }
    void SetUp() override { QDir().mkpath(temp()); }
};

TEST_F(EditorRun, EditorGetsTheLinesAndTheFieldGetsItsEdit)
{
    // The editor checks what it was given, then saves UTF-8 without a mark,
    // as editors here do.
    const QString editor = script("edit", "test \"$#\" = 1 || exit 3\n"
                                          "iconv -f UTF-16 -t UTF-8 \"$1\" > \"$1.in\" || exit 4\n"
                                          "printf '%s\\n' 'いちばん' 'にばん' > \"$1\"\n");
    const ExternalEditResult result = EditInExternalEditor("一\r\n二", editor, temp());
    ASSERT_TRUE(result.edited) << result.error.toStdString();
    EXPECT_EQ(result.text, "いちばん\r\nにばん");
    EXPECT_EQ(QString::fromUtf8(readFile(temp() + "temp.in")), "一\r\n二\r\n");
    EXPECT_FALSE(QFile::exists(temp() + "temp"));

    // "NOTEPAD.EXE" is not a program here: the desktop's editor stands in.
    // $VISUAL is a command line: the blank in the path is quoted.
    qputenv("VISUAL", ('"' + editor + '"').toUtf8());
    EXPECT_EQ(editorCommand("NOTEPAD.EXE"), QStringList{editor});
    EXPECT_TRUE(EditInExternalEditor("x", "NOTEPAD.EXE", temp()).edited);
    qunsetenv("VISUAL");
}

TEST_F(EditorRun, AnEditorThatCannotStartLeavesTheFieldAndTheTempFile)
{
    const QString notExecutable = dir.filePath("plain");
    writeFile(notExecutable, "text");
    const struct {
        QString editor;
        const char* error;
    } cases[] = {{"", "実行できません (2)"},
                 {dir.filePath("missing-editor"), "実行できません (2)"},
                 {"C:\\Windows\\NOTEPAD2.EXE", "実行できません (2)"},
                 {notExecutable, "実行できません (13)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.editor.toStdString());
        const ExternalEditResult result = EditInExternalEditor("残す", c.editor, temp());
        EXPECT_FALSE(result.edited);
        EXPECT_TRUE(result.error.startsWith(QString::fromUtf8(c.error))) << result.error.toStdString();
        EXPECT_EQ(decodeText(readFile(temp() + "temp")), "残す\r\n");
    }
    // An editor that removed the file gives an error, not an emptied field.
    const ExternalEditResult removed = EditInExternalEditor("残す", script("rm", "rm \"$1\"\n"), temp());
    EXPECT_FALSE(removed.edited);
    EXPECT_TRUE(removed.error.contains(temp() + "temp"));
}

}  // namespace
