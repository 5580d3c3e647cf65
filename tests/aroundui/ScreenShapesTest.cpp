// The game played by taps on phone and tablet shapes other than the reference 9:16: every tap must
// land on the node aimed at (the driver fails a tap that something else takes), and a finger's drag
// must rub the scratch cover where it is, through the canvas's own scaling.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AroundFixture.h"
#include "engine/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerInputSource.h"
#include "engine/ui/RectTransform.h"
#include "scratch/UIScratchCardView.h"
#include "shell/UIManager.h"

namespace {

struct PhoneShape {
    const char* name;
    int width;
    int height;
};

class ScreenShapesTest : public AroundFixture {};

TEST_F(ScreenShapesTest, ScreensOpenAndCloseByTapAndTheScratchCoverRubsUnderTheFingerOnEveryShape) {
    const PhoneShape shapes[] = {{"9:21", 540, 1260}, {"3:4", 768, 1024}, {"4:5", 540, 675}};
    for (const PhoneShape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        LaunchToHome([&](DriverOptions& o) {
            o.screenWidth = shape.width;
            o.screenHeight = shape.height;
        });
        const struct {
            const char* button;
            const char* screen;
        } screens[] = {{"UIHomeView/SeaSonBtn", "UISeaSonView"},
                       {"UITopInfoView/PaypalBtn", "UICashOutView"},
                       {"UIHomeView/SettingBtn", "UISettingView"}};
        for (const auto& s : screens) {
            ASSERT_TRUE(driver.Tap(s.button)) << driver.LastError();
            ASSERT_TRUE(driver.RunUntil([&] { return Shown(s.screen); }, 3)) << s.screen;
            ASSERT_TRUE(driver.Tap(std::string(s.screen) + "/CloseBtn")) << driver.LastError();
            ASSERT_TRUE(driver.RunUntil([&] { return !IsActive("UIRoot/PopUp/popMask"); }, 3)) << s.screen;
        }

        Open("UIScratchCardView");
        auto* view = Framework::UIManager::Instance().GetUIForm<UIScratchCardView>();
        ASSERT_NE(view, nullptr);
        const auto centre = driver.ScreenPointOf("UIScratchCardView/Mask");
        ASSERT_TRUE(centre);
        // A stroke along the cover's middle row, 200 to 380 units right of its centre: mapped through
        // a width-matched camera on a wider canvas it would end well short of where the finger is.
        const float pixelsPerUnit = engine::ui::Canvas::CameraOf(*view).PixelsPerUnit();
        auto pointer = std::make_shared<engine::ui::PointerInputSource>();
        engine::Application::Instance().SetInputSource(pointer);
        using Phase = engine::ui::PointerInputSource::Phase;
        pointer->Push(Phase::Down, {centre->x + 200 * pixelsPerUnit, centre->y});
        driver.Frame();
        for (float x = 210; x <= 380; x += 10) {
            pointer->Push(Phase::Move, {centre->x + x * pixelsPerUnit, centre->y});
            driver.Frame();
        }
        pointer->Push(Phase::Up, {centre->x + 380 * pixelsPerUnit, centre->y});
        driver.Frame();
        const MaskScratchSurface& surface = view->scratchCardManager;
        ASSERT_TRUE(surface.isReady);
        auto* cover = driver.Find("UIScratchCardView/Mask")->GetTransformAs<engine::ui::RectTransform>();
        const float coverWidth = cover->GetRect().width;
        auto maskColumn = [&](float unitsRightOfCentre) {
            return static_cast<int>((unitsRightOfCentre + coverWidth / 2) / coverWidth * surface.MaskWidth());
        };
        EXPECT_GT(surface.MaskAt(maskColumn(360), surface.MaskHeight() / 2), 128) << "under the stroke's end";
        EXPECT_EQ(surface.MaskAt(maskColumn(0), surface.MaskHeight() / 2), 0) << "at the cover's centre";
        Shot(std::string("shape_scratch_") + std::to_string(shape.width) + "x" +
             std::to_string(shape.height));
        driver.Shutdown();
    }
}

}  // namespace
