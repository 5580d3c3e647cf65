#include <gtest/gtest.h>

#include "scratch/SarnScratchCardController.h"
#include "boot/GameEnter.h"
#include "tests/scratch/ScratchTestSupport.h"

namespace {

using scratchtest::ScratchTest;

class StockBootSaveTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        UseBootObject();
    }
    void TearDown() override {
        // Drops the controller first, so that its save entry and model do not outlive the test.
        SarnScratchCardController::ResetInstance();
        ScratchTest::TearDown();
    }
};

// The boot object starts its start-up sequence here; without a built asset tree it stops early,
// which leaves the save list and the pause handling to test.
TEST_F(StockBootSaveTest, StockIsSavedWithTheOtherModelsWhenTheApplicationPauses) {
    GameEnter* enter = GameEnter::Instance();
    ASSERT_TRUE(enter);
    SarnScratchCardController& controller = SarnScratchCardController::Instance();
    // Init puts the controller on the boot object's save list, where it is the one entry the test
    // expects.
    controller.Init(std::make_unique<SarnScratchCardModel>(scratchtest::CardTable(), 0));
    controller.UsedCard();
    ASSERT_EQ(enter->DataSaves().size(), 1u);
    engine::Application::Instance().SendPause(true);
    const auto saved = DataStore::Read<SarnScratchCardData>("SarnScratchCardData");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CardRemain(), 39);
    // No game time passes between the use and the pause, so the full 300 seconds are saved.
    EXPECT_EQ(saved->ResumeCountDown, 300);
    SarnScratchCardController::ResetInstance();
    EXPECT_TRUE(enter->DataSaves().empty());
}

TEST_F(StockBootSaveTest, BootStepIsAddedOnce) {
    SarnScratchCardController::RegisterBootStep();
    SarnScratchCardController::RegisterBootStep();
    ASSERT_EQ(GameEnter::ManagerInits().size(), 1u);
    EXPECT_EQ(GameEnter::ManagerInits()[0].name, "SarnScratchCardController");
}

}  // namespace
