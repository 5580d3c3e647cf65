// Every screen of the game (those of the screen configuration, and the loading screen and advert
// overlay with canvases of their own), laid out as the game lays it out (under the game's canvas, its
// safe-area panel fitted), on the phone and tablet shapes players have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "economy/UITopInfoView.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/assets/AssetSystem.h"
#include "engine/backend/OffscreenBackend.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/render/IRenderer.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "loading/GameScreens.h"
#include "shell/UIBase.h"
#include "shell/UIRoot.h"
#include "shell/UIUtils.h"
#include "tests/ui/all_prefabs/GameLayoutsFixture.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::ui::RectTransform;

/// A screen shape: its pixels and the system bars' insets (top and bottom, pixels) a phone of that
/// shape has.
struct ScreenShape {
    const char* name;
    int width;
    int height;
    float topInset;
    float bottomInset;
};

// 9:16 is the reference layout; the taller phones have a camera notch and a gesture bar.
constexpr ScreenShape kScreenShapes[] = {
    {"9:21", 1080, 2520, 110, 60}, {"9:19.5", 1080, 2340, 100, 60}, {"9:16", 1080, 1920, 0, 0},
    {"3:4", 1536, 2048, 0, 0},     {"4:5", 1080, 1350, 0, 0},
};

// Half a unit either way is rounding, not a fault.
constexpr float kLayoutSlack = 0.5f;

struct LaidOutScreen {
    std::string name;
    GameObject* root = nullptr;
    Framework::UIBase* screen = nullptr;
    RectTransform* safePanel = nullptr;
};

Rect WorldRect(const RectTransform& rect) {
    const auto c = rect.GetWorldCorners();
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const auto& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kLayoutSlack && inner.y >= outer.y - kLayoutSlack &&
           inner.x + inner.width <= outer.x + outer.width + kLayoutSlack &&
           inner.y + inner.height <= outer.y + outer.height + kLayoutSlack;
}

float OverlapArea(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > kLayoutSlack && h > kLayoutSlack ? w * h : 0;
}

std::string Describe(const Rect& r) {
    std::ostringstream out;
    out << "[" << r.x << ".." << r.x + r.width << " x " << r.y << ".." << r.y + r.height << "]";
    return out.str();
}

std::string PathBelow(const GameObject& node, const GameObject& top) {
    std::string path = node.GetName();
    for (engine::Transform* t = node.GetTransform()->GetParent(); t && t->GetGameObject() != &top;
         t = t->GetParent()) {
        path = t->GetGameObject()->GetName() + "/" + path;
    }
    return top.GetName() + "/" + path;
}

bool TakesTaps(const GameObject& node) {
    for (auto* g : node.GetComponentsInChildren<engine::ui::Graphic>()) {
        if (g->IsEnabled() && g->raycastTarget) return true;
    }
    return false;
}

bool Draws(const GameObject& node) {
    for (auto* g : node.GetComponentsInChildren<engine::ui::Graphic>()) {
        if (g->IsEnabled()) return true;
    }
    return false;
}

bool InsideScrollContent(const GameObject& node) {
    for (engine::Transform* t = node.GetTransform(); t; t = t->GetParent()) {
        if (auto* scroll = t->GetGameObject()->GetComponent<engine::ui::ScrollRect>()) {
            if (scroll->content && node.GetTransform()->IsChildOf(scroll->content)) return true;
        }
    }
    return false;
}

/// The panels of a screen: the blocks its layout is made of. Starting from the safe-area panel, a
/// bare node (a rectangle without components) that is stretched across its parent or spans the
/// reference layout's width is a layer that groups panels, so its children are looked at instead;
/// every other active child that draws something is a panel.
void CollectPanels(GameObject& node, float referenceWidth, std::vector<GameObject*>& out) {
    engine::Transform* t = node.GetTransform();
    for (int i = 0; i < t->GetChildCount(); ++i) {
        GameObject* child = t->GetChild(i)->GetGameObject();
        if (!child->ActiveInHierarchy()) continue;
        const auto* rect = child->GetTransformAs<RectTransform>();
        if (!rect) continue;
        const bool bare = child->GetComponents<engine::Component>().empty();
        const bool stretched = rect->anchorMin.x == 0 && rect->anchorMax.x == 1;
        if (bare && (stretched || WorldRect(*rect).width >= referenceWidth - kLayoutSlack)) {
            CollectPanels(*child, referenceWidth, out);
        } else if (Draws(*child)) {
            out.push_back(child);
        }
    }
}

/// Two panels clash when they overlap without one holding the other whole and both take taps: a
/// badge on a panel, a glow behind one or a pointer across a wheel (which take no taps) are laid out
/// on purpose; a panel half under another hides what it shows and steals its taps.
bool Clash(GameObject& a, GameObject& b) {
    const Rect ra = WorldRect(*a.GetTransformAs<RectTransform>());
    const Rect rb = WorldRect(*b.GetTransformAs<RectTransform>());
    return OverlapArea(ra, rb) > 0 && !Inside(ra, rb) && !Inside(rb, ra) && TakesTaps(a) && TakesTaps(b);
}

/// WCAG relative luminance of an sRGB colour.
double Luminance(engine::Color32 c) {
    auto channel = [](uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

/// WCAG contrast ratio, from 1 (none) to 21 (black on white).
double ContrastRatio(engine::Color32 a, engine::Color32 b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string Hex(engine::Color32 c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

int ColourDistance(engine::Color32 a, engine::Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

/// Large text may have 3:1 instead of 4.5:1: at 1080 units across a phone of about 360 points, 72
/// units are the 24 CSS pixels (18 pt) of WCAG's large text and 56 bold units its 14 pt bold.
bool IsLargeText(const engine::ui::Text& text) {
    return text.fontSize >= 72 || (text.fontSize >= 56 && text.fontStyle == engine::FontStyle::Bold);
}

class ScreenLayoutTest : public GameLayoutsFixture {
protected:
    void SetUp() override {
        GameLayoutsFixture::SetUp();
        engine::Clock::SetCurrent(std::make_shared<engine::ManualClock>(1.0 / 60.0));
    }
    void TearDown() override {
        GameLayoutsFixture::TearDown();
        engine::Clock::SetCurrent(nullptr);
        engine::Platform::Reset();
    }

    /// The game's canvas with every screen of the configuration under the layer of its kind, shown.
    std::vector<LaidOutScreen> BuildAllScreens() {
        auto& loader = engine::prefab::PrefabLoader::Get();
        auto rootTree = loader.Build("Assets/AssetBundle/Prefabs/UIRoot/UIRoot.prefab");
        if (!rootTree) return {};
        GameObject* rootObject = GameObject::Attach(std::move(rootTree));
        _root = rootObject->GetComponent<Framework::UIRoot>();
        _canvas = rootObject->GetComponent<engine::ui::Canvas>();
        std::vector<LaidOutScreen> screens;
        const auto text = engine::AssetSystem::Get().LoadText("Assets/AssetBundle/UIConfig/UIConfig.json");
        if (!text || !_root || !_canvas) return {};
        const auto config = nlohmann::json::parse(*text, nullptr, false);
        for (const auto& [name, path] : config.items()) {
            auto tree = loader.Build(path.get<std::string>());
            if (!tree) {
                ADD_FAILURE() << name << " does not build";
                continue;
            }
            auto* screen = tree->GetComponent<Framework::UIBase>();
            engine::Transform* layer = screen ? _root->GetLayer(screen->uiBaseType) : nullptr;
            GameObject* object = GameObject::Attach(std::move(tree), layer ? layer : _canvas->GetTransform());
            object->GetTransform()->SetParent(layer ? layer : _canvas->GetTransform(), false);
            object->SetActive(true);
            screens.push_back({name, object, screen, screen ? screen->AdaptationPanel : nullptr});
        }
        // The screens with canvases of their own: the loading screen and the advert overlay.
        for (const char* path : {"Assets/AssetBundle/Prefabs/Loading/UILoading.prefab",
                                 "Assets/AssetBundle/Prefabs/Common/AdOverlay.prefab"}) {
            auto tree = loader.Build(path);
            if (!tree) {
                ADD_FAILURE() << path << " does not build";
                continue;
            }
            GameObject* object = GameObject::Attach(std::move(tree));
            object->SetActive(true);
            screens.push_back({object->GetName(), object, nullptr, nullptr});
        }
        engine::Application::Instance().RunFrames(1);
        return screens;
    }

    /// Puts the platform on `shape` and lays the canvas and every safe-area panel out again, as the
    /// game does when it loads a screen.
    void UseShape(const ScreenShape& shape, std::vector<LaidOutScreen>& screens) {
        engine::Platform::SetScreenSize(shape.width, shape.height);
        engine::Platform::SetSafeArea({0, shape.bottomInset, static_cast<float>(shape.width),
                                       shape.height - shape.topInset - shape.bottomInset});
        _canvas->FitToScreen();
        for (LaidOutScreen& s : screens) {
            if (auto* own = s.root->GetComponent<engine::ui::Canvas>()) own->FitToScreen();
            if (s.safePanel) Framework::UIUtils::FitToSafeArea(s.safePanel);
        }
    }

    Rect CanvasRect() const { return WorldRect(*_canvas->GetTransformAs<RectTransform>()); }

    Framework::UIRoot* _root = nullptr;
    engine::ui::Canvas* _canvas = nullptr;
};

// On every shape: every control of every screen lies inside the safe area and inside every mask
// above it (so no close button is cut by an edge), every panel lies inside the safe area, and no two
// panels clash, within a screen or between a full-screen screen and the top bar shown above it.
TEST_F(ScreenLayoutTest, EveryScreenFitsEveryShapeWithoutCutControlsOrOverlappingPanels) {
    std::vector<LaidOutScreen> screens = BuildAllScreens();
    ASSERT_GE(screens.size(), 18u);
    const LaidOutScreen* topBar = nullptr;
    for (const LaidOutScreen& s : screens) {
        if (s.name == "UITopInfoView") topBar = &s;
    }
    ASSERT_NE(topBar, nullptr);
    ASSERT_NE(topBar->safePanel, nullptr);
    const float referenceWidth = _root->ReferenceWidth();

    for (const ScreenShape& shape : kScreenShapes) {
        UseShape(shape, screens);
        const Rect canvas = CanvasRect();
        EXPECT_GE(canvas.width, 1080 - kLayoutSlack) << shape.name;
        EXPECT_GE(canvas.height, 1920 - kLayoutSlack) << shape.name;
        for (const LaidOutScreen& s : screens) {
            // On the board the top bar drops its background, as the board screen asks it to.
            if (auto* top = topBar->root->GetComponent<UITopInfoView>()) {
                top->SetGameMode(s.screen && s.screen->uiBaseType == Framework::UIBaseType::Game);
            }
            std::vector<GameObject*> topPanels;
            CollectPanels(*topBar->safePanel->GetGameObject(), referenceWidth, topPanels);
            const Rect safe =
                s.safePanel ? WorldRect(*s.safePanel) : WorldRect(*s.root->GetTransformAs<RectTransform>());
            EXPECT_TRUE(Inside(safe, canvas)) << shape.name << " " << s.name;

            for (auto* button : s.root->GetComponentsInChildren<engine::ui::Button>()) {
                GameObject& node = *button->GetGameObject();
                if (InsideScrollContent(node)) continue;
                const Rect r = WorldRect(*node.GetTransformAs<RectTransform>());
                const std::string path = PathBelow(node, *s.root);
                EXPECT_TRUE(Inside(r, safe)) << shape.name << ": " << path << " " << Describe(r)
                                             << " is not inside the safe area " << Describe(safe);
                for (engine::Transform* t = node.GetTransform()->GetParent(); t; t = t->GetParent()) {
                    const RectTransform* maskRect = RectTransform::Of(t);
                    if (!maskRect || !t->GetGameObject()->GetComponent<engine::ui::RectMask>()) continue;
                    const Rect mask = WorldRect(*maskRect);
                    EXPECT_TRUE(Inside(r, mask)) << shape.name << ": " << path << " " << Describe(r)
                                                 << " is cut by the mask " << t->GetGameObject()->GetName();
                }
            }

            if (!s.safePanel) continue;
            std::vector<GameObject*> panels;
            CollectPanels(*s.safePanel->GetGameObject(), referenceWidth, panels);
            for (GameObject* panel : panels) {
                const Rect r = WorldRect(*panel->GetTransformAs<RectTransform>());
                EXPECT_TRUE(Inside(r, safe))
                    << shape.name << ": the panel " << PathBelow(*panel, *s.root) << " " << Describe(r)
                    << " is not inside the safe area " << Describe(safe);
            }
            const bool underTopBar = s.screen && (s.screen->uiBaseType == Framework::UIBaseType::Normal ||
                                                  s.screen->uiBaseType == Framework::UIBaseType::Game);
            std::vector<GameObject*> others = panels;
            if (underTopBar && &s != topBar) others.insert(others.end(), topPanels.begin(), topPanels.end());
            for (size_t i = 0; i < panels.size(); ++i) {
                for (size_t j = i + 1; j < others.size(); ++j) {
                    const Rect a = WorldRect(*panels[i]->GetTransformAs<RectTransform>());
                    const Rect b = WorldRect(*others[j]->GetTransformAs<RectTransform>());
                    const GameObject& bRoot = j < panels.size() ? *s.root : *topBar->root;
                    EXPECT_FALSE(Clash(*panels[i], *others[j]))
                        << shape.name << ": the panels " << PathBelow(*panels[i], *s.root) << " "
                        << Describe(a) << " and " << PathBelow(*others[j], bRoot) << " " << Describe(b)
                        << " overlap";
                }
            }
        }
    }
}

// Every text of every screen against what lies behind it, as drawn: the screen is rendered once
// with its texts hidden, which gives the background, and once with each text alone shown; the
// pixels that text changes are its glyphs. Its colour is read at the glyph cores (the pixels it
// changes most), so rich-text colours and faded groups count as drawn, and the contrast of core and
// background pixel pairs must reach WCAG AA for a fifth of the cores at least (the low fifth allows
// for anti-aliased edges). Texts the game shows later are checked as shown: a text under a switched
// off node is checked with its nodes switched on, an empty one (filled in by code) with a sample,
// and a transparent one (faded in by code) opaque. A screen with progress (a filled image, or a bar
// that grows from its track's left edge) is checked with its progress as laid out and full, since
// its text is read over both.
TEST_F(ScreenLayoutTest, EveryTextStandsOutFromWhatLiesBehindIt) {
    std::vector<LaidOutScreen> screens = BuildAllScreens();
    ASSERT_GE(screens.size(), 18u);
    const ScreenShape reference{"9:16", 540, 960, 0, 0};
    UseShape(reference, screens);
    auto renderer = engine::OffscreenBackend::Create({1080, 1920}, 0.5f);
    ASSERT_NE(renderer, nullptr);
    engine::ui::CanvasDrawer drawer(*renderer);
    auto render = [&] {
        drawer.Draw(engine::SceneManager::Instance().GetLoadedRoots());
        std::optional<engine::Image> pixels = renderer->ReadPixels();
        return pixels ? *pixels : engine::Image();
    };
    const engine::ui::CanvasCamera camera = _canvas->GetCamera();

    // The contrast of one text shown alone over `background`; nothing when it draws nowhere
    // (clipped away or covered).
    struct Reading {
        double ratio;
        engine::Color32 glyph, behind;
    };
    auto read = [&](engine::ui::Text& text, const engine::Image& background) -> std::optional<Reading> {
        text.SetEnabled(true);
        const engine::Image shown = render();
        text.SetEnabled(false);
        const Rect r = WorldRect(*text.GetTransformAs<RectTransform>());
        const engine::Vector2 low = camera.WorldToScreen({r.x, r.y, 0});
        const engine::Vector2 high = camera.WorldToScreen({r.x + r.width, r.y + r.height, 0});
        const int x0 = std::max(0, static_cast<int>(std::floor(low.x)));
        const int x1 = std::min(background.Width() - 1, static_cast<int>(std::ceil(high.x)));
        const int y0 = std::max(0, background.Height() - static_cast<int>(std::ceil(high.y)));
        const int y1 =
            std::min(background.Height() - 1, background.Height() - static_cast<int>(std::floor(low.y)));
        int strongest = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                strongest = std::max(strongest, ColourDistance(shown.At(x, y), background.At(x, y)));
        if (strongest < 24) return std::nullopt;
        std::vector<Reading> cores;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const engine::Color32 glyph = shown.At(x, y), behind = background.At(x, y);
                if (ColourDistance(glyph, behind) * 5 >= strongest * 4)
                    cores.push_back({ContrastRatio(glyph, behind), glyph, behind});
            }
        std::sort(cores.begin(), cores.end(),
                  [](const Reading& a, const Reading& b) { return a.ratio < b.ratio; });
        return cores[cores.size() / 5];
    };

    for (LaidOutScreen& s : screens) s.root->SetActive(false);
    int checked = 0;
    for (LaidOutScreen& s : screens) {
        s.root->SetActive(true);
        std::vector<engine::ui::Text*> texts = s.root->GetComponentsInChildren<engine::ui::Text>(true);
        std::erase_if(texts, [](engine::ui::Text* t) { return !t->IsEnabled(); });
        // Progress shows as a filled image, or as a bar pinned to its track's left edge that grows
        // from no width.
        std::vector<engine::ui::Image*> fills;
        std::vector<RectTransform*> bars;
        for (auto* image : s.root->GetComponentsInChildren<engine::ui::Image>(true)) {
            auto* rect = image->GetTransformAs<RectTransform>();
            if (image->type == engine::ImageType::Filled) {
                fills.push_back(image);
            } else if (rect && rect->anchorMin.x == 0 && rect->anchorMax.x == 0 && rect->sizeDelta.x == 0) {
                bars.push_back(rect);
            }
        }
        std::vector<float> laidOutFills;
        for (auto* fill : fills) laidOutFills.push_back(fill->fillAmount);

        for (int pass = 0; pass < (fills.empty() && bars.empty() ? 1 : 2); ++pass) {
            for (size_t i = 0; i < fills.size(); ++i) fills[i]->fillAmount = pass == 0 ? laidOutFills[i] : 1;
            for (RectTransform* bar : bars) {
                const RectTransform* track = RectTransform::Of(bar->GetParent());
                bar->sizeDelta.x = pass == 0 || !track ? 0 : track->GetRect().width;
            }
            for (auto* t : texts) t->SetEnabled(false);
            const engine::Image laidOut = render();
            ASSERT_FALSE(laidOut.Empty());
            for (auto* text : texts) {
                std::vector<GameObject*> switchedOn;
                for (engine::Transform* t = text->GetTransform(); t && t != s.root->GetTransform();
                     t = t->GetParent()) {
                    if (!t->GetGameObject()->ActiveSelf()) switchedOn.push_back(t->GetGameObject());
                }
                for (auto it = switchedOn.rbegin(); it != switchedOn.rend(); ++it) (*it)->SetActive(true);
                const std::string laidOutText = text->text;
                const float laidOutAlpha = text->color.a;
                if (text->text.empty()) text->text = "Sample 0%";
                if (text->color.a == 0) text->color.a = 1;
                const std::optional<Reading> reading = read(*text, switchedOn.empty() ? laidOut : render());
                text->text = laidOutText;
                text->color.a = laidOutAlpha;
                for (GameObject* node : switchedOn) node->SetActive(false);
                if (!reading) continue;
                const double needed = IsLargeText(*text) ? 3.0 : 4.5;
                ++checked;
                EXPECT_GE(reading->ratio, needed)
                    << PathBelow(*text->GetGameObject(), *s.root) << " \"" << text->text << "\""
                    << (pass == 1 ? " (progress full)" : "") << ": contrast " << reading->ratio
                    << ":1, needs " << needed << ":1 (" << Hex(reading->glyph) << " on "
                    << Hex(reading->behind) << ")";
            }
            for (auto* t : texts) t->SetEnabled(true);
        }
        for (size_t i = 0; i < fills.size(); ++i) fills[i]->fillAmount = laidOutFills[i];
        for (RectTransform* bar : bars) bar->sizeDelta.x = 0;
        s.root->SetActive(false);
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
