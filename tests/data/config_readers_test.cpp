// What the configuration readers share: the numeric token check, the decimal conversion with
// its range check, the tree archive check, and the message boxes of failed start-up checks.
#include "data/config_readers.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "support/platform_temp_dir.h"

namespace {

using test_support::PlatformTempDir;

// Runs tables of inputs through the shared configuration helpers and compares each answer. The
// token check and the conversion are separate and judge the same text differently: "12a" fails the
// check but converts to 12, while "5-3" passes it and converts to 5. The archive check gets a new
// temporary folder for each row, and the start-up failures are constants compared with their
// expected wording.
TEST(IsNumericTokenTest, DigitsAndMinusSignsAnywhere) {
    struct Row {
        const char* text;
        int want;
    };
    const Row rows[] = {
        {"", 1},   {"0", 1},   {"1234", 1}, {"-", 1},  {"-5", 1}, {"5-3", 1},
        {"--", 1}, {"12a", 0}, {"+5", 0},   {" 5", 0}, {"5 ", 0}, {"1.5", 0},
    };
    for (const Row& row : rows) EXPECT_EQ(IsNumericToken(row.text), row.want) << row.text;
}

// The conversion skips leading blanks, takes one sign and stops at the first character that is not
// a digit. Text without digits still succeeds, with 0; the rows refused are those whose number
// does not fit in 32 bits.
TEST(ReadDecimalTest, ReadsLeadingDigitsAndRefusesWhatDoesNotFit) {
    struct Row {
        const char* text;
        bool fits;
        int32_t value;
    };
    // The limits are tried from both sides: 2147483647 fits and 2147483648 does not. The long run
    // of zeros before 7 shows that the value decides, not the number of digits.
    const Row rows[] = {
        {"42", true, 42},
        {"  -7x", true, -7},
        {"+15", true, 15},
        {"12abc", true, 12},
        {"abc", true, 0},
        {"-", true, 0},
        {"5-3", true, 5},
        {"", true, 0},
        {"000000000000000000000000007", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999999999", false, 0},
    };
    for (const Row& row : rows) {
        int32_t value = 0;
        EXPECT_EQ(ReadDecimal(row.text, value), row.fits) << row.text;
        // After a refusal the content of value is left open, so callers must test the result
        // first.
        if (row.fits) {
            EXPECT_EQ(value, row.value) << row.text;
        }
    }
}

TEST(CheckTreesArchiveTest, NeedsAFileThatOpensInAnyLetterCase) {
    struct Row {
        const char* name;
        const char* file;    // written into the tree; null: nothing
        const char* folder;  // made as a folder; null: none
        int want;
    };
    const Row rows[] = {
        {"as written", "SPRITES/TREES1.PAK", nullptr, 1},
        {"lower case", "sprites/trees1.pak", nullptr, 1},
        {"missing", nullptr, nullptr, 0},
        {"another archive only", "sprites/TREES2.PAK", nullptr, 0},
        {"a folder of that name", nullptr, "sprites/Trees1.pak", 0},
    };
    for (const Row& row : rows) {
        const PlatformTempDir dir;
        // These three bytes are enough for a result of 1.
        if (row.file != nullptr) dir.WriteFile(row.file, "PAK");
        const platform::FileSystem files(dir.Path());
        if (row.folder != nullptr) {
            // Stops the test if the folder cannot be made; otherwise the missing name would give
            // the expected 0 for the wrong reason.
            ASSERT_TRUE(files.CreateFolder(row.folder));
        }
        EXPECT_EQ(CheckTreesArchive(files), row.want) << row.name;
    }
}

// Captions and texts are compared letter for letter. The first two failures share a text and
// differ by caption; the other three share a caption and differ by text.
TEST(StartupFailureTest, EachCheckHasItsMessageBox) {
    struct Row {
        const char* check;
        StartupFailure failure;
        std::string caption;
        std::string text;
    };
    const Row rows[] = {
        {"trees archive", kTreesArchiveFailure, "ERROR1",
         "File checksum error! Get Update again please!"},
        {"recipes", kBuildItemConfigFailure, "ERROR2",
         "File checksum error! Get Update again please!"},
        {"item names", kItemNamesFailure, "ERROR", "ItemName.cfg file contains wrong infomation."},
        {"spells", kMagicConfigFailure, "ERROR", "MAGICCFG.TXT file contains wrong infomation."},
        {"skills", kSkillConfigFailure, "ERROR", "SKILLCFG.TXT file contains wrong infomation."},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.failure.caption, row.caption) << row.check;
        EXPECT_EQ(row.failure.text, row.text) << row.check;
    }
}

}  // namespace
