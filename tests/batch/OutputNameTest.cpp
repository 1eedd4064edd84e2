// Output paths and the example name, and the folder step.

#include "batch/BatchSettings.h"
#include "batch/OutputFolder.h"

#include "base/FileTestFolder.h"
#include "base/StringPrinter.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace OutputNameTest {

using Container::cWideString;
using KwTest::HasText;

namespace
{

// A fixed date keeps the date slots predictable: with 2014-03-05, "YYYY-MM-DD" gives 2014-03-05,
// "yy" gives 14 and an empty format gives 20140305.
const cBatchDate kDate{2014, 3, 5};

// Copies the text into a std::u16string so that EXPECT_EQ compares contents and prints both texts
// on a failure.
std::u16string Text(const cWideString& text)
{
    return std::u16string(text.GetText());
}

// The cases are written with backslashes; this turns every backslash into `separator`, so one
// table serves both separators. Passing u'\\' returns the text unchanged, and the caller's string
// is never touched because it is taken by value.
std::u16string WithSeparator(std::u16string text, char16_t separator)
{
    for (char16_t& ch : text) {
        if (ch == u'\\')
            ch = separator;
    }
    return text;
}

// The slots {text "New", source name, serial} in the sub-folder "New": the first file C:\pics\cat.jpg becomes
// C:\pics\New\Newcat1.jpg.
void CatJob(cBatchSettings& s)
{
    // Only the slots are set here; the folder mode and the sub-folder keep the record's defaults,
    // which the expectations show as the "New" sub-folder beside the input. The serial also keeps
    // its default start, and position 0 yields the 1 in Newcat1.
    s.slotKinds[0] = cBatchSettings::kSlotText;
    s.slotTexts[0].Assign(u"New");
    s.slotKinds[1] = cBatchSettings::kSlotSourceName;
    s.slotKinds[2] = cBatchSettings::kSlotSerial;
}

// The serial printed is the start plus the position: start 1000 at position 2 gives 1002, and
// start 1 with 3 digits at position 2 gives 003. The sum does not wrap at 32 bits: INT_MAX at
// position 1 gives 2147483648.
void SerialJob(cBatchSettings& s, int32_t start, int32_t digits)
{
    s.slotKinds[0] = cBatchSettings::kSlotSerial;
    s.serialStart = start;
    s.serialDigits = digits;
}

// Format letters are replaced from kDate whatever their case. Letters that form no field stay and
// are lower-cased: "Shot_DDmmYyyyY" gives shot_05032014y.
void DateJob(cBatchSettings& s, const char16_t* format)
{
    s.slotKinds[0] = cBatchSettings::kSlotDate;
    s.dateFormat.Assign(format);
}

// One text slot of `length` letters, in the given folder mode.
void LongTextJob(cBatchSettings& s, int32_t folderMode, size_t length)
{
    // In folder mode 0 the name lands beside the input: "C:\pics\" (8) plus 247 letters plus
    // ".jpg" (4) is 259 characters, the longest path accepted; 248 letters make 260, which is
    // refused.
    s.folderMode = folderMode;
    s.slotKinds[0] = cBatchSettings::kSlotText;
    s.slotTexts[0].Assign(std::u16string(length, u'a').c_str());
}

// One MakeOutputPath check. `position` is the file's index in the batch and feeds the serial;
// `setup` runs after the harness has made slot 0 a text slot.
struct NameCase {
    const char* what;
    std::function<void(cBatchSettings&)> setup;
    std::u16string input;
    int32_t position;
    std::u16string expected;  // empty: refused
};

// The common input: its folder C:\pics, title cat and extension jpg show up in most expected
// paths.
const std::u16string kCat = u"C:\\pics\\cat.jpg";

const std::vector<NameCase>& NameCases()
{
    // Built once and kept in a static, so both separator runs walk the same list without
    // rebuilding the lambdas.
    static const std::vector<NameCase> cases = {
        {"slots", CatJob, kCat, 0, u"C:\\pics\\New\\Newcat1.jpg"},
        {"upper-case name keeps the folder", [](cBatchSettings& s) { CatJob(s); s.upperCaseName = true; }, kCat, 0,
         u"C:\\pics\\New\\NEWCAT1.jpg"},
        {"upper-case name and extension",
         [](cBatchSettings& s) { CatJob(s); s.upperCaseName = true; s.upperCaseExtension = true; }, kCat, 0,
         u"C:\\pics\\New\\NEWCAT1.JPG"},
        {"upper-case name, fixed folder",
         [](cBatchSettings& s) {
             // The fixed folder comes out exactly as given; upper-casing touches only the name
             // built from the slots.
             CatJob(s);
             s.upperCaseName = true;
             s.folderMode = 2;
             s.fixedFolder.Assign(u"D:\\Out");
         },
         kCat, 0, u"D:\\Out\\NEWCAT1.jpg"},
        // Extension rules.
        {"new extension", [](cBatchSettings& s) { CatJob(s); s.changeExtension = true; s.newExtension.Assign(u"png"); },
         kCat, 0, u"C:\\pics\\New\\Newcat1.png"},
        {"new extension upper-cased",
         [](cBatchSettings& s) {
             // Upper-casing the extension also applies to a replacement extension: png becomes
             // PNG.
             CatJob(s);
             s.changeExtension = true;
             s.newExtension.Assign(u"png");
             s.upperCaseExtension = true;
         },
         kCat, 0, u"C:\\pics\\New\\Newcat1.PNG"},
        {"empty new extension", [](cBatchSettings& s) { CatJob(s); s.changeExtension = true; }, kCat, 0,
         u"C:\\pics\\New\\Newcat1.jpg"},
        {"new extension not chosen", [](cBatchSettings& s) { CatJob(s); s.newExtension.Assign(u"png"); }, kCat, 0,
         u"C:\\pics\\New\\Newcat1.jpg"},
        {"input without extension", CatJob, u"C:\\pics\\cat", 0, u"C:\\pics\\New\\Newcat1."},
        // Folder modes.
        {"source folder", [](cBatchSettings& s) { CatJob(s); s.folderMode = 0; }, kCat, 0, u"C:\\pics\\Newcat1.jpg"},
        {"fixed folder", [](cBatchSettings& s) { CatJob(s); s.folderMode = 2; s.fixedFolder.Assign(u"D:\\out"); },
         kCat, 0, u"D:\\out\\Newcat1.jpg"},
        // One separator before the name, whatever the folder ends with; a root keeps its own.
        {"fixed folder with trailing separators",
         [](cBatchSettings& s) { CatJob(s); s.folderMode = 2; s.fixedFolder.Assign(u"D:\\out\\\\"); }, kCat, 0,
         u"D:\\out\\Newcat1.jpg"},
        {"fixed folder at a drive root",
         [](cBatchSettings& s) { CatJob(s); s.folderMode = 2; s.fixedFolder.Assign(u"E:\\"); }, kCat, 0,
         u"E:\\Newcat1.jpg"},
        {"fixed folder at the root", [](cBatchSettings& s) { CatJob(s); s.folderMode = 2; s.fixedFolder.Assign(u"\\"); },
         kCat, 0, u"\\Newcat1.jpg"},
        {"sub-folder with a trailing separator", [](cBatchSettings& s) { CatJob(s); s.subFolder.Assign(u"New\\"); },
         kCat, 0, u"C:\\pics\\New\\Newcat1.jpg"},
        {"nested sub-folder", [](cBatchSettings& s) { CatJob(s); s.subFolder.Assign(u"a\\.\\b"); }, kCat, 0,
         u"C:\\pics\\a\\.\\b\\Newcat1.jpg"},
        {"sub-folder with dots in a name", [](cBatchSettings& s) { CatJob(s); s.subFolder.Assign(u"...\\..x"); },
         kCat, 0, u"C:\\pics\\...\\..x\\Newcat1.jpg"},
        // Serial numbers: the position counts from 0; padding counts the minus sign; 0 or 1 digits never pad.
        {"serial 003", [](cBatchSettings& s) { SerialJob(s, 1, 3); }, kCat, 2, u"C:\\pics\\New\\003.jpg"},
        {"serial 1002", [](cBatchSettings& s) { SerialJob(s, 1000, 3); }, kCat, 2, u"C:\\pics\\New\\1002.jpg"},
        {"serial 0-5", [](cBatchSettings& s) { SerialJob(s, -5, 3); }, kCat, 0, u"C:\\pics\\New\\0-5.jpg"},
        {"serial digits 0", [](cBatchSettings& s) { SerialJob(s, -5, 0); }, kCat, 0, u"C:\\pics\\New\\-5.jpg"},
        {"serial digits 1", [](cBatchSettings& s) { SerialJob(s, 7, 1); }, kCat, 0, u"C:\\pics\\New\\7.jpg"},
        {"serial past 32 bits", [](cBatchSettings& s) { SerialJob(s, INT_MAX, 1); }, kCat, 1,
         u"C:\\pics\\New\\2147483648.jpg"},
        {"serial at the bottom", [](cBatchSettings& s) { SerialJob(s, INT_MIN, 12); }, kCat, 0,
         u"C:\\pics\\New\\0-2147483648.jpg"},
        // Dates.
        {"date YYYY-MM-DD", [](cBatchSettings& s) { DateJob(s, u"YYYY-MM-DD"); }, kCat, 0,
         u"C:\\pics\\New\\2014-03-05.jpg"},
        {"date yy", [](cBatchSettings& s) { DateJob(s, u"yy"); }, kCat, 0, u"C:\\pics\\New\\14.jpg"},
        {"date empty", [](cBatchSettings& s) { DateJob(s, u""); }, kCat, 0, u"C:\\pics\\New\\20140305.jpg"},
        {"date with other letters", [](cBatchSettings& s) { DateJob(s, u"Shot_DDmmYyyyY"); }, kCat, 0,
         u"C:\\pics\\New\\shot_05032014y.jpg"},
        // Kinds 0, 4 and unknown kinds append their text.
        {"text kinds",
         [](cBatchSettings& s) {
             // Slot 3 is kind 1 with an empty text and adds nothing, so the letters from the other
             // four slots give abce.
             const int32_t kinds[] = {0, 4, 9, 1, -2};
             const char16_t* texts[] = {u"a", u"b", u"c", u"", u"e"};
             for (int32_t i = 0; i < 5; ++i) {
                 s.slotKinds[i] = kinds[i];
                 s.slotTexts[i].Assign(texts[i]);
             }
         },
         kCat, 0, u"C:\\pics\\New\\abce.jpg"},
        // Length: 259 characters are allowed, 260 are not.
        {"259 characters", [](cBatchSettings& s) { LongTextJob(s, 0, 247); }, kCat, 0,
         u"C:\\pics\\" + std::u16string(247, u'a') + u".jpg"},
        {"260 characters", [](cBatchSettings& s) { LongTextJob(s, 0, 248); }, kCat, 0, u""},
        {"300 characters", [](cBatchSettings& s) { LongTextJob(s, 1, 280); }, kCat, 0, u""},
        {"huge padding", [](cBatchSettings& s) { SerialJob(s, 1, 1000000000); }, kCat, 0, u""},
        {"padding past the limit", [](cBatchSettings& s) { s.folderMode = 0; SerialJob(s, 1, 248); }, kCat, 0, u""},
        // Pieces that would leave the folder.
        {"slot ..\\x", [](cBatchSettings& s) { s.slotTexts[0].Assign(u"..\\x"); }, kCat, 0, u""},
        {"slot a/b", [](cBatchSettings& s) { s.slotTexts[0].Assign(u"a/b"); }, kCat, 0, u""},
        {"slot with a drive", [](cBatchSettings& s) { s.slotKinds[2] = 1; s.slotTexts[2].Assign(u"D:x"); }, kCat, 0,
         u""},
        {"date yyyy/mm", [](cBatchSettings& s) { DateJob(s, u"yyyy/mm"); }, kCat, 0, u""},
        {"extension j/pg", [](cBatchSettings& s) { s.changeExtension = true; s.newExtension.Assign(u"j/pg"); }, kCat, 0,
         u""},
        {"extension from a dotted folder", CatJob, u"C:\\my.dir\\file", 0, u""},
        {"sub-folder ..", [](cBatchSettings& s) { s.subFolder.Assign(u".."); }, kCat, 0, u""},
        {"sub-folder a/../b", [](cBatchSettings& s) { s.subFolder.Assign(u"a/../b"); }, kCat, 0, u""},
        {"sub-folder ending ..", [](cBatchSettings& s) { s.subFolder.Assign(u"a\\.."); }, kCat, 0, u""},
        {"sub-folder with a drive", [](cBatchSettings& s) { s.subFolder.Assign(u"D:x"); }, kCat, 0, u""},
        // No folder.
        {"fixed folder empty", [](cBatchSettings& s) { s.folderMode = 2; }, kCat, 0, u""},
        {"folder mode 9", [](cBatchSettings& s) { s.folderMode = 9; }, kCat, 0, u""},
        {"input without a folder", CatJob, u"cat.jpg", 0, u""},
        {"input without a folder, source mode", [](cBatchSettings& s) { s.folderMode = 0; }, u"cat.jpg", 0, u""},
        {"input folder too long", [](cBatchSettings& s) { s.folderMode = 0; },
         u"C:\\" + std::u16string(260, u'f') + u"\\cat.jpg", 0, u""},
        {"input title too long",
         [](cBatchSettings& s) { CatJob(s); s.folderMode = 2; s.fixedFolder.Assign(u"D:\\o"); },
         u"C:\\pics\\" + std::u16string(259, u't') + u".jpg", 0, u""},
        {"input extension too long", [](cBatchSettings& s) { s.folderMode = 2; s.fixedFolder.Assign(u"D:\\o"); },
         u"C:\\pics\\cat." + std::u16string(260, u'e'), 0, u""},
    };
    return cases;
}

// Every case runs twice, once with backslashes and once with slashes, so neither separator is
// treated differently.
TEST(OutputName, PathsWithEitherSeparator)
{
    for (const char16_t separator : {u'\\', u'/'}) {
        for (const NameCase& c : NameCases()) {
            SCOPED_TRACE(::testing::Message() << c.what << " with " << char(separator));
            cBatchSettings settings;
            // This is set before `setup`, so cases that only assign slotTexts[0] (such as "slot
            // a/b") have that text used as the name.
            settings.slotKinds[0] = cBatchSettings::kSlotText;
            c.setup(settings);
            // Folders and input in the separator's own style; slot texts stay as written.
            settings.subFolder.Assign(WithSeparator(Text(settings.subFolder), separator).c_str());
            // Slot texts are not converted, so "..\x" keeps its backslash in the slash run and
            // must still be refused there.
            settings.fixedFolder.Assign(WithSeparator(Text(settings.fixedFolder), separator).c_str());
            const std::u16string input = WithSeparator(c.input, separator);
            const std::u16string expected = WithSeparator(c.expected, separator);

            // Both outputs start out holding text, so a refusal is shown to clear them (checked
            // below) rather than merely leaving them alone.
            cWideString path(u"stale"), folder(u"stale");
            const bool built = settings.MakeOutputPath(input.c_str(), c.position, kDate, separator, path, folder);
            // An empty expected path means a refusal, so the return value alone must match whether
            // one was expected.
            ASSERT_EQ(built, !expected.empty()) << testing::PrintToString(path);
            if (built) {
                EXPECT_THAT(path, HasText(expected.c_str()));
                // The folder is the path up to the separator in front of the name, that separator included for
                // a root.
                const size_t cut = expected.find_last_of(separator);
                // For example, "C:\pics\New\Newcat1.jpg" cuts to "C:\pics\New"; "E:\Newcat1.jpg"
                // cuts to "E:", which ends in ':' and gets its separator back; "\Newcat1.jpg" cuts
                // to empty and becomes "\".
                std::u16string expectedFolder = expected.substr(0, cut);
                if (expectedFolder.empty() || expectedFolder.back() == u':')
                    expectedFolder.push_back(separator);
                EXPECT_THAT(folder, HasText(expectedFolder.c_str()));
            } else {
                // A refused path leaves no partial result in either output.
                EXPECT_TRUE(path.IsEmpty());
                EXPECT_TRUE(folder.IsEmpty());
            }
        }
    }
}

// BuildOutputFileName gives only the file name, taken from the preview source. Without a new
// extension it ends in "ext", and a new extension is used even when changeExtension is off. The
// folder settings play no part.
TEST(OutputName, ExampleName)
{
    struct Case {
        const char* what;
        std::function<void(cBatchSettings&)> setup;
        const char16_t* expected;  // empty: refused
    } const cases[] = {
        {"slots", CatJob, u"Newcat1.ext"},
        {"new extension without the flag", [](cBatchSettings& s) { CatJob(s); s.newExtension.Assign(u"png"); },
         u"Newcat1.png"},
        {"upper-case extension", [](cBatchSettings& s) { CatJob(s); s.upperCaseExtension = true; }, u"Newcat1.EXT"},
        {"upper-case name", [](cBatchSettings& s) { CatJob(s); s.upperCaseName = true; }, u"NEWCAT1.ext"},
        {"no preview source",
         [](cBatchSettings& s) { CatJob(s); s.previewSource.Free(); s.slotTexts[1].Assign(u"Doc"); }, u"NewDoc1.ext"},
        {"example index", [](cBatchSettings& s) { SerialJob(s, 10, 3); s.exampleIndex = 4; }, u"014.ext"},
        {"date", [](cBatchSettings& s) { DateJob(s, u"dd-mm-yyyy"); }, u"05-03-2014.ext"},
        {"the folder rules do not matter", [](cBatchSettings& s) { CatJob(s); s.folderMode = 9; }, u"Newcat1.ext"},
        {"slot a/b", [](cBatchSettings& s) { s.slotKinds[0] = 1; s.slotTexts[0].Assign(u"a/b"); }, u""},
        {"source slot text a\\b",
         [](cBatchSettings& s) { CatJob(s); s.previewSource.Free(); s.slotTexts[1].Assign(u"a\\b"); }, u""},
        {"huge padding", [](cBatchSettings& s) { SerialJob(s, 1, 1000000000); }, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cBatchSettings settings;
        // Set before `setup` so the source-name slot yields "cat"; cases that Free it make that
        // slot fall back to its own slot text ("Doc" gives NewDoc1).
        settings.previewSource.Assign(kCat.c_str());
        c.setup(settings);
        const cWideString name = settings.BuildOutputFileName(kDate);
        // An empty expected text marks a case that must produce an empty name.
        if (c.expected[0] == 0)
            EXPECT_TRUE(name.IsEmpty()) << testing::PrintToString(name);
        else
            EXPECT_THAT(name, HasText(c.expected));
    }
}

TEST(OutputName, TodaysDate)
{
    // The local date is checked only for sane ranges, since the test cannot know which day it runs
    // on.
    const cBatchDate today = cBatchDate::Local();
    EXPECT_GE(today.year, 2024);
    EXPECT_GE(today.month, 1);
    EXPECT_LE(today.month, 12);
    EXPECT_GE(today.day, 1);
    EXPECT_LE(today.day, 31);
    cBatchSettings settings;
    settings.slotKinds[0] = cBatchSettings::kSlotDate;
    settings.dateFormat.Assign(u"yyyy");
    cWideString expected;
    expected.Format(u"%d.ext", today.year);
    // Without a date argument the name uses today's local date, so a "yyyy" format gives the
    // current year.
    EXPECT_THAT(settings.BuildOutputFileName(), HasText(expected.GetText()));
}

// ---- The folder step

TEST(OutputFolder, CreatesNestedFoldersAndNothingElse)
{
    // The folder step works on the real file system inside a temporary test folder.
    KwTest::cTestFolder root;
    namespace fs = std::filesystem;
    const std::u16string input = root.Join(u"cat.jpg");

    // An accepted path: its nested folder is created.
    cBatchSettings settings;
    settings.slotKinds[0] = cBatchSettings::kSlotSourceName;
    // The sub-folder is given in the platform's own separator, because the folder created here is
    // a real one.
    settings.subFolder.Assign(WithSeparator(u"New\\Deeper", kNativeSeparator).c_str());
    cWideString path, folder;
    ASSERT_TRUE(settings.MakeOutputPath(input.c_str(), 0, kDate, kNativeSeparator, path, folder));
    EXPECT_THAT(path, HasText(root.Join(WithSeparator(u"New\\Deeper\\cat.jpg", kNativeSeparator)).c_str()));
    // One call creates both New and Deeper; a second call on a folder that already exists also
    // returns true.
    EXPECT_TRUE(CreateOutputFolder(folder.GetText()));
    EXPECT_TRUE(fs::is_directory(root.Path() / "New" / "Deeper"));
    // Again: it exists, nothing to do.
    EXPECT_TRUE(CreateOutputFolder(folder.GetText()));

    // A rejected name creates nothing: there is no folder to create.
    settings.subFolder.Assign(u"Other");
    settings.slotKinds[1] = cBatchSettings::kSlotText;
    settings.slotTexts[1].Assign(u"..\\x");
    // The "..\x" slot is refused, so `folder` is emptied; an empty folder text makes
    // CreateOutputFolder return false and create nothing, not even Other.
    EXPECT_FALSE(settings.MakeOutputPath(input.c_str(), 0, kDate, kNativeSeparator, path, folder));
    EXPECT_TRUE(folder.IsEmpty());
    EXPECT_FALSE(CreateOutputFolder(folder.GetText()));
    EXPECT_FALSE(fs::exists(root.Path() / "Other"));

    // A file of the folder's name stays a file, and nothing is created inside or beside it.
    ASSERT_TRUE(KwTest::WriteBytes(root.Join(u"Taken"), {1, 2, 3}));
    // A regular file already holding the folder's name makes the step fail, and the file stays a
    // file.
    EXPECT_FALSE(CreateOutputFolder(root.Join(u"Taken").c_str()));
    EXPECT_TRUE(fs::is_regular_file(root.Path() / "Taken"));
    // A path below that file also fails, and the file's three bytes are left as they were.
    EXPECT_FALSE(CreateOutputFolder(root.Join(WithSeparator(u"Taken\\Below", kNativeSeparator)).c_str()));
    EXPECT_TRUE(fs::is_regular_file(root.Path() / "Taken"));
    EXPECT_EQ(KwTest::ReadBytes(root.Join(u"Taken")), (std::vector<uint8_t>{1, 2, 3}));
}

}  // namespace

}  // namespace OutputNameTest
