#include <gtest/gtest.h>

#include "economy/SeaSonManager.h"
#include "boot/GameEnter.h"
#include "tests/economy2/EconomyTestSupport.h"

namespace {

using economytest::EconomyTest;

class BootSaveTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        UseBootObject();
        SeaSonManager::ResetInstance();
    }
    void TearDown() override {
        SeaSonManager::ResetInstance();
        EconomyTest::TearDown();
    }
};

// The boot object starts its start-up sequence here; without a built asset tree it stops early,
// which leaves the save list and the focus handling to test.
TEST_F(BootSaveTest, RegisteredSeasonIsSavedWhenTheApplicationLosesFocus) {
    GameEnter* enter = GameEnter::Instance();
    ASSERT_TRUE(enter);
    SeaSonManager::Instance().Init();
    ASSERT_TRUE(SeaSonManager::Instance().model->IsRegistered());
    EXPECT_EQ(enter->DataSaves().size(), 1u);
    engine::Application::Instance().SendFocus(false);
    EXPECT_TRUE(DataStore::IsFileExist("SeaSonData"));
    SeaSonManager::ResetInstance();
    EXPECT_TRUE(enter->DataSaves().empty());
}

TEST_F(BootSaveTest, BootStepIsAddedOnce) {
    SeaSonManager::RegisterBootStep();
    SeaSonManager::RegisterBootStep();
    ASSERT_EQ(GameEnter::ManagerInits().size(), 1u);
    EXPECT_EQ(GameEnter::ManagerInits()[0].name, "SeaSonManager");
    GameEnter::ManagerInits()[0].init();
    EXPECT_TRUE(SeaSonManager::Instance().model);
}

}  // namespace
