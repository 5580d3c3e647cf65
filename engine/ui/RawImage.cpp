/*
 * Draws one textured rectangle tinted by the graphic's colour, or a plain one from the shared
 * white sprite when no texture is set. Draw keeps a private sprite between frames and refreshes
 * its pixel rectangle from uvRect, so new values in the public fields show without a setter.
 */
#include "engine/ui/RawImage.h"

#include <cmath>

#include "engine/render/IRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/WritableTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

std::shared_ptr<WritableTexture> RawImage::GetWritableTexture() const {
    return std::dynamic_pointer_cast<WritableTexture>(texture);
}

void RawImage::SetNativeSize() {
    auto* rect = GetRectTransform();
    if (!rect || !texture) return;
    // With equal anchors the parent's size drops out, leaving sizeDelta as the whole size.
    rect->anchorMax = rect->anchorMin;
    rect->sizeDelta = {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
}

void RawImage::Draw(const GraphicDrawArgs& args) {
    Color c = GetDrawColor();
    c.a *= args.alpha;
    if (c.a <= 0) return;
    const Sprite* s = Image::WhiteSprite().get();
    if (texture) {
        if (!_sprite || _sprite->texture != texture) _sprite = Sprite::Whole(texture);
        // A uvRect of {0, 0.5, 1, 0.5} on a 64 by 64 texture gives y 0 and height 32, the upper
        // half.
        const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
        // uvRect counts from the bottom; texture rows count from the top.
        _sprite->textureRect = {static_cast<int>(std::lround(uvRect.x * w)),
                                static_cast<int>(std::lround((1 - uvRect.y - uvRect.height) * h)),
                                static_cast<int>(std::lround(uvRect.width * w)),
                                static_cast<int>(std::lround(uvRect.height * h))};
        s = _sprite.get();
    }
    SpriteDraw d;
    d.sprite = s;
    d.rect = args.rect;
    d.transform = args.toCanvas;
    d.color = c;
    args.renderer.DrawSprite(d);
}

}  // namespace engine::ui
