#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/Debug.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/OggInfo.h"
#include "engine/audio/WavInfo.h"
#include "engine/backend/SdlAudioDevice.h"
#include "engine/render/Font.h"

using namespace engine;

namespace {

/// The synthesiser's WAV file of a sound: kept in the build folder when the shipped sound is its Ogg
/// form, else the shipped file itself.
std::filesystem::path SynthesisedSound(const std::string& name) {
    const std::filesystem::path kept = std::filesystem::path(QUADRACE_DATA_DIR).parent_path() / "sounds" / (name + ".wav");
    if (std::filesystem::exists(kept)) return kept;
    return std::filesystem::path(QUADRACE_DATA_DIR) / "Assets/AssetBundle/Audio" / (name + ".wav");
}

std::vector<uint8_t> ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class AssetTree : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        AssetSystem::Get().Reset();
        AssetSystem::Get().SetRoot(QUADRACE_DATA_DIR);
        auto request = AssetSystem::Get().Initialize();
        // The request is completed by the time one update has run, and the checks below rely on
        // that. Without a loaded index the lookups in the tests would have nothing to search.
        AssetSystem::Get().Update();
        ASSERT_TRUE(request->IsDone());
        ASSERT_EQ(request->Error(), "");
    }
    void TearDown() override {
        AssetSystem::Get().Reset();
        // The asset system outlives the test, so the device that a test installed is taken out
        // again.
        AssetSystem::Get().SetAudioDevice(nullptr);
        Debug::SetEcho(true);
    }
};

}  // namespace

TEST_F(AssetTree, IndexListsThePacksOfTheBuiltTree) {
    AssetSystem& assets = AssetSystem::Get();
    for (const char* pack : {"atlas", "audio", "fonts"}) EXPECT_NE(assets.LoadPack(pack), nullptr) << pack;
    EXPECT_EQ(assets.FindPackFor("Assets/AssetBundle/Atlas/Common.png"), "atlas");
    EXPECT_EQ(assets.FindPackFor("Assets/AssetBundle/Audio/bgm.ogg"), "audio");
    EXPECT_EQ(assets.FindPackFor("Assets/AssetBundle/Fonts/DejaVuSans.ttf"), "fonts");
    EXPECT_TRUE(assets.Exists("Assets/AssetBundle/Fonts/LICENSE"));
    auto font = assets.LoadFont("Assets/AssetBundle/Fonts/DejaVuSans.ttf");
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->bold);
}

TEST_F(AssetTree, CommonSheetHoldsTheSharedSprites) {
    auto atlas = AssetSystem::Get().LoadAtlas("Assets/AssetBundle/Atlas/Common.png");
    ASSERT_TRUE(atlas);
    for (const char* name :
         {"panel", "btn_green", "btn_blue", "btn_orange", "btn_round", "btn_close", "icon_coin", "icon_cash",
          "icon_cup", "bar_track", "bar_fill", "white_square", "white_circle", "logo", "loading_bg",
          "icon_tick", "icon_cross", "icon_arrow", "icon_star"}) {
        EXPECT_TRUE(atlas->Find(name)) << name;
    }
    EXPECT_EQ(atlas->Find("no_such_sprite"), nullptr);
    // These sprites are stretched to different sizes, and a non-zero border keeps their edges and
    // corners from being distorted.
    for (const char* sliced : {"panel", "btn_green", "bar_track", "bar_fill"}) {
        EXPECT_FALSE(atlas->Find(sliced)->border.IsZero()) << sliced;
    }
    // The solid white sprite must be exactly white, or tinted rectangles would be off-colour.
    auto pixels = atlas->Page()->ReadPixels();
    ASSERT_TRUE(pixels);
    // The rectangle is in pixels of the whole sheet, so the loops start at its own corner and stop
    // before x + width and y + height, where other sprites may begin.
    const PixelRect r = atlas->Find("white_square")->textureRect;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) ASSERT_EQ(pixels->At(x, y), (Color32{255, 255, 255, 255}));
}

TEST_F(AssetTree, EverySoundNamePlaysAShortClipOrALongLoop) {
    struct Sound {
        const char* name;
        float minSeconds;
        float maxSeconds;
    };
    // Music loops for a while; the search sound outlasts any search; effects stay short.
    const std::vector<Sound> sounds = {
        {"bgm", 16, 30},       {"match", 6, 12},      {"btn_click", 0.03f, 0.3f}, {"roll", 0.2f, 1.2f},
        {"walk", 0.05f, 0.4f}, {"dingdong", 0.3f, 2}, {"start", 0.3f, 2.5f},      {"time", 0.05f, 0.6f},
        {"spin", 0.02f, 0.3f}, {"wheelwin", 0.8f, 3}, {"openBox", 0.5f, 2},
    };
    auto device = NullAudioDevice::Create();
    AssetSystem::Get().SetAudioDevice(device);
    for (const Sound& s : sounds) {
        // The synthesiser's own output, before the long ones were encoded.
        const auto synthesised = ReadWhole(SynthesisedSound(s.name));
        ASSERT_FALSE(synthesised.empty()) << s.name;
        auto info = WavInfo::Parse(synthesised);
        ASSERT_TRUE(info) << s.name;
        EXPECT_EQ(info->channels, 1) << s.name;
        EXPECT_EQ(info->sampleRate, 22050) << s.name;
        EXPECT_EQ(info->bitsPerSample, 16) << s.name;
        EXPECT_GE(info->Length(), s.minSeconds) << s.name;
        EXPECT_LE(info->Length(), s.maxSeconds) << s.name;

        // Music and the sounds of a second or more ship as Ogg Vorbis that keeps every sample.
        const bool ogg = info->Length() >= 1.0f;
        const std::string path = std::string("Assets/AssetBundle/Audio/") + s.name + (ogg ? ".ogg" : ".wav");
        auto bytes = AssetSystem::Get().LoadBytes(path);
        ASSERT_TRUE(bytes) << path;
        if (ogg) {
            auto shipped = OggInfo::Parse(*bytes);
            ASSERT_TRUE(shipped) << path;
            EXPECT_EQ(shipped->channels, 1) << s.name;
            EXPECT_EQ(shipped->sampleRate, 22050) << s.name;
            EXPECT_EQ(shipped->frames, info->dataBytes / 2) << s.name;
            EXPECT_LT(bytes->size(), synthesised.size() / 3) << s.name;
        }
        auto clip = AssetSystem::Get().LoadAudioClip(path);
        ASSERT_TRUE(clip) << s.name;
        EXPECT_FLOAT_EQ(clip->Length(), info->Length()) << s.name;
    }
}

// The desktop's mixer plays the shipped Ogg files: each decodes to the whole synthesised sound.
TEST_F(AssetTree, TheMixerDecodesEveryOggSoundWhole) {
    auto device = SdlAudioDevice::Open("dummy");
    ASSERT_TRUE(device);
    AssetSystem::Get().SetAudioDevice(device);
    for (const char* name : {"bgm", "match", "dingdong", "start", "wheelwin", "openBox"}) {
        auto synthesised = WavInfo::Parse(ReadWhole(SynthesisedSound(name)));
        ASSERT_TRUE(synthesised) << name;
        auto clip = AssetSystem::Get().LoadAudioClip(std::string("Assets/AssetBundle/Audio/") + name + ".ogg");
        ASSERT_TRUE(clip) << name;
        EXPECT_NEAR(clip->Length(), synthesised->Length(), 0.001f) << name;
    }
    AssetSystem::Get().SetAudioDevice(nullptr);
}

TEST_F(AssetTree, LoopingSoundsJoinWithoutAClick) {
    for (const char* name : {"bgm", "match"}) {
        const auto bytes = std::optional(ReadWhole(SynthesisedSound(name)));
        ASSERT_TRUE(bytes && bytes->size() > 1000) << name;
        std::vector<int> samples;
        for (size_t i = 44; i + 1 < bytes->size(); i += 2) {
            samples.push_back(static_cast<int16_t>((*bytes)[i] | ((*bytes)[i + 1] << 8)));
        }
        // Wrapping from the end to the start is no steeper than the sound is on either side of the join.
        const size_t n = samples.size(), near = 200;
        int steepest = 1;
        for (size_t i = 1; i < near; ++i) {
            steepest = std::max({steepest, std::abs(samples[i] - samples[i - 1]),
                                 std::abs(samples[n - i] - samples[n - i - 1])});
        }
        EXPECT_LE(std::abs(samples.front() - samples.back()), 2 * steepest) << name;
    }
}
