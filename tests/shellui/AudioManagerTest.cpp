#include <gtest/gtest.h>

#include "config/ConfigHelper.h"
#include "engine/Preferences.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "shell/AudioManager.h"
#include "tests/shellui/ShellUiTestSupport.h"

using engine::LogSeverity;
using Framework::AudioManager;

namespace {

class AudioManagerTest : public shelluitest::ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        // The configuration outlives a single test, so it is reset both before and after.
        ConfigHelper::Reset();
    }
    void TearDown() override {
        ConfigHelper::Reset();
        ShellUiTest::TearDown();
    }

    /// The volume each recorded playing of `clip` started with, in order.
    std::vector<float> VolumesOf(const std::string& clip) const {
        // Compared as a whole list, the result proves the number of playings as well as their
        // volume.
        std::vector<float> out;
        for (const auto& r : audio->Played()) {
            if (r.clip == clip) out.push_back(r.volume);
        }
        return out;
    }
};

TEST_F(AudioManagerTest, InitStartsLoopingMusicFromTheConfiguredTable) {
    AudioManager* manager = AudioManager::Instance();
    manager->Init(ConfigHelper::tableConfig().AudioConfig);
    ASSERT_EQ(audio->Played().size(), 1u);
    EXPECT_EQ(audio->Played()[0].clip, "bgm");
    EXPECT_TRUE(audio->Played()[0].loop);
    EXPECT_EQ(log.Count("初始化AudioManager", LogSeverity::Info), 1);

    // Every sound the game plays has its row and its clip.
    for (const char* name :
         {"btn_click", "roll", "walk", "dingdong", "start", "time", "spin", "wheelwin", "openBox"}) {
        manager->PlayShortSound(name);
        EXPECT_EQ(VolumesOf(name), std::vector<float>{1.0f}) << name;
    }
    manager->PlaySpecialSound("match");
    EXPECT_EQ(VolumesOf("match"), std::vector<float>{1.0f});
    EXPECT_EQ(log.Count("没有找到", LogSeverity::Error), 0);
}

TEST_F(AudioManagerTest, StoredSwitchesApplyAtInitAndMutingStoresThem) {
    struct Case {
        int clipVolume, musicVolume;
        float effects, music;
    };
    for (const Case& c : {Case{0, 1, 0.0f, 1.0f}, Case{1, 0, 1.0f, 0.0f}, Case{7, 1, 0.0f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << "clipVolume " << c.clipVolume << " musicVolume " << c.musicVolume);
        audio->ClearPlayed();
        engine::Preferences::Instance().SetInt("clipVolume", c.clipVolume);
        engine::Preferences::Instance().SetInt("musicVolume", c.musicVolume);
        AudioManager* manager = AudioManager::Instance();
        manager->Init(ConfigHelper::tableConfig().AudioConfig);
        manager->PlayShortSound("btn_click");
        manager->PlaySpecialSound("match");
        EXPECT_EQ(VolumesOf("bgm"), std::vector<float>{c.music});
        EXPECT_EQ(VolumesOf("btn_click"), std::vector<float>{c.effects});
        EXPECT_EQ(VolumesOf("match"), std::vector<float>{c.effects});
    }

    AudioManager* manager = AudioManager::Instance();
    manager->MuteClipMusic(false);
    manager->MuteMainMusic(true);
    EXPECT_EQ(engine::Preferences::Instance().GetInt("clipVolume"), 1);
    EXPECT_EQ(engine::Preferences::Instance().GetInt("musicVolume"), 0);
    const auto bgmVoice = audio->Played().front().voice;
    EXPECT_EQ(audio->VolumeOf(bgmVoice), 0.0f) << "muting silences the music that plays";
    manager->MuteMainMusic(false);
    EXPECT_EQ(audio->VolumeOf(bgmVoice), 1.0f);
    manager->MuteClipMusic(true);
    EXPECT_EQ(engine::Preferences::Instance().GetInt("clipVolume"), 0);
    EXPECT_EQ(engine::Preferences::Instance().GetInt("musicVolume"), 1);
}

TEST_F(AudioManagerTest, UnknownNamesAndMissingClipsAreLoggedOnEveryAttempt) {
    AudioManager* manager = AudioManager::Instance();
    manager->Init(
        {{"bgm", "Assets/AssetBundle/Audio/bgm.ogg"}, {"gone", "Assets/AssetBundle/Audio/gone.wav"}});
    audio->ClearPlayed();
    manager->PlayShortSound("nope");
    manager->PlaySpecialSound("nope");
    manager->PlayLongSound("nope");
    EXPECT_EQ(log.Count("没有找到该配置nope", LogSeverity::Error), 3);
    manager->PlayShortSound("gone");
    manager->PlayShortSound("gone");
    EXPECT_EQ(log.Count("没有找到该路径gone", LogSeverity::Error), 2);
    EXPECT_TRUE(audio->Played().empty());
    EXPECT_TRUE(manager->Short_ClipDic.empty());
    EXPECT_EQ(audio->PlayingClips(), std::vector<std::string>{"bgm"})
        << "a failed request leaves the music alone";
}

TEST_F(AudioManagerTest, ShortAndSpecialSoundsShareTheirClipAndOnlySpecialStops) {
    AudioManager* manager = AudioManager::Instance();
    manager->Init(ConfigHelper::tableConfig().AudioConfig);
    manager->PlayShortSound("match");
    manager->PlaySpecialSound("match");
    ASSERT_EQ(manager->Short_ClipDic.size(), 1u);
    EXPECT_TRUE(manager->Long_ClipDic.count("bgm"));
    EXPECT_EQ(manager->Short_ClipDic.at("match")->Name(), "match");

    manager->PlaySpecialSound("match");
    manager->StopSpecialSound();
    EXPECT_EQ(audio->PlayingClips(), (std::vector<std::string>{"bgm", "match"}))
        << "the short player's one-shot plays on";

    manager->PlayLongSound("bgm");
    EXPECT_EQ(VolumesOf("bgm").size(), 2u);
    EXPECT_EQ(audio->PlayingClips(), (std::vector<std::string>{"match", "bgm"}))
        << "new music replaces the old";
}

}  // namespace
