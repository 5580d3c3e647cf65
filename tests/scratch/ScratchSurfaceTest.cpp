/*
 * Tests two ways of scratching a cover away. PixelEraser clears the alpha of pixels in a disc
 * around the pointer and finishes at a share of the whole texture; MaskScratchSurface stamps a
 * brush into a separate mask along the pointer's path and completes above 70 percent. Both count
 * an erased pixel once, however often it is passed over, and report completion once. The tests use
 * small covers and brushes so that the expected counts can be worked out by hand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "scratch/MaskScratchSurface.h"
#include "scratch/PixelEraser.h"
#include "tests/scratch/ScratchTestSupport.h"

namespace {

using scratchtest::ScratchTest;

// An opaque cover whose first rows can be made fully transparent, to stand for art with
// see-through parts.
std::shared_ptr<engine::Texture> Cover(int width, int height, int transparentRows = 0) {
    engine::Image image(width, height, {200, 40, 40, 255});
    for (int y = 0; y < transparentRows; ++y)
        for (int x = 0; x < width; ++x) image.Set(x, y, {0, 0, 0, 0});
    return engine::Texture::FromImage("cover", std::move(image));
}

class PixelEraserTest : public ScratchTest {
protected:
    /// The eraser over a cover whose local origin is its centre; screen points are local points.
    void Prepare(int width, int height, int transparentRows = 0) {
        ASSERT_TRUE(eraser.Init(*Cover(width, height, transparentRows)));
        eraser.eraseFinishEvent = [this] { ++finished; };
        eraser.hideCover = [this] { ++hidden; };
    }

    PixelEraser eraser;
    int finished = 0;
    int hidden = 0;
};

TEST_F(PixelEraserTest, PressAtTheCentreErasesTheDiscInsideTheCover) {
    Prepare(200, 100);
    EXPECT_EQ(CountLogs("200 - 100"), 1u);
    EXPECT_EQ(eraser.textureLength, 20000.0f);
    // Local (0, 0) is pixel (100, 50). The disc would reach from row 0 to row 100, but the last
    // row is 99, so one pixel is lost: 7844 / 20000 = 0.3922, rounded to 0.39.
    eraser.OnPointerDown({0, 0});
    // The disc of radius 50 holds 7,845 pixels; its top pixel lies beyond the cover's top edge.
    EXPECT_EQ(eraser.eraseLength, 7844.0f);
    EXPECT_EQ(eraser.tempPercent, 0.39f);
    ASSERT_FALSE(logs.empty());
    // After the log's time prefix.
    EXPECT_THAT(logs.back(), testing::EndsWith(" 擦除百分比 : 0.39"));
    EXPECT_EQ(eraser.eraseTexture->GetPixel32(100, 50).a, 0);
    EXPECT_EQ(eraser.eraseTexture->GetPixel32(100, 0).a, 0);
    EXPECT_EQ(eraser.eraseTexture->GetPixel32(50, 50).a, 0);
    EXPECT_EQ(eraser.eraseTexture->GetPixel32(49, 50).a, 255);
    EXPECT_EQ(eraser.eraseTexture->GetPixel32(136, 86).a, 255);  // 36² + 36² > 50²
    // The colour of an erased pixel stays; only its alpha goes.
    EXPECT_EQ(eraser.eraseTexture->GetPixel32(100, 50).r, 200);

    // Releasing at the same spot finds nothing left to erase, so the count stays put.
    eraser.OnPointerUp({0, 0});
    EXPECT_EQ(eraser.eraseLength, 7844.0f);
    EXPECT_EQ(eraser.tempPercent, 0.39f);
    EXPECT_EQ(finished, 0);
}

TEST_F(PixelEraserTest, DragErasesOnlyAfterMovingTheDrawOffset) {
    Prepare(400, 200);
    // A small brush keeps the discs at 0 and 10 apart, so a second erase is sure to raise the
    // count.
    eraser.brushRadius = 2;
    eraser.OnPointerDown({0, 0});
    const float afterDown = eraser.eraseLength;
    eraser.OnDrag({9, 0});
    EXPECT_EQ(eraser.eraseLength, afterDown);
    eraser.OnDrag({6, 6});  // 72 < 100: still too close to the last erase point
    EXPECT_EQ(eraser.eraseLength, afterDown);
    // The distance is measured from the last erase point, not from the last event, and exactly 10
    // is enough. The point then moves to 10, which is why 19, just 9 further, does nothing.
    eraser.OnDrag({10, 0});
    EXPECT_GT(eraser.eraseLength, afterDown);
    EXPECT_EQ(eraser.tempLastPoint.x, 10.0f);
    const float afterDrag = eraser.eraseLength;
    eraser.OnDrag({19, 0});
    EXPECT_EQ(eraser.eraseLength, afterDrag);
}

TEST_F(PixelEraserTest, CoverFinishesOnceAtTheFinishShare) {
    Prepare(100, 100);
    // The farthest corner is about 71 pixels from the centre, so one press clears all 10,000.
    eraser.brushRadius = 80;
    eraser.OnPointerDown({0, 0});
    EXPECT_TRUE(eraser.isFinish);
    EXPECT_EQ(eraser.tempPercent, 1.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(hidden, 1);
    const size_t logged = logs.size();
    eraser.OnPointerDown({10, 10});
    eraser.OnDrag({40, 40});
    eraser.OnPointerUp({40, 40});
    // Once finished, further input and even a direct refresh must neither fire the events again
    // nor log. Init starts over with a zero count.
    eraser.RefreshErasePercent();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(logs.size(), logged);

    ASSERT_TRUE(eraser.Init(*Cover(100, 100)));
    EXPECT_FALSE(eraser.isFinish);
    EXPECT_EQ(eraser.eraseLength, 0.0f);
}

TEST_F(PixelEraserTest, TransparentArtIsNeverCountedSoSuchACoverCannotFinish) {
    Prepare(100, 100, 11);
    eraser.brushRadius = 200;
    eraser.OnPointerDown({0, 0});
    // Eleven rows of 100 are transparent already, leaving 8900 to erase, but the share is still
    // taken of all 10,000. It therefore stops at 0.89, below the finish share.
    EXPECT_EQ(eraser.eraseLength, 8900.0f);
    EXPECT_EQ(eraser.tempPercent, 0.89f);
    EXPECT_FALSE(eraser.isFinish);
    EXPECT_EQ(finished, 0);
}

TEST_F(PixelEraserTest, PointsOffTheCoverAndAnUnpreparedCoverChangeNothing) {
    eraser.OnPointerDown({0, 0});
    EXPECT_EQ(eraser.eraseLength, 0.0f);
    Prepare(200, 100);
    const size_t logged = logs.size();
    // 100 and 50 map to pixels 200 and 100, one past the end, and -101 maps to -1. The huge value
    // and NAN have no int value, so they must be refused before the conversion, which would be
    // undefined for them.
    for (const engine::Vector2 p : {engine::Vector2{100, 0}, engine::Vector2{0, 50}, engine::Vector2{-101, 0},
                                    engine::Vector2{1e20f, 0}, engine::Vector2{NAN, 0}})
        eraser.OnPointerDown(p);
    EXPECT_EQ(eraser.eraseLength, 0.0f);
    EXPECT_EQ(logs.size(), logged);
    // The last pixel inside: local 99.9 truncates to 99.
    eraser.OnPointerDown({99.9f, 49.9f});
    EXPECT_GT(eraser.eraseLength, 0.0f);
}

TEST_F(PixelEraserTest, ScreenPointsGoThroughTheConversion) {
    Prepare(200, 100);
    eraser.brushRadius = 0;
    eraser.screenToLocal = [](engine::Vector2 p) { return engine::Vector2{p.x - 500, p.y - 300}; };
    // The conversion gives local (20, 10), which is pixel (120, 60). Radius 0 erases that single
    // pixel.
    eraser.OnPointerDown({520, 310});
    EXPECT_EQ(eraser.eraseLength, 1.0f);
    EXPECT_EQ(eraser.eraseTexture->GetPixel32(120, 60).a, 0);
}

TEST_F(PixelEraserTest, PercentIsRoundedHalfToEven) {
    EXPECT_EQ(PixelEraser::PercentText(0.39f), "0.39");
    EXPECT_EQ(PixelEraser::PercentText(1.0f), "1");
    EXPECT_EQ(PixelEraser::PercentText(0.0f), "0");
    // Eighths are exact in binary, so 0.125 and 0.375 are true ties and show the rounding rule.
    // Local -4, -3 and -2 are pixels 0, 1 and 2.
    Prepare(8, 1);
    eraser.brushRadius = 0;
    // One pixel of eight is 0.125 exactly: the even hundredth is 0.12, three of eight give 0.38.
    eraser.OnPointerDown({-4, 0});
    EXPECT_EQ(eraser.tempPercent, 0.12f);
    eraser.OnPointerDown({-3, 0});
    eraser.OnPointerDown({-2, 0});
    EXPECT_EQ(eraser.tempPercent, 0.38f);
}

class MaskScratchSurfaceTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        // A one-pixel brush on a 10 by 10 mask makes each stamp worth exactly 0.01 of the share.
        auto dot = std::make_shared<engine::Image>(1, 1, engine::Color32{255, 255, 255, 255});
        surface.brush = dot;
        surface.SetImage(10, 10);
        surface.isReady = true;
        surface.completeAction = [this] { ++completed; };
    }
    /// Erases `count` mask pixels, row by row.
    void ErasePixels(int count) {
        // The half aims at the middle of a pixel, and i / 10 is whole-number division: i = 37
        // gives (7.5, 3.5).
        for (int i = 0; i < count; ++i) surface.Stamp({i % 10 + 0.5f, i / 10 + 0.5f});
    }

    MaskScratchSurface surface;
    int completed = 0;
};

TEST_F(MaskScratchSurfaceTest, CompletesAboveSeventyPercentNotAtExactlySeventy) {
    ErasePixels(70);
    surface.Update(std::nullopt);
    EXPECT_EQ(surface.ErasedShare(), 0.7);
    EXPECT_FALSE(surface.IsCompleted());
    EXPECT_EQ(completed, 0);
    // Starts again from the first pixel. The 70 already erased do not count twice, so this adds
    // one and the share passes 0.7.
    ErasePixels(71);
    surface.Update(std::nullopt);
    EXPECT_TRUE(surface.IsCompleted());
    EXPECT_EQ(completed, 1);
    ErasePixels(100);
    surface.Update(std::nullopt);
    EXPECT_EQ(completed, 1);

    // A reset shows the whole cover again and allows one more completion.
    surface.Reset();
    EXPECT_EQ(surface.ErasedShare(), 0.0);
    surface.ReportProgress(0.9);
    EXPECT_EQ(completed, 1);  // the action ran once and was cleared
    EXPECT_TRUE(surface.IsCompleted());
    surface.Reset();
    surface.completeAction = [this] { ++completed; };
    surface.ReportProgress(0.7);
    EXPECT_EQ(completed, 1);
    surface.ReportProgress(0.7000001);
    EXPECT_EQ(completed, 2);
}

TEST_F(MaskScratchSurfaceTest, StrokeStampsAlongTheSegmentAtTheQualityStep) {
    for (int divisor : {1, 2, 4}) {
        SCOPED_TRACE(divisor);
        // The divisor is set before SetImage, which sizes the mask from it and also gives each
        // round an empty one. The brush scale grows along with it, so a stamp still marks one mask
        // pixel.
        surface.qualityDivisor = divisor;
        surface.brushScale = {static_cast<float>(divisor), static_cast<float>(divisor)};
        surface.SetImage(100, 80);
        EXPECT_EQ(surface.MaskWidth(), 100 / divisor);
        EXPECT_EQ(surface.MaskHeight(), 80 / divisor);
        const float half = divisor * 0.5f;
        surface.Update(engine::Vector2{half, half});
        // With divisor 4 the stroke runs from 2 to 42 and stamps at 2, 6 and so on up to 38, mask
        // pixels 0 to 9. The end point itself is not stamped, so pixel 10 stays.
        surface.Update(engine::Vector2{half + 40, half});
        surface.Update(std::nullopt);
        int erased = 0;
        for (int x = 0; x < surface.MaskWidth(); ++x) erased += surface.MaskAt(x, 0) == 255;
        // 40 / divisor stamps from the segment's start, one mask pixel each; the first is the press's.
        EXPECT_EQ(erased, 40 / divisor);
        EXPECT_EQ(surface.MaskAt(40 / divisor, 0), 0);
        EXPECT_FALSE(surface.IsScratching());
    }
}

TEST_F(MaskScratchSurfaceTest, StartActionRunsOnceAndNothingHappensUntilReady) {
    int started = 0;
    surface.startAction = [&] { ++started; };
    surface.isReady = false;
    surface.Update(engine::Vector2{5.5f, 5.5f});
    surface.Update(std::nullopt);
    EXPECT_EQ(surface.ErasedShare(), 0.0);
    EXPECT_EQ(started, 0);
    surface.isReady = true;
    surface.Update(engine::Vector2{5.5f, 5.5f});
    surface.Update(engine::Vector2{5.5f, 5.5f});
    surface.Update(std::nullopt);
    // A press after a release starts a new stroke. Joined to the old point it would erase the
    // pixels between, and the share would exceed two pixels of a hundred.
    surface.Update(engine::Vector2{1.5f, 1.5f});
    EXPECT_EQ(started, 1);
    EXPECT_EQ(surface.MaskAt(5, 5), 255);
    EXPECT_EQ(surface.MaskAt(1, 1), 255);
    EXPECT_DOUBLE_EQ(surface.ErasedShare(), 0.02);
    // Pointer positions that are no numbers are dropped; stamps off the mask do nothing.
    surface.Update(engine::Vector2{NAN, 1});
    surface.Stamp({-50, -50});
    surface.Stamp({1e30f, 5});
    EXPECT_DOUBLE_EQ(surface.ErasedShare(), 0.02);
}

TEST_F(MaskScratchSurfaceTest, DefaultBrushIsADiscAndTheMaskTextureFollowsTheMask) {
    surface.brush.reset();
    surface.SetImage(200, 200);
    surface.Stamp({100, 100});
    EXPECT_EQ(surface.MaskAt(100, 100), 255);
    EXPECT_EQ(surface.MaskAt(100, 131), 255);
    EXPECT_EQ(surface.MaskAt(100, 133), 0);
    // 31 away on both axes is about 44 from the centre, so this corner tells a disc of radius 32
    // from a square.
    EXPECT_EQ(surface.MaskAt(69, 69), 0);
    const double disc = surface.ErasedShare() * 200 * 200;
    // The tolerance of 40 pixels allows for the jagged edge of a disc made of whole pixels.
    EXPECT_NEAR(disc, 3.14159 * 32 * 32, 40);
    const auto texture = surface.MaskTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetPixel32(100, 100).a, 255);
    EXPECT_EQ(texture->GetPixel32(0, 0).a, 0);
}

}  // namespace
