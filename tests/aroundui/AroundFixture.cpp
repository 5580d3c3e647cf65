/*
 * Sets the screenshot folder for these tests and opens screens by name, waiting up to three
 * seconds for each.
 */
#include "AroundFixture.h"

#include <filesystem>
#include <utility>

#include "shell/UIManager.h"

AroundFixture::AroundFixture() : DriverFixture("aroundui") {
    screenshotDir = std::filesystem::path(QUADRACE_DATA_DIR).parent_path() / "aroundui-shots";
}

void AroundFixture::Open(const std::string& name, std::any data) {
    // A failed assertion leaves only this helper; the calling test carries on.
    ASSERT_NE(Framework::UIManager::Instance().ShowUIForm(name, false, std::move(data)), nullptr) << name;
    ASSERT_TRUE(driver.RunUntil([&] { return Shown(name); }, 3)) << name << " did not open";
}
