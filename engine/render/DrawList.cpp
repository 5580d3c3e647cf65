#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/render/Sprite.h"

namespace engine {

void DrawList::AddSprite(const SpriteDraw& draw) {
    SpriteCommand c;
    c.draw = draw;
    if (draw.sprite) {
        if (draw.sprite->texture) {
            c.textureId = draw.sprite->texture->Id();
            c.textureVersion = draw.sprite->texture->Version();
        }
        c.textureRect = draw.sprite->textureRect;
        c.border = draw.sprite->border;
    }
    _commands.emplace_back(c);
}

void DrawList::AddLayerEnd() {
    if (_layerEnd != kNoLayer) return;
    _layerEnd = _commands.size();
    _commands.emplace_back(LayerEndCommand{});
}

void DrawList::Append(const DrawList& other) {
    if (other._layerEnd != kNoLayer && _layerEnd == kNoLayer) _layerEnd = _commands.size() + other._layerEnd;
    _commands.insert(_commands.end(), other._commands.begin(), other._commands.end());
}

void DrawList::Clear() {
    _commands.clear();
    _layerEnd = kNoLayer;
}

bool DrawList::SamePrefix(const DrawList& other, size_t count) const {
    if (_commands.size() < count || other._commands.size() < count) return false;
    return std::equal(_commands.begin(), _commands.begin() + static_cast<std::ptrdiff_t>(count),
                      other._commands.begin());
}

namespace {

// The canvas rectangle that a sprite draw's rectangle covers once mapped.
Rect DrawListSpriteBounds(const SpriteDraw& d) {
    const Vector2 corners[] = {d.transform.Apply({d.rect.x, d.rect.y}),
                               d.transform.Apply({d.rect.x + d.rect.width, d.rect.y}),
                               d.transform.Apply({d.rect.x, d.rect.y + d.rect.height}),
                               d.transform.Apply({d.rect.x + d.rect.width, d.rect.y + d.rect.height})};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The canvas rectangle a text draw may reach: its own rectangle, widened on every side by what its
// laid-out block overflows it and by a font size for glyphs reaching past their line.
Rect DrawListTextBounds(const TextDraw& d, IRenderer& measurer) {
    const Vector2 size = measurer.MeasureText(d);
    const float dx = std::max(0.0f, size.x - d.rect.width) + d.fontSize;
    const float dy = std::max(0.0f, size.y - d.rect.height) + d.fontSize;
    SpriteDraw area;
    area.rect = {d.rect.x - dx, d.rect.y - dy, d.rect.width + 2 * dx, d.rect.height + 2 * dy};
    area.transform = d.transform;
    return DrawListSpriteBounds(area);
}

std::optional<Rect> DrawListBounds(const DrawList::Command& c, IRenderer& measurer) {
    if (const auto* s = std::get_if<DrawList::SpriteCommand>(&c)) return DrawListSpriteBounds(s->draw);
    if (const auto* t = std::get_if<TextDraw>(&c)) return DrawListTextBounds(*t, measurer);
    return std::nullopt;
}

Rect DrawListUnion(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.width, b.x + b.width) - x0, std::max(a.y + a.height, b.y + b.height) - y0};
}

}  // namespace

std::optional<Rect> DrawList::ChangedArea(const DrawList& other, size_t count, float margin,
                                          IRenderer& measurer) const {
    if (_commands.size() < count || other._commands.size() < count) return std::nullopt;
    std::optional<Rect> area;
    for (size_t i = 0; i < count; ++i) {
        const Command& mine = _commands[i];
        const Command& theirs = other._commands[i];
        if (mine == theirs) continue;
        std::optional<Rect> was = DrawListBounds(theirs, measurer), is = DrawListBounds(mine, measurer);
        if (!was || !is || mine.index() != theirs.index()) return std::nullopt;
        const Rect both = DrawListUnion(*was, *is);
        area = area ? DrawListUnion(*area, both) : both;
    }
    if (area) *area = {area->x - margin, area->y - margin, area->width + 2 * margin, area->height + 2 * margin};
    return area;
}

void DrawList::Replay(IRenderer& renderer, size_t begin, size_t end) const {
    end = std::min(end, _commands.size());
    if (begin < end) renderer.WillDraw(*this, begin, end);
    for (size_t i = begin; i < end; ++i) {
        const Command& c = _commands[i];
        if (const auto* s = std::get_if<SpriteCommand>(&c)) {
            renderer.DrawSprite(s->draw);
        } else if (const auto* t = std::get_if<TextDraw>(&c)) {
            renderer.DrawText(*t);
        } else if (const auto* p = std::get_if<PushClipCommand>(&c)) {
            renderer.PushClip(p->rect);
        } else if (std::holds_alternative<PopClipCommand>(c)) {
            renderer.PopClip();
        }
    }
}

void DrawRecorder::DrawSprite(const SpriteDraw& draw) {
    if (_list) _list->AddSprite(draw);
}

void DrawRecorder::DrawText(const TextDraw& draw) {
    if (_list) _list->AddText(draw);
}

void DrawRecorder::PushClip(const Rect& canvasRect) {
    _clips.push_back(canvasRect);
    if (_list) _list->AddPushClip(canvasRect);
}

void DrawRecorder::PopClip() {
    if (_clips.empty()) {
        Debug::LogWarning("PopClip without a matching PushClip");
        return;
    }
    _clips.pop_back();
    if (_list) _list->AddPopClip();
}

}  // namespace engine
