/*
 * Checks two animated parts through the prefab loader: the rolling die, which is run frame by
 * frame, and the token's clips, which are only loaded and looked up. Both tests turn each problem
 * the loader reports into a failure.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ui/Animation.h"
#include "tests/art/ArtTestSupport.h"

using engine::GameObject;

class BoardParts : public arttest::ArtTest {};

TEST_F(BoardParts, TheRollingDieShowsOneFrameAtATimeAndAllSixWithinItsHalfSecond) {
    std::vector<engine::prefab::PrefabProblem> problems;
    GameObject* dice = engine::prefab::PrefabLoader::Get().Instantiate(
        arttest::kBoardPrefabs + "DiceAni.prefab", nullptr, &problems);
    for (const auto& p : problems) ADD_FAILURE() << p.ToString();
    ASSERT_TRUE(dice);
    EXPECT_FALSE(dice->ActiveSelf()) << "the rolling die is hidden until a roll";
    // The prefab comes in hidden, so it is shown before the frames run.
    dice->SetActive(true);

    std::set<int> seen;
    // 0.5 s at 60 frames a second.
    for (int frame = 0; frame < 30; ++frame) {
        engine::Application::Instance().Frame();
        int shown = 0;
        for (int i = 0; i < 6; ++i) {
            // ActiveSelf reads the child's own flag. Counting the flags reveals a gap or an
            // overlap in a single frame, and the set collects which of the six came up.
            if (dice->GetTransform()->Find("Frame" + std::to_string(i))->GetGameObject()->ActiveSelf()) {
                ++shown;
                seen.insert(i);
            }
        }
        EXPECT_EQ(shown, 1) << "frame " << frame;
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(BoardParts, TheTokenClipsLoadForTheTokensAnimation) {
    std::vector<engine::prefab::PrefabProblem> problems;
    // The raw string is split to insert the directory. The one file Token.clip has to supply both
    // clips looked up below.
    const std::string layout = R"({"name": "Token", "components": [{"type": "Animation", "clips": [")" +
                               arttest::kBoardPrefabs + R"(Token.clip"]}]})";
    auto token = engine::prefab::PrefabLoader::Get().BuildFromText(layout, "Token", &problems);
    for (const auto& p : problems) ADD_FAILURE() << p.ToString();
    ASSERT_TRUE(token);
    auto* animation = token->GetComponent<engine::ui::Animation>();
    ASSERT_TRUE(animation);
    ASSERT_TRUE(animation->GetClip("pulse"));
    ASSERT_TRUE(animation->GetClip("arrow"));
    EXPECT_TRUE(animation->GetClip("pulse")->loop);
    EXPECT_FLOAT_EQ(animation->GetClip("arrow")->length, 0.6f);
}
