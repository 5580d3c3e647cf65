#include "tests/matchui/BoardFixture.h"

#include <unistd.h>

#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "match/HomeItem.h"
#include "match/PlayerInfoItem.h"
#include "match/UIGameView.h"
#include "boot/GameEnter.h"
#include "shell/UIManager.h"

void BoardTest::SetUp() {
    engine::Debug::SetEcho(false);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id and test name keep test runs in parallel out of each other's saves; emptying the
    // folder first drops what an earlier run with the same id left.
    dataDir = std::filesystem::temp_directory_path() /
              ("quadrace-matchui-" + std::to_string(::getpid()) + "-" + info->name());
    std::filesystem::remove_all(dataDir);
    DriverOptions options;
    options.dataDir = dataDir / "data";
    options.screenshotDir = QUADRACE_MATCHUI_SHOT_DIR;
    ASSERT_TRUE(driver.Launch(options)) << driver.LastError();
    ASSERT_TRUE(driver.RunUntil(
        [] {
            const GameEnter* boot = GameEnter::TryGetInstance();
            return boot && boot->IsGameEnterDone() &&
                   engine::SceneManager::Instance().GetActiveSceneIndex() == 1;
        },
        10))
        << "start-up did not finish";
    driver.Wait(0.5);
}

void BoardTest::TearDown() {
    driver.Shutdown();
    engine::Debug::SetEcho(true);
    // The error code overload reports a failed removal without throwing out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void BoardTest::OpenBoard(const GameData& data) {
    auto& ui = Framework::UIManager::Instance();
    view = dynamic_cast<UIGameView*>(ui.GetUIBase(UIGameView::kScreenName));
    ASSERT_NE(view, nullptr);
    // Hooked up before the form is shown, so sounds played while it opens are counted too.
    view->onSound = [this](const std::string& name) { sounds.push_back(name); };
    ASSERT_EQ(ui.ShowUIForm(UIGameView::kScreenName, false, data), view);
    ASSERT_TRUE(view->isGaming);
}

void BoardTest::WaitForFirstTurn() {
    ASSERT_TRUE(driver.RunUntil([this] { return view->Engine().State().curHomeIndex == 0; }, 3));
}

int BoardTest::Sounds(const std::string& name) const {
    int n = 0;
    for (const std::string& s : sounds) n += s == name;
    return n;
}

HomeItem* BoardTest::Home(int seat) const {
    return view->Home(seat);
}

PlayerInfoItem* BoardTest::Panel(int seat) const {
    return Home(seat)->playerInfoItem;
}

ChessItem* BoardTest::Chess(int seat, int token) const {
    return Home(seat)->Chess(token);
}

std::string BoardTest::FrontPopup() {
    auto queue = Framework::UIManager::Instance().PopupQueue();
    return queue.empty() || !queue.front() ? "" : queue.front()->uiName;
}
