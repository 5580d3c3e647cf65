#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "engine/Debug.h"
#include "engine/backend/OffscreenBackend.h"
#include "engine/backend/WindowBackend.h"
#include "engine/render/Font.h"
#include "engine/render/IRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/WritableTexture.h"

using namespace engine;

namespace {

// A file that can't be opened gives an empty vector. The braces pick the iterator-range
// constructor, because the iterators do not convert to bytes.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::shared_ptr<Font> SourceFont() {
    const std::filesystem::path dir = std::filesystem::path(QUADRACE_SOURCE_DIR) / "assets/fonts";
    auto font = Font::FromBytes("DejaVuSans", ReadFile(dir / "DejaVuSans.ttf"));
    if (font) font->bold = Font::FromBytes("DejaVuSans-Bold", ReadFile(dir / "DejaVuSans-Bold.ttf"));
    return font;
}

// A sprite of one flat colour.
std::shared_ptr<Sprite> Solid(Color c, int size = 8) {
    return Sprite::Whole(WritableTexture::Create("solid", size, size, c));
}

// Only red is looked at, so white and red count as lit while black, green and blue do not.
bool Lit(Color32 p) {
    return p.r > 127;
}

class RenderOffscreen : public ::testing::Test {
protected:
    void SetUp() override { Debug::SetEcho(false); }
    void TearDown() override { Debug::SetEcho(true); }

    std::unique_ptr<IRenderer> Canvas(Vector2 size, float scale = 1) {
        auto r = OffscreenBackend::Create(size, scale);
        EXPECT_TRUE(r);
        return r;
    }

    std::shared_ptr<Sprite> white = Solid({1, 1, 1, 1});
};

}  // namespace

TEST_F(RenderOffscreen, RadialFillCoversItsShareClockwiseFromTheTop) {
    auto r = Canvas({100, 100});
    struct Case {
        float amount;
        bool clockwise;
        // Which quadrants are covered: upper-left, upper-right, lower-left, lower-right (as seen).
        bool ul, ur, ll, lr;
    };
    // A quarter clockwise fills the upper right, a half adds the lower right and three quarters
    // the lower left; counter-clockwise, a quarter fills the upper left. Amounts of -1 and 2 act
    // as 0 and 1.
    const std::vector<Case> cases = {
        {0, true, false, false, false, false},  {0.25f, true, false, true, false, false},
        {0.5f, true, false, true, false, true}, {0.75f, true, false, true, true, true},
        {1, true, true, true, true, true},      {0.25f, false, true, false, false, false},
        {-1, true, false, false, false, false}, {2, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        r->BeginFrame({0, 0, 0, 1});
        SpriteDraw d = SpriteDraw::Place(white.get(), {0, 0, 100, 100});
        d.type = ImageType::Filled;
        d.fillAmount = c.amount;
        d.fillClockwise = c.clockwise;
        r->DrawSprite(d);
        const auto img = r->ReadPixels();
        ASSERT_TRUE(img);
        // Quadrant interiors, 2 pixels clear of the dividing lines.
        auto quadrant = [&](int x0, int y0) {
            int lit = 0;
            for (int y = y0 + 2; y < y0 + 48; ++y)
                for (int x = x0 + 2; x < x0 + 48; ++x) lit += Lit(img->At(x, y));
            return lit;
        };
        // From x0 + 2 to x0 + 47 there are 46 columns, and as many rows, so a covered quadrant
        // counts 2116 pixels; a single missing or stray one fails.
        const int full = 46 * 46;
        EXPECT_EQ(quadrant(0, 0), c.ul ? full : 0) << c.amount << " upper-left";
        EXPECT_EQ(quadrant(50, 0), c.ur ? full : 0) << c.amount << " upper-right";
        EXPECT_EQ(quadrant(0, 50), c.ll ? full : 0) << c.amount << " lower-left";
        EXPECT_EQ(quadrant(50, 50), c.lr ? full : 0) << c.amount << " lower-right";
        r->EndFrame();
    }

    // An eighth ends on the diagonal to the upper-right corner.
    r->BeginFrame({0, 0, 0, 1});
    SpriteDraw d = SpriteDraw::Place(white.get(), {0, 0, 100, 100});
    d.type = ImageType::Filled;
    d.fillAmount = 0.125f;
    r->DrawSprite(d);
    const auto img = r->ReadPixels();
    // Seen from the centre (50, 50), the point (70, 10) is 20 right and 40 up, about 27 degrees
    // from the top and inside the 45 degree sector. (95, 40) is about 77 degrees round, and (30,
    // 10) lies on the other side of the top.
    EXPECT_TRUE(Lit(img->At(70, 10)));
    EXPECT_FALSE(Lit(img->At(95, 40)));
    EXPECT_FALSE(Lit(img->At(30, 10)));
}

TEST_F(RenderOffscreen, LinearFillsCropFromTheLeftAndFromTheBottom) {
    auto r = Canvas({100, 100});
    r->BeginFrame({0, 0, 0, 1});
    SpriteDraw h = SpriteDraw::Place(white.get(), {0, 50, 100, 50});
    h.type = ImageType::Filled;
    h.fillMethod = FillMethod::Horizontal;
    h.fillAmount = 0.3f;
    r->DrawSprite(h);
    SpriteDraw v = SpriteDraw::Place(white.get(), {0, 0, 100, 50});
    v.type = ImageType::Filled;
    v.fillMethod = FillMethod::Vertical;
    v.fillAmount = 0.4f;
    r->DrawSprite(v);
    const auto img = r->ReadPixels();
    // The upper bar fills 0.3 of 100 columns, 0 to 29.
    EXPECT_TRUE(Lit(img->At(29, 25)));
    EXPECT_FALSE(Lit(img->At(31, 25)));
    // The lower bar is 50 high and 0.4 of that is 20, so the bottom rows, 80 to 99, are filled.
    EXPECT_TRUE(Lit(img->At(50, 81)));
    EXPECT_FALSE(Lit(img->At(50, 79)));
}

TEST_F(RenderOffscreen, TintAlphaRotationAndClip) {
    auto r = Canvas({100, 100});
    r->BeginFrame({0, 0, 0, 1});
    // Half-transparent red over black.
    r->DrawSprite(SpriteDraw::Place(white.get(), {0, 0, 10, 10}, {1, 0, 0, 0.5f}));
    // Left half red, right half blue, turned a quarter counter-clockwise around its centre: the
    // blue half ends up on top.
    auto halves = WritableTexture::Create("halves", 2, 1);
    halves->SetPixel(0, 0, {1, 0, 0, 1});
    halves->SetPixel(1, 0, {0, 0, 1, 1});
    halves->Apply();
    auto halvesSprite = Sprite::Whole(halves);
    SpriteDraw turned = SpriteDraw::Place(halvesSprite.get(), {30, 40, 40, 20});
    // The 40 × 20 rectangle becomes 20 wide and 40 high, with x from 40 to 60 and y from 30 to 70.
    // Its upper, blue half is image rows 30 to 49, its red half rows 50 to 69.
    turned.transform = Transform2D::Around({50, 50}, 90, {1, 1});
    r->DrawSprite(turned);
    // Nothing shows outside the clip.
    r->PushClip({80, 0, 20, 100});
    r->DrawSprite(SpriteDraw::Place(white.get(), {75, 0, 25, 10}));
    r->PopClip();

    const auto img = r->ReadPixels();
    const Color32 tinted = img->At(5, 95);
    EXPECT_NEAR(tinted.r, 128, 2);
    EXPECT_EQ(tinted.g, 0);
    EXPECT_EQ(img->At(50, 35).b, 255);
    EXPECT_EQ(img->At(50, 35).r, 0);
    EXPECT_EQ(img->At(50, 65).r, 255);
    EXPECT_FALSE(Lit(img->At(77, 95)));
    EXPECT_TRUE(Lit(img->At(85, 95)));
}

TEST_F(RenderOffscreen, SlicedSpritesKeepTheirBorders) {
    // A 12 × 12 red frame, 4 pixels wide, around green.
    auto frame = WritableTexture::Create("frame", 12, 12, {1, 0, 0, 1});
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x) frame->SetPixel(x, y, {0, 1, 0, 1});
    auto sprite = Sprite::Whole(frame);
    sprite->border = {4, 4, 4, 4};

    auto r = Canvas({100, 100});
    r->BeginFrame({0, 0, 0, 1});
    SpriteDraw d = SpriteDraw::Place(sprite.get(), {0, 0, 60, 40});
    d.type = ImageType::Sliced;
    r->DrawSprite(d);
    const auto img = r->ReadPixels();
    // Image rows count from the top: the sprite covers rows 60..99.
    EXPECT_EQ(img->At(1, 61), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(img->At(58, 80), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(img->At(30, 98), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(img->At(30, 80), (Color32{0, 255, 0, 255}));
    // A plain stretch would widen the frame to a third of 60, or 20 pixels, and make this point
    // red; with the border kept at 4, column 5 is already in the green middle.
    EXPECT_EQ(img->At(5, 80), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(img->At(70, 80), (Color32{0, 0, 0, 255}));
}

TEST_F(RenderOffscreen, WritableTextureChangesShowAfterApply) {
    auto texture = WritableTexture::Create("cover", 4, 4, {1, 1, 1, 1});
    auto sprite = Sprite::Whole(texture);
    auto r = Canvas({4, 4});
    auto draw = [&] {
        r->BeginFrame({0, 0, 0, 1});
        r->DrawSprite(SpriteDraw::Place(sprite.get(), {0, 0, 4, 4}));
        auto img = r->ReadPixels();
        r->EndFrame();
        return *img;
    };
    EXPECT_EQ(draw().At(0, 3), (Color32{255, 255, 255, 255}));
    // GetPixel sees the change at once, but the renderer draws the old pixel until Apply. After
    // that the transparent pixel lets the black background through.
    texture->SetPixel(0, 0, {0, 0, 0, 0});
    EXPECT_EQ(texture->GetPixel(0, 0).a, 0);
    EXPECT_EQ(draw().At(0, 3), (Color32{255, 255, 255, 255}));
    texture->Apply();
    // y counts from the bottom row: pixel (0, 0) is the image's lower-left corner.
    EXPECT_EQ(draw().At(0, 3), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(texture->GetPixel(-1, 0), (Color{0, 0, 0, 0}));
}

TEST_F(RenderOffscreen, TextMeasuresWrapsAlignsAndFits) {
    auto r = Canvas({400, 200});
    r->SetDefaultFont(SourceFont());
    TextDraw t;
    t.text = "Hello world";
    t.fontSize = 40;
    t.rect = {0, 100, 400, 100};
    const Vector2 one = r->MeasureText(t);
    EXPECT_GT(one.x, 150);
    EXPECT_LT(one.x, 300);
    // The line is more than 150 wide, so this width forces a break and the text takes two lines.
    t.rect.width = 150;
    const Vector2 wrapped = r->MeasureText(t);
    EXPECT_NEAR(wrapped.y, one.y * 2, 0.5f);
    t.wrap = false;
    EXPECT_FLOAT_EQ(r->MeasureText(t).x, one.x);

    // The copy inherits wrap = false, so the longer text can fit only by shrinking.
    TextDraw fit = t;
    fit.text = "A rather long line of text";
    fit.rect = {0, 0, 200, 40};
    fit.bestFit = true;
    const float fitted = r->FittedFontSize(fit);
    EXPECT_LT(fitted, 40);
    // Measuring again at the fitted size, with fitting off, proves that the size really fits; half
    // a pixel is allowed as tolerance.
    fit.fontSize = fitted;
    fit.bestFit = false;
    EXPECT_LE(r->MeasureText(fit).x, 200.5f);

    // Right-aligned red text lands on the right; rich-text colour reaches the pixels.
    r->BeginFrame({0, 0, 0, 1});
    TextDraw right;
    right.text = "<color=#FF0000>HH</color>";
    right.fontSize = 40;
    right.alignment = TextAnchor::MiddleRight;
    right.rect = {0, 0, 400, 200};
    r->DrawText(right);
    const auto img = r->ReadPixels();
    // minX starts at the canvas width and stays there when nothing red is found, which would pass
    // the position check, so the number of red pixels is checked as well.
    int minX = 400, redPixels = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x) {
            const Color32 p = img->At(x, y);
            if (p.r > 200 && p.g < 50) {
                ++redPixels;
                minX = std::min(minX, x);
            }
        }
    EXPECT_GT(redPixels, 100);
    EXPECT_GT(minX, 300);
}

TEST_F(RenderOffscreen, SameDrawsGiveTheSamePixelsAndTheSamePng) {
    auto scene = [&](IRenderer& r) {
        r.SetDefaultFont(SourceFont());
        r.BeginFrame({0.2f, 0.5f, 0.9f, 1});
        r.DrawSprite(SpriteDraw::Place(white.get(), {20, 20, 120, 60}, {1, 0.8f, 0.2f, 1}));
        SpriteDraw turned = SpriteDraw::Place(white.get(), {150, 100, 60, 60}, {0.3f, 0.9f, 0.4f, 0.8f});
        turned.transform = Transform2D::Around({180, 130}, 30, {1.2f, 0.8f});
        r.DrawSprite(turned);
        SpriteDraw radial = SpriteDraw::Place(white.get(), {220, 20, 60, 60}, {1, 0.3f, 0.3f, 1});
        radial.type = ImageType::Filled;
        radial.fillAmount = 0.62f;
        r.DrawSprite(radial);
        TextDraw t;
        t.text = "Quadrace <b>1,234</b> <color=yellow>coins</color>";
        t.fontSize = 24;
        t.rect = {10, 150, 280, 40};
        t.alignment = TextAnchor::MiddleCenter;
        r.DrawText(t);
        auto pixels = r.ReadPixels();
        r.EndFrame();
        return *pixels;
    };
    auto first = Canvas({300, 200}), second = Canvas({300, 200});
    const Image a = scene(*first), b = scene(*second);
    EXPECT_EQ(a, b);

    // A folder of this run's own: two test runs at once (a dev and a sanitizer build) would
    // otherwise write and remove the same files.
    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("quadrace-render-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(first->SavePNG(dir / "a.png"));
    ASSERT_TRUE(second->SavePNG(dir / "b.png"));
    const auto pngA = ReadFile(dir / "a.png");
    EXPECT_FALSE(pngA.empty());
    EXPECT_EQ(pngA, ReadFile(dir / "b.png"));
    std::filesystem::remove_all(dir);
}

TEST_F(RenderOffscreen, TextAtOneSizeIsTheSameAfterOtherSizesWereDrawn) {
    auto text = [&](IRenderer& r, int size) {
        r.BeginFrame({0, 0, 0, 1});
        TextDraw t;
        t.text = "Quadrace <b>1,234</b> coins";
        t.fontSize = static_cast<float>(size);
        t.rect = {0, 0, 300, 100};
        r.DrawText(t);
        const Vector2 measured = r.MeasureText(t);
        auto pixels = r.ReadPixels();
        r.EndFrame();
        return std::pair{measured, *pixels};
    };
    auto fresh = Canvas({300, 100}), switched = Canvas({300, 100});
    fresh->SetDefaultFont(SourceFont());
    switched->SetDefaultFont(SourceFont());
    const auto expected = text(*fresh, 30);
    // Size 30 is drawn once among the others and again after 22, so the comparison covers the
    // return to a size used before.
    for (int size : {13, 47, 30, 22}) text(*switched, size);
    const auto seen = text(*switched, 30);
    EXPECT_EQ(seen.first, expected.first);
    EXPECT_EQ(seen.second, expected.second);
}

TEST_F(RenderOffscreen, HalfScaleCanvasDrawsAtHalfThePixels) {
    auto r = Canvas({1080, 1920}, 0.25f);
    EXPECT_FLOAT_EQ(r->PixelScale(), 0.25f);
    r->BeginFrame({0, 0, 0, 1});
    r->DrawSprite(SpriteDraw::Place(white.get(), {0, 0, 540, 960}));
    const auto img = r->ReadPixels();
    ASSERT_EQ(img->Width(), 270);
    ASSERT_EQ(img->Height(), 480);
    // At scale 0.25 the 540 × 960 sprite covers 135 × 240 pixels: columns 0 to 134 and, being at
    // the bottom, rows 240 to 479. The three points lie just inside and just outside these edges.
    EXPECT_TRUE(Lit(img->At(134, 250)));
    EXPECT_FALSE(Lit(img->At(136, 250)));
    EXPECT_FALSE(Lit(img->At(100, 238)));
}

TEST(RenderWindow, MapsWindowPointsToTheCanvas) {
    Debug::SetEcho(false);
    auto window = WindowBackend::Create({"test", 540, 960, 1080, true, false});
    // This test has no fixture, so echo is switched back on here, before a skip can leave the
    // function.
    Debug::SetEcho(true);
    if (!window) GTEST_SKIP() << "no video driver";
    EXPECT_EQ(window->Renderer().CanvasSize(), (Vector2{1080, 1920}));
    // The canvas is twice the window in each direction and y is flipped: window y 480 gives 1920 -
    // 2 × 480 = 960, and the window's top, 0, gives 1920.
    const Vector2 centre = window->WindowToCanvas({270, 480});
    EXPECT_NEAR(centre.x, 540, 0.01);
    EXPECT_NEAR(centre.y, 960, 0.01);
    const Vector2 topLeft = window->WindowToCanvas({0, 0});
    EXPECT_NEAR(topLeft.x, 0, 0.01);
    EXPECT_NEAR(topLeft.y, 1920, 0.01);
    window->Renderer().BeginFrame({1, 1, 1, 1});
    window->Renderer().EndFrame();
    EXPECT_TRUE(window->PollEvents().pointer.empty());
}

// A page wider than the portrait layout keeps the layout's height and shows it letterboxed, centred.
TEST(RenderWindow, AFixedCanvasHeightLetterboxesAWideWindow) {
    Debug::SetEcho(false);
    WindowOptions options{"wide", 1200, 600, 1080, true, false};
    options.canvasHeight = 1920;
    auto window = WindowBackend::Create(options);
    Debug::SetEcho(true);
    if (!window) GTEST_SKIP() << "no video driver";
    EXPECT_EQ(window->Renderer().CanvasSize(), (Vector2{1080, 1920}));
    // Within a pixel: the letterbox's bars are whole pixels.
    const Vector2 centre = window->WindowToCanvas({600, 300});
    EXPECT_NEAR(centre.x, 540, 2);
    EXPECT_NEAR(centre.y, 960, 2);
    // The canvas spans the window's height; its left edge lies right of the window's.
    EXPECT_NEAR(window->WindowToCanvas({600, 0}).y, 1920, 2);
    EXPECT_NEAR(window->WindowToCanvas({600, 600}).y, 0, 2);
    const float leftEdge = 600 - 1080.0f * 600 / 1920 / 2;
    EXPECT_NEAR(window->WindowToCanvas({leftEdge, 300}).x, 0, 2);
}

TEST(RenderWindow, TellsSoftwareRasterisersByTheirGlRendererName) {
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    for (const auto& [name, software] : cases) EXPECT_EQ(WindowBackend::IsSoftwareRasterizer(name), software) << name;
}
