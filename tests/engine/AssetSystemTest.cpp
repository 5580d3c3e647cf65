#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Scheduler.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/backend/ImageCodec.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/support/LogCapture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Parent folders are made first because a file stream does not create them. The temporary stream
// closes at the end of its statement, so the text is on disk when Write returns, and an existing
// file is replaced.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A small asset tree: an "Atlas" pack with one sheet, an "Audio" pack with one sound.
class AssetSystemTest : public ::testing::Test {
protected:
    // Builds the tree before the asset system is pointed at it. A failed assertion here skips the
    // test body, but TearDown still runs.
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder; the
        // removal below clears what an earlier process with the same id left.
        root = fs::temp_directory_path() / ("quadrace_assets_" + std::to_string(::getpid()));
        fs::remove_all(root);
        const fs::path bundle = root / "Assets/AssetBundle";
        Image page(32, 16, {255, 255, 255, 255});
        ASSERT_TRUE(ImageCodec::SavePNG(page, bundle / "Atlas/Sheet.png"));
        // Two of the four entries are usable. "outside" ends at 20 + 16 = 36 on a page 32 wide,
        // "nameless" has no size, and "gem" ends exactly at 16 + 16 = 32, which is still inside.
        Write(bundle / "Atlas/Sheet.json", R"({"texture": "Sheet.png", "width": 32, "height": 16, "sprites": [
            {"name": "coin", "x": 0, "y": 0, "w": 16, "h": 16, "pivot": [0.5, 0], "border": [2, 3, 4, 5]},
            {"name": "outside", "x": 20, "y": 0, "w": 16, "h": 16},
            {"name": "nameless", "x": 0, "y": 0},
            {"name": "gem", "x": 16, "y": 0, "w": 16, "h": 8}]})");
        // The length of 44 is given because the literal holds zero bytes; without it the string
        // would end at the first of them.
        Write(bundle / "Audio/ding.wav",
              std::string("RIFF\x24\0\0\0WAVEfmt "
                          "\x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0data\0\0\0\0",
                          44));
        Write(bundle / "index.json", R"({"packs": {
            "atlas": ["Assets/AssetBundle/Atlas/Sheet.json", "Assets/AssetBundle/Atlas/Sheet.png"],
            "audio": ["Assets/AssetBundle/Audio/ding.wav"]}})");
        AssetSystem::Get().Reset();
        AssetSystem::Get().SetRoot(root);
        Scheduler::Instance().Reset();
        Application::Instance().Reset();
    }
    // The audio device and the prefab loader must go too: a loader set by a test may refer to that
    // test's local variables, which are gone by now.
    void TearDown() override {
        AssetSystem::Get().Reset();
        AssetSystem::Get().SetRoot(QUADRACE_DATA_DIR);
        AssetSystem::Get().SetAudioDevice(nullptr);
        AssetSystem::Get().SetPrefabLoader(nullptr);
        Scheduler::Instance().Reset();
        Application::Instance().Reset();
        fs::remove_all(root);
    }

    // Runs frames until the request completes (at most a few).
    int FramesUntilDone(const AssetInitRequest& request) {
        // Returns the number of the frame that finished the request, counted from 1, or -1 after
        // five frames without an end. Callers therefore test for at least 1.
        for (int frame = 1; frame <= 5; ++frame) {
            Application::Instance().Frame();
            if (request.IsDone()) return frame;
        }
        return -1;
    }

    fs::path root;
    // As a member it exists before SetUp and until after TearDown, so messages from both are
    // captured as well.
    testsupport::LogCapture log{testsupport::LogCapture::Quiet::Yes};
};

}  // namespace

TEST_F(AssetSystemTest, InitialisationCompletesOnALaterFrame) {
    auto request = AssetSystem::Get().Initialize();
    // The starting text tells a callback that ran with an empty error from one that never ran.
    std::string seen = "not called";
    request->OnCompleted([&](const AssetInitRequest& r) { seen = r.Error(); });
    // Initialize only starts the work: nothing is done and no packs are in use until a frame has
    // run, which leaves the caller time to register its callback.
    EXPECT_FALSE(request->IsDone());
    EXPECT_FALSE(AssetSystem::Get().UsesPacks());
    EXPECT_GE(FramesUntilDone(*request), 1);
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(seen, "");
    EXPECT_TRUE(AssetSystem::Get().UsesPacks());
    EXPECT_EQ(AssetSystem::Get().PackNames(), (std::vector<std::string>{"atlas", "audio"}));
}

TEST_F(AssetSystemTest, InitialisationReportsAnUnusableTree) {
    struct Case {
        const char* name;
        std::function<void()> damage;
        std::string error;
    };
    // The cases share one tree and run in order, each undoing or replacing the damage before it:
    // the index is deleted, written again cut short, then written as valid JSON with a bad path.
    // The missing root comes last, because later changes below the old root would no longer be
    // read.
    const std::vector<Case> cases = {
        {"missing index", [&] { fs::remove(root / AssetSystem::kIndexPath); }, "Asset index not found"},
        {"damaged index", [&] { Write(root / AssetSystem::kIndexPath, "{\"packs\": [1, 2"); },
         "Asset index is damaged: " + (root / AssetSystem::kIndexPath).string()},
        {"index leaving the tree",
         [&] { Write(root / AssetSystem::kIndexPath, R"({"packs": {"x": ["../../etc/passwd"]}})"); },
         "unusable path"},
        {"missing root", [&] { AssetSystem::Get().SetRoot(root / "nowhere"); }, "Asset root not found"},
    };
    for (const Case& c : cases) {
        c.damage();
        auto request = AssetSystem::Get().Initialize();
        ASSERT_GE(FramesUntilDone(*request), 1) << c.name;
        EXPECT_NE(request->Error().find(c.error), std::string::npos) << c.name << ": " << request->Error();
        EXPECT_FALSE(AssetSystem::Get().UsesPacks()) << c.name;
        // The log is not cleared between cases, so each case needs an error text of its own for
        // this check to mean anything.
        EXPECT_TRUE(log.Warned(c.error)) << c.name;
    }
}

TEST_F(AssetSystemTest, FindsPacksAndTheirSubAssets) {
    auto request = AssetSystem::Get().Initialize();
    // A direct Update finishes the initialisation here without running an application frame.
    AssetSystem::Get().Update();
    ASSERT_TRUE(request->IsDone());
    AssetSystem& assets = AssetSystem::Get();
    EXPECT_EQ(assets.FindPackFor("Assets/AssetBundle/Atlas/Sheet.png"), "atlas");
    // This name is neither in the index nor on disk, yet it belongs to the pack that lists
    // Sheet.json and Sheet.png. Sharing the folder is not enough, as Other.png below shows.
    EXPECT_EQ(assets.FindPackFor("Assets/AssetBundle/Atlas/Sheet.spriteatlas"), "atlas");
    EXPECT_EQ(assets.FindPackFor("Assets/AssetBundle/Audio/ding.wav"), "audio");
    EXPECT_FALSE(assets.FindPackFor("Assets/AssetBundle/Atlas/Other.png"));
    EXPECT_EQ(assets.LoadPack("nothing"), nullptr);

    const AssetPack* pack = assets.LoadPack("atlas");
    ASSERT_NE(pack, nullptr);
    const auto parts = pack->LoadAllSubAssets("Sheet");
    // The first part carries no sprite; the two usable sprites follow in the order of the sheet.
    // The entries that do not fit the page are missing here as well.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].sprite, nullptr);
    EXPECT_EQ(parts[1].name, "coin");
    EXPECT_EQ(parts[2].name, "gem");
    EXPECT_TRUE(pack->LoadAllSubAssets("Missing").empty());
    EXPECT_EQ(assets.LoadPack("audio")->LoadAllSubAssets("ding").size(), 1u);
}

TEST_F(AssetSystemTest, LooksSpritesUpInASheet) {
    auto atlas = AssetSystem::Get().LoadAtlas("Assets/AssetBundle/Atlas/Sheet.png");
    ASSERT_TRUE(atlas);
    // The picture's path and the path without an extension lead to the same atlas object, not to
    // two equal copies.
    EXPECT_EQ(atlas, AssetSystem::Get().LoadAtlas("Assets/AssetBundle/Atlas/Sheet"));
    auto coin = atlas->Find("coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->textureRect, (PixelRect{0, 0, 16, 16}));
    EXPECT_EQ(coin->pivot, (Vector2{0.5f, 0}));
    EXPECT_EQ(coin->border, (SpriteBorder{2, 3, 4, 5}));
    EXPECT_EQ(coin->texture, atlas->Page());
    EXPECT_EQ(atlas->Find("missing"), nullptr);
    // Entries outside the page or without a size are skipped, and said so.
    EXPECT_EQ(atlas->Find("outside"), nullptr);
    // Four entries were written and two are kept, so a bad entry costs only itself and not the
    // whole sheet.
    EXPECT_EQ(atlas->Sprites().size(), 2u);
    EXPECT_TRUE(log.Warned("outside its page"));
    EXPECT_TRUE(log.Warned("incomplete"));

    // From here on the whole sheet is refused and the result is null: no such sheet, a page path
    // climbing out of the sheet's folder, text that is not JSON, and a page file that is not a
    // picture.
    EXPECT_EQ(AssetSystem::Get().LoadAtlas("Assets/AssetBundle/Atlas/Missing.png"), nullptr);
    Write(root / "Assets/AssetBundle/Atlas/Evil.json", R"({"texture": "../../secret.png", "sprites": []})");
    EXPECT_EQ(AssetSystem::Get().LoadAtlas("Assets/AssetBundle/Atlas/Evil.json"), nullptr);
    Write(root / "Assets/AssetBundle/Atlas/Broken.json", "not json");
    EXPECT_EQ(AssetSystem::Get().LoadAtlas("Assets/AssetBundle/Atlas/Broken.json"), nullptr);
    Write(root / "Assets/AssetBundle/Atlas/BadPage.json", R"({"texture": "BadPage.png", "sprites": []})");
    Write(root / "Assets/AssetBundle/Atlas/BadPage.png", "PNG? no");
    EXPECT_EQ(AssetSystem::Get().LoadAtlas("Assets/AssetBundle/Atlas/BadPage.json"), nullptr);
    EXPECT_TRUE(log.Warned("BadPage"));
}

// Numbers that a float or an int cannot hold, or whose sum wraps around, must not slip past the
// page's bounds (the renderer would copy from far outside the picture).
TEST(SpriteAtlasParse, RefusesRectanglesBeyondThePage) {
    // This test does not use the fixture, so it needs its own log capture. It parses from memory
    // and touches no files.
    testsupport::LogCapture log{testsupport::LogCapture::Quiet::Yes};
    auto page = Texture::FromImage("page", Image(32, 16));
    // In the first entry x + w is 2147483008 + 1000 = 2147484008, above the largest 32-bit int of
    // 2147483647; wrapped to a negative number it would pass a plain comparison with the page
    // width. Others miss by little: 30 + 4 = 34 on a width of 32, and a height of 17 on 16.
    const std::vector<std::string> outside = {
        R"("x": 2147483008, "y": 0, "w": 1000, "h": 8)",
        R"("x": 0, "y": 2147483600, "w": 8, "h": 100)",
        R"("x": 1e10, "y": 0, "w": 8, "h": 8)",
        R"("x": 0, "y": 0, "w": 1e10, "h": 8)",
        R"("x": -1, "y": 0, "w": 8, "h": 8)",
        R"("x": 0, "y": 0, "w": -8, "h": 8)",
        R"("x": 0, "y": 0, "w": 0, "h": 8)",
        R"("x": 30, "y": 0, "w": 4, "h": 8)",
        R"("x": 0, "y": 0, "w": 8, "h": 17)",
        R"("x": 1e300, "y": 0, "w": 8, "h": 8)",
        R"("x": -1e300, "y": 0, "w": 8, "h": 8)",
    };
    // The good sprite ends at 24 + 8 = 32 and 8 + 8 = 16, exactly the page's corner, so a check
    // that is too strict fails as well.
    std::string json =
        R"({"texture": "page.png", "sprites": [{"name": "good", "x": 24, "y": 8, "w": 8, "h": 8,
        "pivot": [1e300, 0.5], "border": [1e300, 0, 0, 0]})";
    for (size_t i = 0; i < outside.size(); ++i) {
        // The leading comma is right for each entry because the good one already stands first in
        // the list.
        json += R"(, {"name": "bad)" + std::to_string(i) + "\", " + outside[i] + "}";
    }
    json += "]}";
    std::string error;
    std::vector<std::string> warnings;
    auto atlas = SpriteAtlas::Parse("sheet", json, page, error, &warnings);
    ASSERT_TRUE(atlas) << error;
    ASSERT_EQ(atlas->Sprites().size(), 1u);
    const auto& good = atlas->Sprites()[0];
    EXPECT_EQ(good->textureRect, (PixelRect{24, 8, 8, 8}));
    EXPECT_EQ(good->pivot, (Vector2{0.5f, 0.5f}));  // the unusable pivot is ignored
    EXPECT_TRUE(good->border.IsZero());
    // The page keeps a region for the accepted sprite alone; a refused rectangle must not leave
    // one behind.
    EXPECT_EQ(page->Regions(), (std::vector<PixelRect>{{24, 8, 8, 8}}));
    // Eleven refused entries and one unusable border make 12. The ignored pivot adds no warning to
    // that count.
    EXPECT_EQ(warnings.size(), outside.size() + 1) << "each bad entry, and the unusable borders";
}

TEST_F(AssetSystemTest, PathsStayInsideTheTreeAndUpdatesComeFirst) {
    AssetSystem& assets = AssetSystem::Get();
    // An empty path is how Resolve refuses. The third path goes down one folder and up two, so it
    // ends above the root although it starts inside.
    EXPECT_TRUE(assets.Resolve("../outside.txt").empty());
    EXPECT_TRUE(assets.Resolve("/etc/passwd").empty());
    EXPECT_FALSE(assets.LoadText("Assets/../../outside.txt"));
    EXPECT_TRUE(assets.Exists("Assets/AssetBundle/index.json"));

    Write(root / "Assets/AssetBundle/Text/note.txt", "shipped");
    Write(root / "updates/Assets/AssetBundle/Text/note.txt", "updated");
    EXPECT_EQ(assets.LoadText("Assets/AssetBundle/Text/note.txt"), "shipped");
    // The update folder repeats the full relative path of the asset. The same file was read just
    // before, so the earlier text must not be served again.
    assets.SetUpdatePath(root / "updates");
    EXPECT_EQ(assets.LoadText("Assets/AssetBundle/Text/note.txt"), "updated");
    // The update folder has no index.json, so the shipped one is read: the choice is made for each
    // file, not for the whole folder.
    EXPECT_EQ(assets.LoadText("Assets/AssetBundle/index.json")->substr(0, 1), "{");
}

TEST_F(AssetSystemTest, LoadsFontsSoundsAndPrefabsThroughTheirProviders) {
    AssetSystem& assets = AssetSystem::Get();
    Write(root / "Assets/AssetBundle/Fonts/Face.ttf", "regular");
    // The bold face is found by its name next to the regular one, and nobody asks for it by path.
    Write(root / "Assets/AssetBundle/Fonts/Face-Bold.ttf", "bold");
    auto font = assets.LoadFont("Assets/AssetBundle/Fonts/Face.ttf");
    ASSERT_TRUE(font);
    ASSERT_TRUE(font->bold);
    EXPECT_EQ(font->bold->Name(), "Face-Bold");
    EXPECT_EQ(font, assets.LoadFont("Assets/AssetBundle/Fonts/Face.ttf"));

    // Without a device the load gives null and a warning. The same path succeeds once a device is
    // set, so the failure must not be remembered.
    EXPECT_EQ(assets.LoadAudioClip("Assets/AssetBundle/Audio/ding.wav"), nullptr);
    EXPECT_TRUE(log.Warned("No audio device"));
    auto device = NullAudioDevice::Create();
    assets.SetAudioDevice(device);
    auto clip = assets.LoadAudioClip("Assets/AssetBundle/Audio/ding.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "ding");
    EXPECT_EQ(assets.LoadAudioClip("Assets/AssetBundle/Audio/none.wav"), nullptr);

    EXPECT_EQ(assets.InstantiatePrefab("Assets/AssetBundle/Prefabs/X.prefab"), nullptr);
    EXPECT_TRUE(log.Warned("No prefab loader"));
    std::string asked;
    // The loader writes to a local variable by reference, so it must not be called after this
    // test's body has ended. Copying the view into a string keeps the path beyond the call.
    assets.SetPrefabLoader([&](std::string_view path) -> GameObject* {
        asked = path;
        return nullptr;
    });
    assets.InstantiatePrefab("Assets/AssetBundle/Prefabs/X.prefab");
    EXPECT_EQ(asked, "Assets/AssetBundle/Prefabs/X.prefab");
}

// A download cut short or garbled in the update folder: the shipped asset is read instead, and the
// log names the updated file that was refused.
TEST_F(AssetSystemTest, DamagedUpdatedFilesGiveWayToTheBuiltInOnes) {
    AssetSystem& assets = AssetSystem::Get();
    assets.SetAudioDevice(NullAudioDevice::Create());
    const fs::path updates = root / "updates";
    assets.SetUpdatePath(updates);
    std::string png;
    {
        // Takes the bytes of a real 8 by 8 picture. It differs in width from the shipped page of
        // 32, so the width tells which file was read.
        const fs::path other = root / "other.png";
        ASSERT_TRUE(ImageCodec::SavePNG(Image(8, 8, {255, 0, 0, 255}), other));
        std::ifstream in(other, std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Each case puts one damaged file in the update folder, and loadsBuiltIn tells whether the
    // shipped content came back.
    struct Case {
        const char* what;
        std::string assetPath;
        std::string damaged;
        std::function<bool()> loadsBuiltIn;
    };
    const std::vector<Case> cases = {
        {"index cut short", std::string(AssetSystem::kIndexPath), R"({"packs": {"atlas": ["Assets/Asse)",
         [&] {
             auto request = assets.Initialize();
             return FramesUntilDone(*request) >= 1 && request->Error().empty() &&
                    assets.PackNames() == std::vector<std::string>{"atlas", "audio"};
         }},
        {"picture with its header only", "Assets/AssetBundle/Atlas/Sheet.png", png.substr(0, 60),
         [&] {
             auto texture = assets.LoadTexture("Assets/AssetBundle/Atlas/Sheet.png");
             // A PNG's signature and header chunk take 33 bytes, so 60 bytes still give a size but
             // not the whole picture. Reading the pixels makes sure that the texture is usable and
             // not just measured.
             return texture && texture->Width() == 32 && texture->ReadPixels().has_value();
         }},
        {"picture cut short", "Assets/AssetBundle/Atlas/Sheet.png", png.substr(0, 20),
         [&] { return assets.LoadTexture("Assets/AssetBundle/Atlas/Sheet.png") != nullptr; }},
        {"sheet index", "Assets/AssetBundle/Atlas/Sheet.json", "{\"texture\": \"Sheet.png\", \"spr",
         [&] {
             auto atlas = assets.LoadAtlas("Assets/AssetBundle/Atlas/Sheet.json");
             return atlas && atlas->Find("coin");
         }},
        {"sheet index naming a missing page", "Assets/AssetBundle/Atlas/Sheet.json",
         R"({"texture": "Gone.png", "sprites": []})",
         [&] {
             auto atlas = assets.LoadAtlas("Assets/AssetBundle/Atlas/Sheet.json");
             // This damaged sheet is valid JSON but lists no sprites, so finding "coin" proves
             // that the shipped sheet was used along with its page.
             return atlas && atlas->Find("coin");
         }},
        {"sound", "Assets/AssetBundle/Audio/ding.wav", "RIFF\x24\0\0\0WAVEjunk",
         [&] { return assets.LoadAudioClip("Assets/AssetBundle/Audio/ding.wav") != nullptr; }},
        {"font", "Assets/AssetBundle/Fonts/Face.ttf", "",
         [&] { return assets.LoadFont("Assets/AssetBundle/Fonts/Face.ttf") != nullptr; }},
    };
    // SetUp writes no font, so the shipped one that the last case falls back to is made here.
    Write(root / "Assets/AssetBundle/Fonts/Face.ttf", "regular");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the Reset an asset loaded by an earlier case could answer for this one. The
        // update path is set again after it, and the folder is emptied so that one damaged file is
        // present at a time.
        assets.Reset();
        assets.SetUpdatePath(updates);
        fs::remove_all(updates);
        const fs::path updated = updates / c.assetPath;
        Write(updated, c.damaged);
        // Several cases expect the same words in the log, so old warnings must not count for the
        // next case.
        log.Clear();
        EXPECT_TRUE(c.loadsBuiltIn());
        EXPECT_TRUE(log.Warned(updated.string()));
        EXPECT_TRUE(log.Warned("built-in"));
    }
    // A good update still comes first.
    assets.Reset();
    assets.SetUpdatePath(updates);
    Write(updates / "Assets/AssetBundle/Atlas/Sheet.png", png);
    auto texture = assets.LoadTexture("Assets/AssetBundle/Atlas/Sheet.png");
    ASSERT_TRUE(texture);
    // 8 is the width of the updated picture; the shipped one would give 32.
    EXPECT_EQ(texture->Width(), 8);
}

// Only regular files are read, each up to the size its kind allows: a folder (whose "size" is its
// end offset) or an oversized file is refused with a line naming it, and nothing is allocated for it.
TEST_F(AssetSystemTest, ReadsOnlyRegularFilesUpToTheSizeOfTheirKind) {
    AssetSystem& assets = AssetSystem::Get();
    assets.SetAudioDevice(NullAudioDevice::Create());
    const fs::path bundle = root / "Assets/AssetBundle";
    for (const char* folder : {"Text/folder.json", "Atlas/Folder.png", "Audio/folder.wav", "Fonts/Folder.ttf"})
        fs::create_directories(bundle / folder);
    Write(bundle / "Table/Table.bytes", "");
    fs::resize_file(bundle / "Table/Table.bytes", uintmax_t{6} << 30);  // sparse: no room taken on the disk
    const size_t configCap = AssetSystem::MaxBytes(AssetKind::ScreenConfig);
    Write(bundle / "Text/big.json", std::string(configCap + 1, ' '));
    Write(bundle / "Text/full.json", std::string(configCap, ' '));
    fs::create_symlink("/dev/zero", bundle / "Text/device.json");
    ASSERT_TRUE(ImageCodec::SavePNG(Image(4, 4, {1, 2, 3, 255}), bundle / "Atlas/Picture.bmp"));

    struct Case {
        const char* what;
        std::function<bool()> refused;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"text from a folder", [&] { return !assets.LoadText("Assets/AssetBundle/Text/folder.json"); },
         (bundle / "Text/folder.json").string() + " is a folder"},
        {"the empty path, which names the root", [&] { return !assets.LoadFont(""); },
         "Asset file " + (root / "").string() + " is a folder"},
        {"a picture from a folder", [&] { return !assets.LoadTexture("Assets/AssetBundle/Atlas/Folder.png"); },
         " is a folder"},
        {"a sound from a folder", [&] { return !assets.LoadAudioClip("Assets/AssetBundle/Audio/folder.wav"); },
         " is a folder"},
        {"a font from a folder", [&] { return !assets.LoadFont("Assets/AssetBundle/Fonts/Folder.ttf"); },
         " is a folder"},
        {"a device", [&] { return !assets.LoadText("Assets/AssetBundle/Text/device.json"); },
         " is not a regular file"},
        {"a table of 6 GiB",
         [&] { return !assets.LoadBytes("Assets/AssetBundle/Table/Table.bytes", AssetKind::Table); },
         "Table.bytes is too large (6442450944 bytes, at most 16777216)"},
        {"a screen configuration one byte over",
         [&] { return !assets.LoadText("Assets/AssetBundle/Text/big.json", AssetKind::ScreenConfig); },
         "big.json is too large"},
        {"a picture named as another format",
         [&] { return !assets.LoadTexture("Assets/AssetBundle/Atlas/Picture.bmp"); }, "only PNG pictures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        EXPECT_TRUE(c.refused());
        EXPECT_TRUE(log.Warned(c.logged));
    }
    EXPECT_EQ(assets.LoadText("Assets/AssetBundle/Text/full.json", AssetKind::ScreenConfig)->size(), configCap);
}

// An updated text or byte asset that its reader cannot use gives way to the shipped copy; the
// shipped copy is handed over as it is, for its reader to report.
TEST_F(AssetSystemTest, UpdatedContentsThatTheirCheckRefusesGiveWayToTheShippedCopy) {
    AssetSystem& assets = AssetSystem::Get();
    const fs::path updates = root / "updates";
    assets.SetUpdatePath(updates);
    const std::string path = "Assets/AssetBundle/Text/config.json";
    auto object = [](std::string_view text) {
        return text.starts_with("{") ? std::string() : std::string("no JSON object");
    };
    Write(root / path, "shipped, not checked");
    Write(updates / path, "[garbled");
    log.Clear();
    EXPECT_EQ(assets.LoadText(path, AssetKind::ScreenConfig, object), "shipped, not checked");
    EXPECT_TRUE(log.Warned("Updated file " + (updates / path).string() +
                           " is damaged: no JSON object; the built-in copy is read instead"));
    auto bytes = assets.LoadBytes(path, AssetKind::Other, [](std::span<const uint8_t> b) {
        return b.size() > 3 ? std::string() : std::string("too short");
    });
    EXPECT_EQ(bytes, std::vector<uint8_t>({'[', 'g', 'a', 'r', 'b', 'l', 'e', 'd'}));

    Write(updates / path, "{}");
    log.Clear();
    EXPECT_EQ(assets.LoadText(path, AssetKind::ScreenConfig, object), "{}");
    EXPECT_FALSE(log.Warned("damaged"));
}
