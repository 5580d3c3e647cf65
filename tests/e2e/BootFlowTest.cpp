#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>

#include "GameFlowFixture.h"
#include "engine/Clock.h"
#include "engine/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "player/IDataSave.h"
#include "player/PlayerSystem.h"
#include "shell/EventCenter.h"
#include "boot/GameEnter.h"

using Framework::EventCenter;
using Framework::EventMsgType;

namespace {

/// A self-saving model that counts its saves.
class CountingModel : public IDataSave {
public:
    // Loading and event registration do nothing here, so a test has to put the model on the save
    // list itself.
    void LoadData() override {}
    void SaveData() override { ++saves; }
    void AddSaveEvent() override {}
    void RemoveSaveEvent() override {}
    int saves = 0;
};

// Width of the progress fill as a share of its parent, clamped at zero from below. Gives -1 when
// the bar is not in the scene, which no real share can equal.
float BarShare(Driver& driver) {
    engine::GameObject* bar = driver.Find("UILoading/Bar/FillArea/Progress");
    if (!bar) return -1;
    auto* rect = bar->GetTransformAs<engine::ui::RectTransform>();
    auto* parent = dynamic_cast<engine::ui::RectTransform*>(rect->GetParent());
    return std::max(rect->GetSize().x, 0.0f) / parent->GetSize().x;
}

class BootFlowTest : public GameFlow {};

}  // namespace

TEST_F(BootFlowTest, TheBarFillsInOneSecondThenTheGameSceneShowsTheThreeFirstScreensInOrder) {
    Launch();
    driver.Wait(0.5);
    // At 60 frames a second one frame moves the bar by about 0.017, so the tolerance of 0.02
    // allows for a single frame.
    EXPECT_NEAR(BarShare(driver), 0.5f, 0.02f);
    EXPECT_EQ(engine::SceneManager::Instance().GetActiveSceneIndex(), 0);

    std::optional<double> switchedAt;
    ASSERT_TRUE(driver.RunUntil(
        [&] {
            // The scene check comes first because the bar is only measured while the loading scene
            // is still active.
            if (engine::SceneManager::Instance().GetActiveSceneIndex() == 1) return true;
            EXPECT_LE(BarShare(driver), 1.0f);
            return false;
        },
        3));
    switchedAt = driver.GameTime();
    // The switch is asked for on the frame the timer reaches one second and happens at its end.
    EXPECT_NEAR(*switchedAt, 1.0, 2.5 / 60);
    EXPECT_TRUE(GameEnter::Instance()->IsGameEnterDone());

    driver.Wait(1);
    const int effect = FirstLine("UIEffectView  OnShow");
    const int top = FirstLine("UITopInfoView  OnShow");
    const int home = FirstLine("UIHomeView  OnShow");
    // FirstLine gives -1 for a missing line. With effect at 0 or more and both comparisons strict,
    // the test also proves that the other two lines were logged.
    ASSERT_GE(effect, 0);
    EXPECT_LT(effect, top);
    EXPECT_LT(top, home);
    const std::vector<std::string> steps = {"LogSystem 初始化完成", "初始化Assets",       "Assets初始化完成",
                                            "Manager加载开始",      "Controller加载开始", "UI加载开始"};
    // Compares neighbours only, which is enough to order the whole chain. A later step that was
    // never logged yields -1 and fails its comparison.
    for (size_t i = 1; i < steps.size(); ++i) {
        EXPECT_LT(FirstLine(steps[i - 1]), FirstLine(steps[i])) << steps[i];
    }
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"GameEnter", "firstOpen"}));
    EXPECT_FALSE(PlayerSystem::Instance().PlayerData().isFristOpen);
}

TEST_F(BootFlowTest, FocusLossThenPauseSavesTheRecordAndModelsTwiceAndBroadcastsSaveDataOnce) {
    int broadcasts = 0;
    Launch([&](DriverOptions& o) {
        // The listener goes in before the first scene, so the count also covers start-up: the
        // single broadcast expected below is the total for the run.
        o.beforeFirstScene = [&] {
            EventCenter::AddListener(EventMsgType::SaveData,
                                     Framework::CallBack<>(this, [&] { ++broadcasts; }));
        };
    });
    BootToHome();
    CountingModel first, second;
    GameEnter* boot = GameEnter::Instance();
    boot->AddIDataSaveToList(&first);
    boot->AddIDataSaveToList(&second);
    // Start-up may write the record as well, so only the lines added after this point are
    // compared.
    const int writesBefore = CountLines("Write Json is Done key:PlayerData");

    // Focus loss and pause each save the record and the models, giving two saves, while only one
    // of the pair broadcasts. Coming back adds nothing to any count.
    driver.SendFocus(false);
    driver.SendPause(true);
    driver.SendFocus(true);
    driver.SendPause(false);

    EXPECT_EQ(broadcasts, 1);
    EXPECT_EQ(first.saves, 2);
    EXPECT_EQ(second.saves, 2);
    EXPECT_EQ(CountLines("Write Json is Done key:PlayerData") - writesBefore, 2);
    EXPECT_TRUE(std::filesystem::exists(driver.DataDir() / "Saving" / "PlayerData.dat"));
    // The models are locals and the list was given their addresses. They must leave it before the
    // test ends, because the driver shuts down later, in TearDown.
    boot->RemoveIDataSaveToList(&first);
    boot->RemoveIDataSaveToList(&second);
}

TEST_F(BootFlowTest, QuittingSavesTheLeaveTimeThatTheNextLaunchReads) {
    Launch();
    BootToHome();
    driver.Shutdown();
    Launch();
    BootToHome();
    // The clock stood still at 10:00 on 5 March, so the stored time is exactly that moment, in
    // seconds rather than milliseconds.
    EXPECT_EQ(PlayerSystem::Instance().PlayerData().OutlineTimeStamp, LocalMillis(2026, 3, 5, 10) / 1000);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"GameEnter"});
}

namespace {

struct DayCase {
    const char* name;
    int month, day, hour;
    bool nextDay;
    friend void PrintTo(const DayCase& c, std::ostream* os) { *os << c.name; }
};

class DayChangeTest : public GameFlow, public ::testing::WithParamInterface<DayCase> {};

}  // namespace

TEST_P(DayChangeTest, ASecondLaunchComparesOnlyTheDayOfTheMonth) {
    // The first launch runs at the fixture's 10:00 on 5 March. With 5 April the month differs but
    // the day number is again 5, so no notice is due; 1 April has another day number and brings
    // one.
    const DayCase c = GetParam();
    Launch();
    BootToHome();
    driver.Shutdown();

    // Both launches share this clock object, so moving it between them is what the second start-up
    // sees.
    wallClock->SetNow(LocalMillis(2026, c.month, c.day, c.hour));
    int notices = 0;
    Launch([&](DriverOptions& o) {
        o.beforeFirstScene = [&] {
            EventCenter::AddListener(EventMsgType::NextDayNotify,
                                     Framework::CallBack<>(this, [&] { ++notices; }));
        };
    });
    BootToHome();
    EXPECT_EQ(notices, c.nextDay ? 1 : 0);
    EXPECT_EQ(CountLines("时间跨天"), c.nextDay ? 1 : 0);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"GameEnter"});
}

INSTANTIATE_TEST_SUITE_P(Days, DayChangeTest,
                         ::testing::Values(DayCase{"SameDayLater", 3, 5, 23, false},
                                           DayCase{"NextMorning", 3, 6, 8, true},
                                           DayCase{"SameDayOfALaterMonth", 4, 5, 10, false},
                                           DayCase{"TheFirstOfTheNextMonth", 4, 1, 10, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BootFlowTest, TheSaveListKeepsOneEntryPerModelAndSavesInRegistrationOrder) {
    Launch();
    BootToHome();
    std::vector<int> order;
    struct OrderedModel : CountingModel {
        OrderedModel(std::vector<int>& order_, int id_) : order(order_), id(id_) {}
        // Replaces the counting with a note of the id, so the shared vector shows the order of the
        // calls.
        void SaveData() override { order.push_back(id); }
        std::vector<int>& order;
        int id;
    };
    OrderedModel a(order, 1), b(order, 2), c(order, 3);
    GameEnter* boot = GameEnter::Instance();
    // The game may have models of its own on the list, so sizes are compared with this starting
    // value.
    const size_t before = boot->DataSaves().size();
    boot->AddIDataSaveToList(&b);
    boot->AddIDataSaveToList(&a);
    // The second b is refused with one log line and keeps its first place. The list grows by
    // three, and the pause saves in the order 2, 1, 3.
    boot->AddIDataSaveToList(&b);
    boot->AddIDataSaveToList(&c);
    EXPECT_EQ(CountLines("IDataSave 存在重复监听 请检查逻辑 "), 1);
    EXPECT_EQ(boot->DataSaves().size(), before + 3);

    driver.SendPause(true);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));

    boot->RemoveIDataSaveToList(&a);
    // Removing a model that is no longer listed logs one line and leaves the other entries alone.
    boot->RemoveIDataSaveToList(&a);
    EXPECT_EQ(CountLines("IDataSave 不存在监听 无法移除 请检查逻辑 "), 1);
    boot->RemoveIDataSaveToList(&b);
    boot->RemoveIDataSaveToList(&c);
    EXPECT_EQ(boot->DataSaves().size(), before);
}
