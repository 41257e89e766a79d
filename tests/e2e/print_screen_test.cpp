// PrintScreen as a person presses it in the client started headless on the sample tree: the key
// goes through the platform's message queue and the key table to a picture of the frame, saved
// in the data tree's SAVE folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "platform/event_queue.h"
#include "platform/messages.h"
#include "support/content_tree.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> SavedPictures(const std::string& root) {
    std::vector<fs::path> pictures;
    if (!fs::is_directory(root + "/SAVE")) return pictures;
    for (const auto& entry : fs::directory_iterator(root + "/SAVE")) {
        if (entry.path().extension() == ".jpg") pictures.push_back(entry.path());
    }
    return pictures;
}

TEST(PrintScreenTest, TheKeySavesAPictureOfTheMainMenu) {
    // A tree of the test's own: the picture is written into it.
    test_support::ContentTree tree;
    ASSERT_TRUE(tree.GenerateSample()) << "the sample tree could not be made";
    platform::HeadlessPlatform& host = tree.host();
    App app(host);
    ASSERT_TRUE(app.Start({"kestrovia", "2"}));
    host.InjectActivation(true);
    for (int pass = 0; pass < 400 && app.game()->gameMode != MODE_MAIN_MENU; ++pass) {
        app.RunOnePass();
    }
    ASSERT_EQ(app.game()->gameMode, MODE_MAIN_MENU);
    const int presented = host.PresentCount();
    for (int pass = 0; pass < 20 && host.PresentCount() == presented; ++pass) app.RunOnePass();
    ASSERT_GT(host.PresentCount(), presented) << "no frame of the main menu";
    ASSERT_TRUE(SavedPictures(tree.Path()).empty());

    host.InjectKey(platform::vk::kSnapshot, true);
    host.InjectKey(platform::vk::kSnapshot, false);
    while (host.events().PendingCount() > 0 && app.RunOnePass()) {
    }

    const std::vector<fs::path> pictures = SavedPictures(tree.Path());
    ASSERT_EQ(pictures.size(), 1u);
    std::ifstream file(pictures[0], std::ios::binary);
    std::string head(3, '\0');
    file.read(head.data(), 3);
    EXPECT_EQ(head, "\xFF\xD8\xFF") << "a JPEG file";
    EXPECT_GT(fs::file_size(pictures[0]), 1000u) << "a picture of the whole frame";
}

}  // namespace
