#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/assets/AssetSystem.h"
#include "engine/render/IRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/World.h"

namespace uitest {

/// An empty world on a manual clock (1/60 s a frame), the default screen, the built asset tree
/// with the test layouts of tests/ui/data laid over it.
class UITest : public testsupport::AssetWorldTest {
protected:
    void SetUp() override {
        AssetWorldTest::SetUp();
        engine::AssetSystem::Get().SetUpdatePath(std::string(QUADRACE_SOURCE_DIR) + "/tests/ui/data");
    }

    /// A screen-space canvas root (1080 wide) in the active scene.
    engine::GameObject* MakeCanvas(const std::string& name = "Canvas") {
        auto* go = engine::GameObject::Create<engine::ui::RectTransform>(name);
        go->AddComponent<engine::ui::CanvasScaler>();
        go->AddComponent<engine::ui::Canvas>();
        return go;
    }
    /// A child with a rectangle: anchors at `anchor` (both), size and anchored position as given.
    static engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent,
                                        engine::Vector2 size, engine::Vector2 pos = {},
                                        engine::Vector2 anchor = {0.5f, 0.5f}) {
        auto* go = engine::GameObject::Create<engine::ui::RectTransform>(name, parent->GetTransform());
        auto* rt = go->GetTransformAs<engine::ui::RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->sizeDelta = size;
        rt->anchoredPosition = pos;
        return go;
    }
};

/// A renderer that records what it is asked to draw.
class RecordingRenderer : public engine::IRenderer {
public:
    struct Draw {
        std::string kind;  // "sprite", "text", "push", "pop"
        std::string sprite;
        std::string text;
        engine::Color color;
        /// The drawn rectangle's lower-left and upper-right corners in canvas space.
        engine::Vector2 min, max;
        engine::Rect clip;
    };

    engine::Vector2 canvas{1080, 1920};
    std::vector<Draw> draws;

    engine::Vector2 CanvasSize() const override { return canvas; }
    float PixelScale() const override { return 1; }
    void BeginFrame(engine::Color) override { draws.clear(); }
    void EndFrame() override {}
    void DrawSprite(const engine::SpriteDraw& d) override {
        draws.push_back({"sprite",
                         d.sprite ? d.sprite->name : "",
                         "",
                         d.color,
                         d.transform.Apply({d.rect.x, d.rect.y}),
                         d.transform.Apply({d.rect.x + d.rect.width, d.rect.y + d.rect.height}),
                         {}});
    }
    void DrawText(const engine::TextDraw& d) override {
        draws.push_back({"text",
                         "",
                         d.text,
                         d.color,
                         d.transform.Apply({d.rect.x, d.rect.y}),
                         d.transform.Apply({d.rect.x + d.rect.width, d.rect.y + d.rect.height}),
                         {}});
    }
    engine::Vector2 MeasureText(const engine::TextDraw&) override { return {}; }
    float FittedFontSize(const engine::TextDraw& d) override { return d.fontSize; }
    void PushClip(const engine::Rect& r) override { draws.push_back({"push", "", "", {}, {}, {}, r}); }
    void PopClip() override { draws.push_back({"pop", "", "", {}, {}, {}, {}}); }
    void SetDefaultFont(std::shared_ptr<engine::Font>) override {}
    std::optional<engine::Image> ReadPixels() override { return std::nullopt; }
    bool SavePNG(const std::filesystem::path&) override { return false; }
};

}  // namespace uitest
