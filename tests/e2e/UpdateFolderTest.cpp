#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "config/ConfigHelper.h"
#include "engine/assets/AssetSystem.h"
#include "shell/GameConst.h"
#include "shell/UIManager.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kHomeLayout = "Assets/AssetBundle/Prefabs/Screens/UIHomeView.prefab";

std::string Shipped(std::string_view assetPath) {
    std::ifstream in(fs::path(QUADRACE_DATA_DIR) / assetPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string ReplaceFirst(std::string text, const std::string& what, const std::string& with) {
    const size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

class UpdateFolderTest : public GameFlow {
protected:
    /// Where the updater points the asset system: "Bundles" in the game's data folder.
    fs::path Updated(std::string_view assetPath) const { return Options().dataDir / "Bundles" / assetPath; }
};

}  // namespace

// Whatever lies in the update folder, the game starts on the shipped copy of what cannot be used,
// and the log names the refused file.
TEST_F(UpdateFolderTest, FilesThatCannotBeUsedGiveWayToTheShippedOnesAndTheGameReachesHome) {
    const std::string table(ConfigHelper::kTablePath);
    const std::string config(Framework::GameConst::UIConfig);
    struct Case {
        const char* what;
        std::string assetPath;
        /// Puts the bad file in place.
        std::function<void(const fs::path&)> place;
        /// A part of the log line that says what was wrong.
        const char* logged;
        /// Whether that line names the updated file (a font path naming a folder names the folder).
        bool namesUpdatedFile = true;
    };
    const std::vector<Case> cases = {
        {"a layout whose font names a folder", kHomeLayout,
         [](const fs::path& file) {
             WriteFile(file, ReplaceFirst(Shipped(kHomeLayout), "\"fontStyle\"", "\"font\": \"\", \"fontStyle\""));
         },
         "is a folder", false},
        {"a screen configuration naming a folder", config,
         [&](const fs::path& file) {
             WriteFile(file, ReplaceFirst(Shipped(config), "Prefabs/Screens/UISettingView.prefab", "Prefabs"));
         },
         "UISettingView names no layout file"},
        {"a layout cut short", kHomeLayout,
         [](const fs::path& file) {
             const std::string layout = Shipped(kHomeLayout);
             WriteFile(file, layout.substr(0, layout.size() / 2));
         },
         "no JSON object"},
        {"a layout that is a folder", kHomeLayout, [](const fs::path& file) { fs::create_directories(file); },
         nullptr},
        {"a table with one byte changed", table,
         [&](const fs::path& file) {
             std::string bytes = Shipped(table);
             bytes[bytes.size() - 3] ^= 0x20;
             WriteFile(file, bytes);
         },
         "header check"},
        {"a table of 6 GiB", table,
         [](const fs::path& file) {
             WriteFile(file, "");
             fs::resize_file(file, uintmax_t{6} << 30);  // sparse: takes no room on the disk
         },
         "is too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Options().dataDir);
        c.place(Updated(c.assetPath));
        lines.clear();
        LaunchToHome();
        EXPECT_TRUE(Shown("UIHomeView"));
        // The shipped tables and screens are the ones in use.
        EXPECT_FALSE(ConfigHelper::tableConfig().Item.empty());
        const auto& screens = Framework::UIManager::Instance().UIPathDic;
        const auto settings = screens.find("UISettingView");
        EXPECT_TRUE(settings != screens.end() &&
                    settings->second == "Assets/AssetBundle/Prefabs/Screens/UISettingView.prefab");
        if (c.logged) {
            EXPECT_GE(CountLines(c.logged), 1) << "a line saying what is wrong";
        }
        if (c.logged && c.namesUpdatedFile) {
            EXPECT_GE(CountLines(Updated(c.assetPath).string()), 1) << "the refused file named";
        }
        driver.Shutdown();
    }
}
