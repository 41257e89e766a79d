// The key-value store: round trips through the file, damaged lines skipped, a missing file
// empty, atomic saves into new folders, and the default path.
#include "platform/key_value_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/platform_temp_dir.h"

namespace {

using platform::KeyValueStore;

// These tests drive KeyValueStore through its file: values are set, saved, and then read by a
// second store built on the same path, so a result cannot come from the first store's memory.
// Other tests hand-write the file to pin down how lines are parsed, or inspect the saved bytes and
// the folder around them. The last test changes process-wide environment variables to check the
// default path, and puts them back afterwards. A lookup yields an optional, so a missing entry
// differs from zero or an empty text.
constexpr char kKey[] = "Software\\Orvantique\\Kestrovia\\Settings";

TEST(KeyValueStoreTest, RoundTripThroughTheFile) {
    test_support::PlatformTempDir dir;
    // Neither folder exists yet, so Save has to create both levels before it can write.
    const std::string path = dir.Path() + "/deep/er/settings.reg";
    struct Text {
        std::string name;
        std::string value;
    };
    // Values that a line-based file could break. The Backslashes text holds two backslashes
    // followed by the letter n, which a careless unescape would turn into a line feed. The Control
    // bytes literal has seven characters, so length 8 also takes in its closing NUL: the value has
    // one NUL in the middle and one at the end.
    const Text texts[] = {
        {"Plain", "hello world"},
        {"Empty", ""},
        {"Newlines", "line one\nline two\r\n"},
        {"Backslashes", "C:\\games\\\\n not a newline\\"},
        {"Equals and blanks", " a = b "},
        {"Control bytes", std::string("\x01\t\x7F\0end", 8)},
        {"Windows-1252", "caf\xE9 \x80"},
    };
    {
        KeyValueStore store(path);
        store.SetNumber(kKey, "Magic", 100);
        store.SetNumber(kKey, "ShortCut0", 0);
        // The largest 32-bit unsigned value must survive; one more is rejected as too big in
        // DamagedLinesAreSkipped.
        store.SetNumber(kKey, "Max", 4294967295u);
        // The name contains the separator, a blank and a percent sign, all of which must come back
        // as part of the name and not as file syntax.
        store.SetNumber("Other key", "odd=name %20", 7);
        // A saved line that began with a bare # would be taken for a comment on loading, and the
        // entry would be lost.
        store.SetNumber("#not a comment", "n", 8);
        for (const Text& t : texts) store.SetText(kKey, t.name, t.value);
        ASSERT_TRUE(store.Save());  // makes the folders
    }
    const KeyValueStore loaded(path);
    EXPECT_EQ(loaded.GetNumber(kKey, "Magic"), 100u);
    EXPECT_EQ(loaded.GetNumber(kKey, "ShortCut0"), 0u);
    EXPECT_EQ(loaded.GetNumber(kKey, "Max"), 4294967295u);
    EXPECT_EQ(loaded.GetNumber("Other key", "odd=name %20"), 7u);
    EXPECT_EQ(loaded.GetNumber("#not a comment", "n"), 8u);
    for (const Text& t : texts) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(loaded.GetText(kKey, t.name), t.value);
    }
    // A number is no text and a text no number; missing names are empty.
    EXPECT_FALSE(loaded.GetText(kKey, "Magic").has_value());
    EXPECT_FALSE(loaded.GetNumber(kKey, "Plain").has_value());
    EXPECT_FALSE(loaded.GetNumber(kKey, "ShortCut1").has_value());
    // Keys match as a whole: the parent of kKey does not expose the values stored below it.
    EXPECT_FALSE(loaded.GetNumber("Software\\Orvantique", "Magic").has_value());
}

TEST(KeyValueStoreTest, RemoveAndOverwrite) {
    test_support::PlatformTempDir dir;
    const std::string path = dir.Path() + "/settings.reg";
    KeyValueStore store(path);
    store.SetNumber(kKey, "Magic", 5);
    // A name holds one value of one type, so setting a text drops the number that was there. The
    // reload below checks that the file carries the text as well.
    store.SetText(kKey, "Magic", "now text");
    EXPECT_FALSE(store.GetNumber(kKey, "Magic").has_value());
    store.SetNumber(kKey, "ShortCut0", 3);
    store.Remove(kKey, "ShortCut0");
    ASSERT_TRUE(store.Save());
    const KeyValueStore loaded(path);
    EXPECT_EQ(loaded.GetText(kKey, "Magic"), "now text");
    EXPECT_FALSE(loaded.GetNumber(kKey, "ShortCut0").has_value());
}

TEST(KeyValueStoreTest, DamagedLinesAreSkipped) {
    test_support::PlatformTempDir dir;
    // Good lines stand before, between and after the bad ones, so the test also shows that reading
    // goes on past damage. The line endings are mixed on purpose: Good must give 42 although a
    // carriage return follows its digits. The lines with a bad percent sequence and with an empty
    // name are not looked up; they only have to leave their neighbours readable.
    dir.WriteFile("settings.reg",
                  "# comment\r\n"
                  "A\\Good = n:42\r\n"
                  "no separator here\n"
                  "A\\BadNumber = n:12x\n"
                  "A\\Negative = n:-1\n"
                  "A\\TooBig = n:4294967296\n"
                  "A\\NoDigits = n:\n"
                  "A\\UnknownType = q:1\n"
                  "A\\BadEscape = s:tab\\q\n"
                  "A\\CutEscape = s:end\\\n"
                  "A\\Bad%zzName = n:1\n"
                  " = n:3\n"
                  "\xFF\xFE garbage \x01\n"
                  "\n"
                  "A\\Text = s:two\\nlines\n"
                  "A\\Last = n:7");  // no final line feed
    const KeyValueStore store(dir.Path() + "/settings.reg");
    struct Case {
        std::string name;
        bool present;
    };
    // TooBig is 4294967296, one above the 32-bit range, and must be dropped rather than wrapped to
    // 0. BadNumber shows that 12x is not read as 12.
    const Case cases[] = {
        {"BadNumber", false},   {"Negative", false}, {"TooBig", false}, {"NoDigits", false},
        {"UnknownType", false}, {"Good", true},      {"Last", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(store.GetNumber("A", c.name).has_value(), c.present);
    }
    EXPECT_EQ(store.GetNumber("A", "Good"), 42u);
    EXPECT_EQ(store.GetNumber("A", "Last"), 7u);
    EXPECT_FALSE(store.GetText("A", "BadEscape").has_value());
    // This value ends in a lone backslash with nothing after it to escape, and the entry is
    // dropped instead of being kept as a shortened text.
    EXPECT_FALSE(store.GetText("A", "CutEscape").has_value());
    EXPECT_EQ(store.GetText("A", "Text"), "two\nlines");
}

TEST(KeyValueStoreTest, MissingFileAndMemoryOnlyStoresStartEmpty) {
    test_support::PlatformTempDir dir;
    const KeyValueStore missing(dir.Path() + "/none/settings.reg");
    EXPECT_FALSE(missing.GetNumber(kKey, "Magic").has_value());

    // Without a path the store works in memory only, and Save reports success although there is no
    // file to write.
    KeyValueStore memory("");
    EXPECT_FALSE(memory.GetNumber(kKey, "Magic").has_value());
    memory.SetNumber(kKey, "Magic", 9);
    EXPECT_EQ(memory.GetNumber(kKey, "Magic"), 9u);
    EXPECT_TRUE(memory.Save());
}

TEST(KeyValueStoreTest, SaveFailsWhereNoFileCanBeMade) {
    test_support::PlatformTempDir dir;
    // A regular file sits where the path needs a folder, so creating the folder fails whatever
    // rights the user running the test has.
    dir.WriteFile("blocker", "a file where a folder should be");
    KeyValueStore store(dir.Path() + "/blocker/settings.reg");
    store.SetNumber(kKey, "Magic", 1);
    EXPECT_FALSE(store.Save());
}

TEST(KeyValueStoreTest, SaveReplacesTheFileWholeAndLeavesNoTemporary) {
    test_support::PlatformTempDir dir;
    const std::string path = dir.Path() + "/settings.reg";
    dir.WriteFile("settings.reg", "A\\Old = n:1\n");
    KeyValueStore store(path);
    // The constructor has already loaded the file; there is no separate load call.
    EXPECT_EQ(store.GetNumber("A", "Old"), 1u);
    store.Remove("A", "Old");
    store.SetNumber("A", "New", 2);
    ASSERT_TRUE(store.Save());
    const std::string content = dir.ReadFile("settings.reg");
    EXPECT_EQ(content.find("Old"), std::string::npos);
    // Pins the format on disk: key, backslash, name, the separator with its blanks, the type
    // letter with a colon, the value, and a line feed.
    EXPECT_NE(content.find("A\\New = n:2\n"), std::string::npos);
    // Only the store itself is left in the folder.
    std::vector<std::string> names;
    // Listing the folder catches a temporary file left behind under any name.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"settings.reg"});
}

TEST(KeyValueStoreTest, DefaultPathFollowsTheEnvironment) {
    struct Case {
        std::string name;
        const char* configDir;
        const char* xdg;
        const char* home;
        std::string path;
    };
    // The rows walk down the order of precedence: the override, then an absolute XDG folder, then
    // .config below the home folder. The override is used as it is, while the other two get a
    // kestrovia folder added.
    const Case cases[] = {
        {"override", "/opt/cfg", "/x", "/home/u", "/opt/cfg/settings.reg"},
        {"xdg", nullptr, "/x", "/home/u", "/x/kestrovia/settings.reg"},
        {"relative xdg ignored", nullptr, "rel", "/home/u",
         "/home/u/.config/kestrovia/settings.reg"},
        {"home", nullptr, nullptr, "/home/u", "/home/u/.config/kestrovia/settings.reg"},
        {"empty override ignored", "", nullptr, "/home/u",
         "/home/u/.config/kestrovia/settings.reg"},
    };
    // The order must match that of the values array in the loop below, since both are indexed by
    // the same i.
    const char* names[] = {"KESTROVIA_CONFIG_DIR", "XDG_CONFIG_HOME", "HOME"};
    // Copies are needed because the pointers from getenv may become invalid once setenv or
    // unsetenv runs.
    std::string saved[3];
    // Tells a variable that was unset from one that was set but empty, so that the restore does
    // not turn the first into the second.
    bool had[3];
    for (int i = 0; i < 3; ++i) {
        const char* v = std::getenv(names[i]);
        had[i] = v != nullptr;
        saved[i] = had[i] ? v : "";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* values[] = {c.configDir, c.xdg, c.home};
        for (int i = 0; i < 3; ++i) {
            // A null entry means unset, while an empty string is set as such; the empty override
            // row depends on this difference.
            if (values[i] != nullptr) {
                setenv(names[i], values[i], 1);
            } else {
                unsetenv(names[i]);
            }
        }
        // Not an ASSERT: a fatal failure would return from the test before the environment is
        // restored and affect the tests that run later.
        EXPECT_EQ(platform::DefaultKeyValueStorePath(), c.path);
    }
    for (int i = 0; i < 3; ++i) {
        if (had[i]) {
            setenv(names[i], saved[i].c_str(), 1);
        } else {
            unsetenv(names[i]);
        }
    }
}

}  // namespace
