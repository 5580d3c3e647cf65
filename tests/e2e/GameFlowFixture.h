#pragma once

#include <sstream>
#include <string>

#include "app/driver/DriverScript.h"
#include "engine/Debug.h"
#include "match/UIGameView.h"
#include "shell/UIManager.h"
#include "tests/support/DriverFixture.h"

/// A whole game run through the headless driver, with a pinned wall clock (UTC+2), a fresh data
/// folder (screenshots go into it) and the console's lines collected.
class GameFlow : public testsupport::DriverFixture {
protected:
    GameFlow() : DriverFixture("e2e") {}

    /// Runs driver script lines; the test fails at the first failing line, with the script's output.
    void Script(const std::string& lines) {
        std::istringstream in(lines);
        std::ostringstream out;
        const DriverScript::Result result = DriverScript::Run(driver, in, out);
        ASSERT_TRUE(result.ok) << "line " << result.failedLine << ": " << result.error << "\n" << out.str();
    }
    static UIGameView* Board() {
        return dynamic_cast<UIGameView*>(Framework::UIManager::Instance().GetUIBase(UIGameView::kScreenName));
    }
};
