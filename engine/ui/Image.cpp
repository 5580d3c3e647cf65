#include "engine/ui/Image.h"

#include "engine/render/IRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/WritableTexture.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Fits a picture of `aspect` (width / height) inside `r`, centred.
Rect FitAspect(const Rect& r, float aspect) {
    if (aspect <= 0 || r.width <= 0 || r.height <= 0) return r;
    // A 200 by 100 rectangle with aspect 1 becomes 100 by 100, moved right by 50.
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return {r.x + (r.width - w) / 2, r.y, w, r.height};
    }
    const float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

}  // namespace

const std::shared_ptr<Sprite>& Image::WhiteSprite() {
    // A few pixels rather than one, so filtering at the edges never blends in transparent black.
    static const std::shared_ptr<Sprite> white = [] {
        std::shared_ptr<Sprite> s = Sprite::Whole(WritableTexture::Create("ui-white", 4, 4, {1, 1, 1, 1}));
        s->solidWhite = true;
        return s;
    }();
    return white;
}

void Image::SetNativeSize() {
    auto* rect = GetRectTransform();
    if (!rect || !sprite) return;
    // With both anchors at one point the parent's size no longer stretches the rectangle, so
    // sizeDelta alone sets it.
    rect->anchorMax = rect->anchorMin;
    rect->sizeDelta = sprite->Size();
}

void Image::Draw(const GraphicDrawArgs& args) {
    Color c = GetDrawColor();
    c.a *= args.alpha;
    if (c.a <= 0) return;
    const Sprite* s = sprite ? sprite.get() : WhiteSprite().get();
    SpriteDraw d;
    d.sprite = s;
    d.rect = args.rect;
    if (preserveAspect && sprite && type != ImageType::Sliced) {
        const Vector2 size = sprite->Size();
        if (size.y > 0) d.rect = FitAspect(args.rect, size.x / size.y);
    }
    d.transform = args.toCanvas;
    d.color = c;
    // Without a sprite only Sliced falls back to Simple; other types stay, so fillAmount still
    // reaches the renderer.
    d.type = sprite ? type : (type == ImageType::Sliced ? ImageType::Simple : type);
    d.fillMethod = fillMethod;
    d.fillAmount = Clamp01(fillAmount);
    d.fillClockwise = fillClockwise;
    args.renderer.DrawSprite(d);
}

}  // namespace engine::ui
