/*
 * Erases discs from a copy of the cover by setting pixel alpha to 0, and finishes the cover once
 * the counted share is large enough. Each touch runs through ErasePoint, which converts the
 * position, erases, uploads the texture and refreshes the share. Init must succeed first; after
 * the finish, pointer input is ignored until the next Init.
 */
#include "scratch/PixelEraser.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/render/Texture.h"
#include "shell/MyLog.h"

using Framework::MyLog;

// State from an earlier cover is cleared before the copy is tried, so a failure leaves no old
// texture to erase.
bool PixelEraser::Init(const engine::Texture& cover) {
    isFinish = false;
    eraseLength = 0;
    tempPercent = 0;
    eraseTexture = engine::WritableTexture::CopyOf(cover);
    if (!eraseTexture) {
        textureWidth = textureHeight = 0;
        textureLength = 0;
        MyLog::LogError("EraseHandler: the pixels of cover \"" + cover.Name() + "\" cannot be read");
        return false;
    }
    eraseTexture->Apply();
    textureWidth = eraseTexture->Width();
    textureHeight = eraseTexture->Height();
    MyLog::Log(std::to_string(textureWidth) + " - " + std::to_string(textureHeight));
    textureLength = static_cast<float>(static_cast<int64_t>(textureWidth) * textureHeight);
    return true;
}

void PixelEraser::OnPointerDown(engine::Vector2 screenPos) {
    if (isFinish) return;
    tempLastPoint = screenPos;
    ErasePoint(screenPos);
}

void PixelEraser::OnDrag(engine::Vector2 screenPos) {
    if (isFinish) return;
    const float dx = screenPos.x - tempLastPoint.x;
    const float dy = screenPos.y - tempLastPoint.y;
    // Squared distances save the root. Skipped moves leave tempLastPoint alone, so slow small
    // steps add up until they reach drawOffset.
    if (dx * dx + dy * dy < drawOffset * drawOffset) return;
    ErasePoint(screenPos);
    tempLastPoint = screenPos;
}

// Erases regardless of drawOffset, so the last short stretch of a drag is not lost.
void PixelEraser::OnPointerUp(engine::Vector2 screenPos) {
    if (isFinish) return;
    ErasePoint(screenPos);
}

void PixelEraser::ErasePoint(engine::Vector2 screenPos) {
    if (!eraseTexture) return;
    const engine::Vector2 local = screenToLocal ? screenToLocal(screenPos) : screenPos;
    // Far-off or invalid points would not survive the conversion to a pixel index.
    constexpr float kFar = 1e9f;
    // The negated test also rejects NaN, for which both comparisons are false.
    if (!(std::fabs(local.x) < kFar && std::fabs(local.y) < kFar)) return;
    // Local 0 is the centre: on a texture 200 wide it maps to pixel 100, and -100 maps to pixel 0.
    const int px = static_cast<int>(std::trunc(local.x)) + textureWidth / 2;
    const int py = static_cast<int>(std::trunc(local.y)) + textureHeight / 2;
    if (!EraseDisc(px, py)) return;
    eraseTexture->Apply();
    RefreshErasePercent();
}

bool PixelEraser::EraseDisc(int px, int py) {
    if (px < 0 || py < 0 || px >= textureWidth || py >= textureHeight) return false;
    const int r = std::max(brushRadius, 0);
    const int64_t r2 = static_cast<int64_t>(r) * r;
    // Rows are cut to the texture here, and columns below, so the pixel calls stay in range.
    const int jFrom = std::max(-r, -py);
    const int jTo = std::min(r, textureHeight - 1 - py);
    for (int j = jFrom; j <= jTo; ++j) {
        const int64_t left = r2 - static_cast<int64_t>(j) * j;
        // Half the disc's width in this row: radius 5 at j = 3 leaves 16, so span 4. The two loops
        // correct a root that rounding put one off.
        int span = static_cast<int>(std::sqrt(static_cast<double>(left)));
        while (static_cast<int64_t>(span) * span > left) --span;
        while (static_cast<int64_t>(span + 1) * (span + 1) <= left) ++span;
        const int iFrom = std::max(-span, -px);
        const int iTo = std::min(span, textureWidth - 1 - px);
        for (int i = iFrom; i <= iTo; ++i) {
            engine::Color32 pixel = eraseTexture->GetPixel32(px + i, py + j);
            // Skipping clear pixels makes overlapping discs count each pixel once.
            if (pixel.a == 0) continue;
            pixel.a = 0;
            eraseTexture->SetPixel32(px + i, py + j, pixel);
            eraseLength += 1;
        }
    }
    return true;
}

void PixelEraser::RefreshErasePercent() {
    if (isFinish || textureLength <= 0) return;
    // Rounding comes before the comparison, so a share of 0.896 becomes 0.9 and already meets a
    // finishPercent of 0.9.
    const double share = static_cast<double>(eraseLength / textureLength);
    // nearbyint rounds halves to the even hundredth under the default rounding mode.
    tempPercent = static_cast<float>(std::nearbyint(share * 100.0) / 100.0);
    MyLog::Log("擦除百分比 : " + PercentText(tempPercent));
    if (tempPercent >= finishPercent) {
        // Set before the callbacks so that input they trigger cannot finish the cover twice.
        isFinish = true;
        if (hideCover) hideCover();
        if (eraseFinishEvent) eraseFinishEvent();
    }
}

std::string PixelEraser::PercentText(float percent) {
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, percent);
    return std::string(buf, result.ptr);
}
