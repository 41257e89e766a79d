// The data tree: case-insensitive resolution of '\' paths, refusal of paths that leave the root,
// listings trusted within a burst of lookups, write paths, CR-LF text reads, whole-text writes,
// folders and open files.
#include "platform/files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>

#include "support/platform_temp_dir.h"

namespace {

using platform::FileMode;
using platform::FileSystem;

// Checks FileSystem on a small real folder tree that is built anew for each test. The files have
// names in mixed case; the tests ask for them by game paths in other spellings and compare the
// answers with the true path from Real. The temporary folder has a second part to play: writing
// through dir_ goes round the FileSystem, so it acts as another program that changes the tree,
// while calls on fs are the file system's own changes. Most of the caching tests turn on that
// difference and on the order of lookups and changes.
class FilesTest : public ::testing::Test {
  protected:
    // The ASSERT comes first so that nothing is written when no temporary folder could be made; a
    // fatal failure here also skips the test's body.
    void SetUp() override {
        ASSERT_FALSE(dir_.Path().empty());
        dir_.WriteFile("Sprites/Interface2.PAK", "pak");
        dir_.WriteFile("contents/Item.txt", "item");
        dir_.WriteFile("mapdata/town/Map1.amd", "map");
        dir_.WriteFile("readme", "top");
    }
    // Expects the exact spelling on disk with '/' between the parts. It does no lookup, so it can
    // also name a file that does not exist yet.
    std::string Real(const std::string& relative) const { return dir_.Path() + "/" + relative; }

    test_support::PlatformTempDir dir_;
};

TEST_F(FilesTest, ResolvesCaseInsensitivelyWithEitherSeparator) {
    const FileSystem fs(dir_.Path());
    struct Case {
        std::string gamePath;
        std::string real;  // relative to the root; "" when nothing is found
    };
    // The doubled separator and the "." part drop out of the path, and a folder resolves just as a
    // file does. In the last row a name that is merely the beginning of an existing one must not
    // match.
    const Case cases[] = {
        {"sprites\\interface2.pak", "Sprites/Interface2.PAK"},
        {"SPRITES\\INTERFACE2.PAK", "Sprites/Interface2.PAK"},
        {"Sprites/Interface2.PAK", "Sprites/Interface2.PAK"},
        {"CONTENTS\\item.TXT", "contents/Item.txt"},
        {"mapdata\\TOWN\\map1.AMD", "mapdata/town/Map1.amd"},
        {"mapdata\\\\town\\.\\map1.amd", "mapdata/town/Map1.amd"},
        {"README", "readme"},
        {"sprites", "Sprites"},
        {"sprites\\missing.pak", ""},
        {"nothere\\interface2.pak", ""},
        {"sprites\\interface2.pa", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gamePath);
        EXPECT_EQ(fs.Resolve(c.gamePath), c.real.empty() ? "" : Real(c.real));
        // Exists has to agree with Resolve on every row, including the folder and the misses.
        EXPECT_EQ(fs.Exists(c.gamePath), !c.real.empty());
    }
}

TEST_F(FilesTest, ListingOfASettledFolderFollowsItsChanges) {
    // A folder's listing is kept once the folder has not changed for a moment; a file added,
    // renamed or removed later must show all the same.
    const FileSystem fs(dir_.Path());
    // Each pause lets the folder count as settled, so the lookups after it may keep its listing.
    // The change that follows then meets a kept listing, which is the case under test.
    const auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(250)); };
    settle();
    // A miss comes first on purpose: a kept listing without the name must not go on answering ""
    // once the file exists.
    EXPECT_EQ(fs.Resolve("sprites\\NEW.pak"), "");
    EXPECT_EQ(fs.Resolve("sprites\\INTERFACE2.pak"), Real("Sprites/Interface2.PAK"));
    dir_.WriteFile("Sprites/New.Pak", "pak");
    EXPECT_EQ(fs.Resolve("sprites\\NEW.pak"), Real("Sprites/New.Pak"));
    settle();
    EXPECT_EQ(fs.Resolve("sprites\\NEW.pak"), Real("Sprites/New.Pak"));
    // The C library's rename goes past the FileSystem, so it can learn of the change just from the
    // folder itself. Both the loss of the old name and the new one must show.
    ASSERT_EQ(std::rename(Real("Sprites/New.Pak").c_str(), Real("Sprites/Other.Pak").c_str()), 0);
    EXPECT_EQ(fs.Resolve("sprites\\NEW.pak"), "");
    EXPECT_EQ(fs.Resolve("sprites\\OTHER.pak"), Real("Sprites/Other.Pak"));
    settle();
    EXPECT_EQ(fs.Resolve("sprites\\OTHER.pak"), Real("Sprites/Other.Pak"));
    ASSERT_EQ(std::remove(Real("Sprites/Other.Pak").c_str()), 0);
    EXPECT_EQ(fs.Resolve("sprites\\OTHER.pak"), "");
}

TEST_F(FilesTest, ABurstChecksAListingOnceAndSeesItsOwnChanges) {
    // Inside a burst a folder's listing, once checked, is trusted as it is: a file that another
    // program adds shows after the burst. This file system's own changes show at once.
    const FileSystem fs(dir_.Path());
    {
        const FileSystem::LookupBurst burst(fs);
        // This lookup is the one that checks the Sprites listing. From here on it is trusted,
        // which is why the file written next stays hidden although it is on disk.
        EXPECT_EQ(fs.Resolve("sprites\\NEW.pak"), "");
        dir_.WriteFile("Sprites/New.Pak", "pak");
        EXPECT_EQ(fs.Resolve("sprites\\NEW.pak"), "");
        {
            // The end of the inner burst must not end the outer one: the lookup after this block
            // still gives the old answer.
            const FileSystem::LookupBurst nested(fs);
            EXPECT_EQ(fs.Resolve("sprites\\NEW.pak"), "");
        }
        EXPECT_EQ(fs.Resolve("sprites\\NEW.pak"), "");
        // A write of its own makes the file system list Sprites again. That brings in Own.pak and,
        // as a side effect, the New.Pak that the other program added earlier.
        EXPECT_TRUE(fs.WriteText("SPRITES\\Own.pak", "own"));
        EXPECT_EQ(fs.Resolve("sprites\\OWN.PAK"), Real("Sprites/Own.pak"));
        EXPECT_EQ(fs.Resolve("sprites\\NEW.pak"), Real("Sprites/New.Pak"));
        EXPECT_TRUE(fs.Rename("sprites\\own.pak", "sprites\\Moved.pak"));
        EXPECT_EQ(fs.Resolve("sprites\\own.pak"), "");
        EXPECT_EQ(fs.ReadText("sprites\\MOVED.PAK"), "own");
        EXPECT_TRUE(fs.Remove("sprites\\moved.pak"));
        EXPECT_FALSE(fs.Exists("sprites\\moved.pak"));
        EXPECT_TRUE(fs.CreateFolder("sprites\\Sub"));
        EXPECT_EQ(fs.Resolve("SPRITES\\SUB"), Real("Sprites/Sub"));
        EXPECT_EQ(fs.Open("sprites\\sub", FileMode::kRead), nullptr);  // a folder is no file
        // Written after the last change made through fs and after Sprites was looked up again, so
        // it stays hidden until the burst's block closes.
        dir_.WriteFile("Sprites/Late.pak", "pak");
        EXPECT_EQ(fs.Resolve("sprites\\late.pak"), "");
    }
    EXPECT_EQ(fs.Resolve("sprites\\late.pak"), Real("Sprites/Late.pak"));
}

TEST_F(FilesTest, KeptFilesAreReadOnceUntilThisFileSystemChangesTheTree) {
    // A kept file reads as the file did when first opened, through every kind of read, until
    // this file system writes, removes or renames; a folder that exists already is no change.
    FileSystem fs(dir_.Path());
    fs.KeepReadFiles();
    // The first read uses another spelling than the next ones, so the kept copy has to be found by
    // the file and not by the text of the path.
    EXPECT_EQ(fs.ReadText("MAPDATA\\town\\map1.AMD"), "map");
    // The new content is longer than three bytes, so the Size of 3 below can come from the kept
    // copy alone.
    dir_.WriteFile("mapdata/town/Map1.amd", "changed elsewhere");
    EXPECT_EQ(fs.ReadText("mapdata\\town\\map1.amd"), "map");
    {
        const auto file = fs.Open("mapdata\\town\\map1.amd", FileMode::kRead);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->Size(), 3);
        // Eight zero bytes leave a terminator after the three that are read, so the array can be
        // compared as a string.
        char bytes[8] = {};
        // Reading 2 of 3 bytes leaves the position at 2; asking for 5 more gives the 1 that is
        // left, and the next read gives 0 at the end.
        EXPECT_EQ(file->Read(bytes, 2), 2u);
        EXPECT_EQ(file->Tell(), 2);
        EXPECT_EQ(file->Read(bytes + 2, 5), 1u);
        EXPECT_EQ(file->Read(bytes, 1), 0u);
        EXPECT_EQ(std::string(bytes), "map");
        // ReadAt takes its own offset: from 1 there are 2 bytes to give, while the end of the file
        // and a negative offset give none.
        EXPECT_EQ(file->ReadAt(1, bytes, 8), 2u);
        EXPECT_EQ(file->ReadAt(3, bytes, 8), 0u);
        EXPECT_EQ(file->ReadAt(-1, bytes, 8), 0u);
        EXPECT_TRUE(file->Seek(1));
        EXPECT_EQ(file->Read(bytes, 1), 1u);
        EXPECT_EQ(bytes[0], 'a');
        EXPECT_EQ(file->Write("x", 1), 0u);  // read only
    }
    EXPECT_TRUE(fs.CreateFolder("MAPDATA\\Town"));
    EXPECT_EQ(fs.ReadText("mapdata\\town\\map1.amd"), "map");
    // Writing one file gives up the kept copies of others too: the map was not touched by this
    // call, yet its next read comes from disk.
    EXPECT_TRUE(fs.WriteText("contents\\item.txt", "new item"));
    EXPECT_EQ(fs.ReadText("mapdata\\town\\map1.amd"), "changed elsewhere");
    EXPECT_EQ(fs.ReadText("contents\\ITEM.txt"), "new item");
    EXPECT_TRUE(fs.Remove("contents\\item.txt"));
    EXPECT_FALSE(fs.ReadText("contents\\item.txt").has_value());
    EXPECT_EQ(fs.Open("contents", FileMode::kRead), nullptr);  // a folder is no file
}

TEST_F(FilesTest, ChangeCountMovesOnEachChangeOfTheTreeAndCopiesShareIt) {
    FileSystem fs(dir_.Path());
    // Copied before any change, so the equal count at the end must come from state that both
    // objects share.
    const FileSystem copy = fs;
    const uint64_t start = fs.ChangeCount();
    EXPECT_EQ(fs.ReadText("readme"), "top");
    EXPECT_NE(fs.Open("readme", FileMode::kRead), nullptr);
    EXPECT_TRUE(fs.CreateFolder("Contents"));
    EXPECT_EQ(fs.ChangeCount(), start);  // reads and a folder that exists change nothing
    EXPECT_TRUE(fs.WriteText("contents\\new.txt", "n"));
    // Two missing folders are made by this call, yet it adds just one to the count; with the
    // write, the rename and the removal that makes 4.
    EXPECT_TRUE(fs.CreateFolder("DATA\\Bob"));
    EXPECT_TRUE(fs.Rename("contents\\new.txt", "contents\\old.txt"));
    EXPECT_TRUE(fs.Remove("contents\\old.txt"));
    EXPECT_EQ(fs.ChangeCount(), start + 4);
    EXPECT_EQ(copy.ChangeCount(), start + 4);
}

TEST_F(FilesTest, RefusesPathsThatLeaveTheRoot) {
    // The root is a folder inside the temporary one, so "..\readme" names a file that really
    // exists outside. Its refusal therefore cannot be an ordinary miss.
    dir_.WriteFile("inside/x.txt", "x");
    const FileSystem fs(dir_.Path() + "/inside");
    // "a\..\x.txt" would come back to a file inside the root and is refused all the same: a ".."
    // part is enough. A leading separator and a drive letter are refused as well.
    const std::string refused[] = {
        "..\\readme",  "../readme",     "sprites\\..\\..\\readme", "a\\..\\x.txt",
        "/etc/passwd", "\\etc\\passwd", "C:\\windows\\win.ini",    "..",
    };
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        EXPECT_EQ(fs.Resolve(path), "");
        EXPECT_EQ(fs.ResolveForWrite(path), "");
        EXPECT_EQ(fs.Open(path, FileMode::kRead), nullptr);
        EXPECT_EQ(fs.Open(path, FileMode::kWrite), nullptr);
        EXPECT_FALSE(fs.CreateFolder(path));
    }
    // An ordinary path still resolves, so the refusals above do not come from a root that finds
    // nothing.
    EXPECT_EQ(fs.Resolve("X.TXT"), dir_.Path() + "/inside/x.txt");
}

TEST_F(FilesTest, WritePathsResolveExistingPartsAndKeepTheRest) {
    const FileSystem fs(dir_.Path());
    struct Case {
        std::string gamePath;
        std::string real;
    };
    // Parts that exist take their spelling from disk; from the first missing part on, the caller's
    // spelling stays. An existing file resolves to its own name, so a write replaces it and does
    // not make a second file that differs in case. Missing folders are no obstacle here.
    const Case cases[] = {
        {"SPRITES\\new.pak", "Sprites/new.pak"},
        {"sprites\\INTERFACE2.pak", "Sprites/Interface2.PAK"},
        {"SAVE\\Captura_01.jpg", "SAVE/Captura_01.jpg"},
        {"MapData\\Town\\New\\deep.txt", "mapdata/town/New/deep.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gamePath);
        EXPECT_EQ(fs.ResolveForWrite(c.gamePath), Real(c.real));
    }
}

TEST_F(FilesTest, ReadTextTurnsCrLfIntoLf) {
    struct Case {
        std::string name;
        std::string bytes;
        std::string text;
    };
    // Just the CR directly before an LF is dropped, in one pass: "a\r\r\nb" becomes "a\r\nb", and
    // the pair left over is not converted again.
    const Case cases[] = {
        {"crlf lines", "a\r\nb\r\n", "a\nb\n"},
        {"lone cr stays", "a\rb", "a\rb"},
        {"cr cr lf", "a\r\r\nb", "a\r\nb"},
        {"trailing cr stays", "a\r", "a\r"},
        {"lf only", "a\nb", "a\nb"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir_.WriteFile("contents/Text.TXT", c.bytes);
        // A new object for each row starts with no listing or content kept from the row before.
        const FileSystem fs(dir_.Path());
        const auto text = fs.ReadText("contents\\text.txt");
        // An empty file gives a value that holds "", which callers can tell from a missing file,
        // where there is no value.
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, c.text);
        // ReadAll gives the bytes as stored, so the CRs that ReadText drops are still there.
        const auto bytes = fs.ReadAll("CONTENTS\\TEXT.TXT");
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), c.bytes);
    }
    const FileSystem fs(dir_.Path());
    EXPECT_FALSE(fs.ReadText("contents\\none.txt").has_value());
    EXPECT_FALSE(fs.ReadAll("contents").has_value());  // a folder is no file
}

TEST_F(FilesTest, WriteTextReplacesTheFileWithTheTextAsItStands) {
    const FileSystem fs(dir_.Path());
    EXPECT_TRUE(fs.WriteText("CONTENTS\\item.txt", "a\nb\r\nc"));
    EXPECT_EQ(dir_.ReadFile("contents/Item.txt"), "a\nb\r\nc");  // the existing file, in its case
    EXPECT_TRUE(fs.WriteText("contents\\item.txt", ""));
    EXPECT_EQ(dir_.ReadFile("contents/Item.txt"), "");
    // The length is given because a string built from the bare literal would stop at the zero
    // byte.
    EXPECT_TRUE(fs.WriteText("contents\\New.txt", std::string("x\0y", 3)));
    EXPECT_EQ(dir_.ReadFile("contents/New.txt"), std::string("x\0y", 3));
    // Three ways to fail: the target is a folder, the path leaves the root, or the parent folder
    // is missing, which WriteText does not create.
    EXPECT_FALSE(fs.WriteText("contents", "a folder"));
    EXPECT_FALSE(fs.WriteText("..\\outside.txt", "x"));
    EXPECT_FALSE(fs.WriteText("nofolder\\a.txt", "x"));
}

TEST_F(FilesTest, CreateFolderMakesParentsAndWritesLand) {
    const FileSystem fs(dir_.Path());
    EXPECT_TRUE(fs.CreateFolder("SAVE\\shots\\old"));
    EXPECT_TRUE(fs.CreateFolder("save\\SHOTS"));  // existing, in another case
    // The true path still begins with SAVE, so the call in the other case found the folders and
    // made no second set.
    EXPECT_EQ(fs.Resolve("save\\shots\\old"), Real("SAVE/shots/old"));

    {
        // The block ends the file's life before the content is checked on disk through dir_.
        auto file = fs.Open("Save\\Shots\\a.bin", FileMode::kWrite);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->Write("hello", 5), 5u);
        EXPECT_TRUE(file->Flush());
        EXPECT_EQ(file->Size(), 5);
    }
    EXPECT_EQ(dir_.ReadFile("SAVE/shots/a.bin"), "hello");
    {
        auto file = fs.Open("SAVE\\SHOTS\\A.BIN", FileMode::kAppend);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->Write("!", 1), 1u);
    }
    EXPECT_EQ(dir_.ReadFile("SAVE/shots/a.bin"), "hello!");
    {
        // This mode keeps the content. Reads and writes share one position: reading 'e' at 1 moves
        // it to 2, so Seek(0) is needed for the 'J' to replace the 'h'. The length stays 6.
        auto file = fs.Open("save\\shots\\a.bin", FileMode::kReadWrite);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->Size(), 6);
        EXPECT_TRUE(file->Seek(1));
        char c = 0;
        EXPECT_EQ(file->Read(&c, 1), 1u);
        EXPECT_EQ(c, 'e');
        EXPECT_EQ(file->Tell(), 2);
        EXPECT_TRUE(file->Seek(0));
        EXPECT_EQ(file->Write("J", 1), 1u);
    }
    EXPECT_EQ(dir_.ReadFile("SAVE/shots/a.bin"), "Jello!");
    // Opening for writing in a missing folder fails: folders are made only when asked.
    EXPECT_EQ(fs.Open("nofolder\\x.txt", FileMode::kWrite), nullptr);
    EXPECT_TRUE(fs.Remove("SAVE\\SHOTS\\A.BIN"));
    EXPECT_FALSE(fs.Exists("save\\shots\\a.bin"));
    // Removing a file that is already gone reports false.
    EXPECT_FALSE(fs.Remove("save\\shots\\a.bin"));
}

}  // namespace
