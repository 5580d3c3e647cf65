#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/Debug.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/backend/OffscreenBackend.h"
#include "engine/render/Font.h"
#include "engine/render/IRenderer.h"
#include "tests/support/GoldenImage.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Pictures for people to look at go beside the asset tree, in the build folder.
fs::path ScreenshotDir() {
    // parent_path drops the last part of the path, so build/data gives build/screenshots. With a
    // trailing slash just the slash would go, and the pictures would land inside the asset tree.
    return fs::path(QUADRACE_DATA_DIR).parent_path() / "screenshots";
}

const Color kBackdrop = Color::FromRGBA(0x8fa3bfff);
const Color kWhite{1, 1, 1, 1};

class SheetRender : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        // The reset and the root come before the loads, because the paths below are relative to
        // that root. A failed assert here keeps the test body from running, so the tests use both
        // handles without checking them.
        AssetSystem::Get().Reset();
        AssetSystem::Get().SetRoot(QUADRACE_DATA_DIR);
        font = AssetSystem::Get().LoadFont("Assets/AssetBundle/Fonts/DejaVuSans.ttf");
        common = AssetSystem::Get().LoadAtlas("Assets/AssetBundle/Atlas/Common.json");
        ASSERT_TRUE(font);
        ASSERT_TRUE(common);
    }
    void TearDown() override {
        AssetSystem::Get().Reset();
        Debug::SetEcho(true);
    }

    // Returns a borrowed pointer, so the atlas in common has to stay loaded while it is used. An
    // unknown name is reported as a failure, yields null and does not end the test.
    const Sprite* S(const char* name) {
        auto s = common->Find(name);
        EXPECT_TRUE(s) << name;
        return s.get();
    }

    void Label(IRenderer& r, const std::string& text, Rect rect, float size, Color color = kWhite,
               TextAnchor align = TextAnchor::MiddleCenter, FontStyle style = FontStyle::Bold) {
        TextDraw t;
        t.text = text;
        t.fontSize = size;
        t.color = color;
        t.alignment = align;
        t.style = style;
        t.rect = rect;
        r.DrawText(t);
    }

    void Sliced(IRenderer& r, const char* sprite, Rect rect, Color color = kWhite) {
        SpriteDraw d = SpriteDraw::Place(S(sprite), rect, color);
        d.type = ImageType::Sliced;
        r.DrawSprite(d);
    }

    // A start screen put together from the shared sprites, as the game's screens will be.
    Image SampleScreen(IRenderer& r) {
        r.SetDefaultFont(font);
        r.BeginFrame({0, 0, 0, 1});
        r.DrawSprite(SpriteDraw::Place(S("loading_bg"), {0, 0, 1080, 1920}));
        r.DrawSprite(SpriteDraw::Place(S("logo"), {120, 1420, 840, 340}));

        // Top bar: coins, cash, cups.
        Sliced(r, "bar_track", {40, 1800, 320, 80});
        r.DrawSprite(SpriteDraw::Place(S("icon_coin"), {30, 1787, 100, 106}));
        Label(r, "12,480", {130, 1800, 220, 80}, 40);
        Sliced(r, "bar_track", {390, 1800, 320, 80});
        r.DrawSprite(SpriteDraw::Place(S("icon_cash"), {370, 1794, 116, 78}));
        Label(r, "$25.00", {480, 1800, 220, 80}, 40);
        Sliced(r, "bar_track", {740, 1800, 300, 80});
        r.DrawSprite(SpriteDraw::Place(S("icon_cup"), {730, 1780, 96, 106}));
        Label(r, "356", {820, 1800, 200, 80}, 40);

        // A panel with a message.
        Sliced(r, "panel", {90, 820, 900, 520});
        Label(r, "Daily reward", {90, 1230, 900, 80}, 56, Color::FromRGBA(0x2b3a67ff));
        TextDraw body;
        body.text =
            "Roll the dice, race your four tokens home and collect <color=#F29D00><b>coins</b></color> "
            "and <color=#1E9448><b>cash</b></color> on the way!";
        body.fontSize = 40;
        body.color = Color::FromRGBA(0x55627fff);
        body.alignment = TextAnchor::UpperCenter;
        body.rect = {150, 980, 780, 230};
        r.DrawText(body);
        // The stars start at x 330, 480 and 630 and are 120 wide, so the row spans 330 to 750 and
        // is centred on 540, the middle of the screen.
        for (int i = 0; i < 3; ++i) {
            r.DrawSprite(SpriteDraw::Place(S("icon_star"), {330.0f + i * 150, 860, 120, 120}));
        }
        SpriteDraw close = SpriteDraw::Place(S("btn_close"), {920, 1270, 110, 118});
        r.DrawSprite(close);

        // Buttons.
        Sliced(r, "btn_green", {240, 600, 600, 150});
        // The label shares the button's top edge, 750, but starts 14 higher at the bottom, which
        // lifts the text centre by 7. The smaller buttons do the same with 12 and 6.
        Label(r, "PLAY", {240, 614, 600, 136}, 64);
        Sliced(r, "btn_blue", {240, 420, 290, 130});
        Label(r, "Online", {240, 432, 290, 118}, 44);
        Sliced(r, "btn_orange", {550, 420, 290, 130});
        Label(r, "Shop", {550, 432, 290, 118}, 44);

        // Round buttons, one turned, a radial timer and ticks.
        r.DrawSprite(SpriteDraw::Place(S("btn_round"), {60, 560, 140, 150}, Color::FromRGBA(0xffc629ff)));
        SpriteDraw arrow = SpriteDraw::Place(S("icon_arrow"), {86, 600, 88, 88}, Color::FromRGBA(0x2b3a67ff));
        // The pivot is the centre of the arrow's rectangle, 86 + 44 and 600 + 44, so the half turn
        // leaves it in place. Moving the rectangle means moving the pivot too.
        arrow.transform = Transform2D::Around({130, 644}, 180, {1, 1});
        r.DrawSprite(arrow);
        // The dark disc goes down first and the timer fills 0.7 of the same rectangle over it, so
        // the remaining 0.3 shows dark.
        r.DrawSprite(SpriteDraw::Place(S("white_circle"), {890, 580, 130, 130}, {0, 0, 0, 0.25f}));
        SpriteDraw timer =
            SpriteDraw::Place(S("white_circle"), {890, 580, 130, 130}, Color::FromRGBA(0x4cd964ff));
        timer.type = ImageType::Filled;
        timer.fillAmount = 0.7f;
        r.DrawSprite(timer);
        Label(r, "7", {890, 580, 130, 130}, 56);
        r.DrawSprite(SpriteDraw::Place(S("icon_tick"), {380, 260, 92, 92}));
        r.DrawSprite(SpriteDraw::Place(S("icon_cross"), {600, 260, 88, 92}));

        // The loading bar.
        Sliced(r, "bar_track", {140, 130, 800, 60});
        // The fill sits 8 inside the track on each side: 800 - 16 = 784 is the full width, and 62%
        // of it is about 486.
        SpriteDraw fill = SpriteDraw::Place(S("bar_fill"), {148, 138, 784 * 0.62f, 44});
        fill.type = ImageType::Sliced;
        r.DrawSprite(fill);
        Label(r, "Loading... 62%", {140, 60, 800, 60}, 36, kWhite, TextAnchor::MiddleCenter,
              FontStyle::Normal);
        Label(r, "Privacy Policy", {140, 10, 800, 44}, 28, {1, 1, 1, 0.8f}, TextAnchor::MiddleCenter,
              FontStyle::Normal);

        // The pixels are read while the frame is still open. A failed read becomes an empty image,
        // after the frame has been closed all the same.
        auto pixels = r.ReadPixels();
        r.EndFrame();
        return pixels ? *pixels : Image();
    }

    std::shared_ptr<Font> font;
    std::shared_ptr<SpriteAtlas> common;
};

}  // namespace

TEST_F(SheetRender, SampleScreenIsTheSameOnEveryRun) {
    auto first = OffscreenBackend::Create({1080, 1920}, 0.5f);
    auto second = OffscreenBackend::Create({1080, 1920}, 0.5f);
    ASSERT_TRUE(first && second);
    const Image a = SampleScreen(*first);
    ASSERT_FALSE(a.Empty());
    EXPECT_EQ(a, SampleScreen(*second));
    // A second frame on the same renderer (with everything cached) draws the same picture too, but
    // for soft edges of sprites drawn from copies made ready at their size and colour, where a level
    // may round differently; from then on every frame is the same.
    const Image cached = SampleScreen(*first);
    EXPECT_TRUE(testsupport::SameWithinTolerance(cached, a));
    EXPECT_EQ(cached, SampleScreen(*first));
    EXPECT_TRUE(first->SavePNG(ScreenshotDir() / "sample_screen.png"));
}

TEST_F(SheetRender, ContactSheetsShowEverySprite) {
    // One picture per sheet: every sprite at its own size with its name, and the nine-slice
    // sprites stretched as well.
    for (const auto& entry :
         fs::directory_iterator(fs::path(QUADRACE_DATA_DIR) / "Assets/AssetBundle/Atlas")) {
        if (entry.path().extension() != ".json") continue;
        const std::string sheet = entry.path().stem().string();
        auto atlas = AssetSystem::Get().LoadAtlas("Assets/AssetBundle/Atlas/" + sheet + ".json");
        ASSERT_TRUE(atlas) << sheet;

        const float cell = 270, labelHeight = 40;
        const int columns = 4;
        std::vector<const Sprite*> sliced;
        for (const auto& s : atlas->Sprites())
            if (!s->border.IsZero()) sliced.push_back(s.get());
        // Rounds up, so a part-filled last row counts: 9 sprites in 4 columns give (9 + 3) / 4 = 3
        // rows.
        const int rows = static_cast<int>((atlas->Sprites().size() + columns - 1) / columns);
        // Nine sprites with three sliced ones need 3 * 270 + 2 * 220 + 40 = 1290, since the sliced
        // samples go two to a row and an odd one still takes a full row.
        const float height = rows * cell + (sliced.empty() ? 0 : 220.0f * ((sliced.size() + 1) / 2)) + 40;
        auto r = OffscreenBackend::Create({1080, height}, 1);
        ASSERT_TRUE(r);
        r->SetDefaultFont(font);
        r->BeginFrame(kBackdrop);
        for (size_t i = 0; i < atlas->Sprites().size(); ++i) {
            const Sprite& s = *atlas->Sprites()[i];
            const float cx = (i % columns) * cell, top = height - (i / columns) * cell;
            const Vector2 size = s.Size();
            // Shrinks to fit the 250 by 210 picture area but does not enlarge: a 500 by 100 sprite
            // gets 0.5, a 50 by 50 one stays at 1.
            const float k = std::min({1.0f, (cell - 20) / size.x, (cell - labelHeight - 20) / size.y});
            // Centres the scaled sprite on the point 115 below the cell's top. The picture area
            // ends at 220 and the label begins at 230, so the two cannot overlap.
            const Rect rect{cx + (cell - size.x * k) / 2,
                            top - 10 - (cell - labelHeight - 20) / 2 - size.y * k / 2, size.x * k,
                            size.y * k};
            r->DrawSprite(SpriteDraw::Place(&s, rect));
            Label(*r, s.name, {cx, top - cell, cell, labelHeight}, 22, kWhite, TextAnchor::MiddleCenter,
                  FontStyle::Normal);
        }
        float y = height - rows * cell - 20;
        for (size_t i = 0; i < sliced.size(); ++i) {
            const float x = (i % 2) * 540.0f + 30;
            // Steps down once per pair, before the left sample is placed. The last pair ends up at
            // y = 20, which is what the extra 40 in the height leaves room for.
            if (i % 2 == 0) y -= 220;
            SpriteDraw d = SpriteDraw::Place(sliced[i], {x, y + 40, 480, 160});
            d.type = ImageType::Sliced;
            r->DrawSprite(d);
            Label(*r, sliced[i]->name + " (sliced)", {x, y, 480, 40}, 22, kWhite, TextAnchor::MiddleCenter,
                  FontStyle::Normal);
        }
        EXPECT_TRUE(r->SavePNG(ScreenshotDir() / ("sheet_" + sheet + ".png"))) << sheet;
        r->EndFrame();
    }
}
