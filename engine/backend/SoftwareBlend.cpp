#include "engine/backend/SoftwareBlend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine::SoftwareBlend {

namespace {

// SDL's software blending multiplies 8-bit channels this way (truncating).
inline unsigned MulDiv255(unsigned a, unsigned b) {
    return a * b / 255;
}

// floor(x / 255) in each 16-bit lane of `x` (bytes 0 and 2), for lanes up to 255 * 255 + 255.
inline uint32_t Div255Lanes(uint32_t x) {
    return (x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8 & 0x00FF00FFu;
}

bool ClipTo(const Pixels& target, Area& area) {
    const int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
    const int x1 = std::min(area.x + area.w, target.width), y1 = std::min(area.y + area.h, target.height);
    if (x1 <= x0 || y1 <= y0) return false;
    area = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

inline uint32_t* Row(const Pixels& target, int y) {
    return reinterpret_cast<uint32_t*>(target.data + static_cast<std::ptrdiff_t>(y) * target.pitch);
}

// The range of columns [from, to) of a row whose picture coordinate `start + x * step` lies inside
// (-1, limit), where a bilinear sample still touches the picture.
void Inside(double start, double step, double limit, double& from, double& to) {
    if (std::fabs(step) < 1e-12) {
        if (start <= -1 || start >= limit) to = from;
        return;
    }
    double a = (-1 - start) / step, b = (limit - start) / step;
    if (a > b) std::swap(a, b);
    from = std::max(from, a);
    to = std::min(to, b);
}

}  // namespace

void Fill(const Pixels& target, Area area, Rgba color) {
    if (color.a == 0 || !ClipTo(target, area)) return;
    const unsigned a = color.a, inva = 255 - a;
    // The colour as SDL premultiplies it, at its channels' places (nothing added to the unused byte
    // of a format without alpha), split in the two lanes the pixels are worked in.
    uint32_t add = MulDiv255(color.r, a) << target.rShift | MulDiv255(color.g, a) << target.gShift |
                   MulDiv255(color.b, a) << target.bShift;
    if (target.hasAlpha) add |= a << target.aShift;
    const uint32_t addLo = add & 0x00FF00FF, addHi = (add >> 8) & 0x00FF00FF;
#ifdef __SSE2__
    // Four pixels at a time, each byte widened to 16 bits: the same sums as below.
    const __m128i zero = _mm_setzero_si128();
    const __m128i inv16 = _mm_set1_epi16(static_cast<short>(inva));
    const __m128i add16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(add)), zero);
    const __m128i one16 = _mm_set1_epi16(1);
    auto blend8 = [&](__m128i d16) {
        const __m128i x = _mm_mullo_epi16(d16, inv16);
        const __m128i q = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one16), _mm_srli_epi16(x, 8)), 8);
        return _mm_add_epi16(q, add16);
    };
#endif
    for (int y = area.y; y < area.y + area.h; ++y) {
        uint32_t* p = Row(target, y) + area.x;
        int i = 0;
#ifdef __SSE2__
        for (; i + 4 <= area.w; i += 4) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const __m128i lo = blend8(_mm_unpacklo_epi8(d, zero)), hi = blend8(_mm_unpackhi_epi8(d, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; i < area.w; ++i) {
            const uint32_t d = p[i];
            const uint32_t lo = Div255Lanes((d & 0x00FF00FF) * inva) + addLo;
            const uint32_t hi = Div255Lanes(((d >> 8) & 0x00FF00FF) * inva) + addHi;
            p[i] = lo | hi << 8;
        }
    }
}

void Transformed(const Pixels& target, Area clip, const Picture& picture, Vector2 topLeft, Vector2 right,
                 Vector2 down, Rgba mod) {
    if (mod.a == 0 || picture.width <= 0 || picture.height <= 0 || !ClipTo(target, clip)) return;
    const double det = static_cast<double>(right.x) * down.y - static_cast<double>(right.y) * down.x;
    if (std::fabs(det) < 1e-9) return;
    // The picture coordinate (in texels, their centres at .5) of an output point p is
    // (s * width, t * height), where p = topLeft + s * right + t * down.
    const double sx = picture.width / det, sy = picture.height / det;
    const double dXdx = down.y * sx, dXdy = -down.x * sx;
    const double dYdx = -right.y * sy, dYdy = right.x * sy;
    // Bounds of the parallelogram, within the clip.
    const Vector2 corners[4] = {topLeft, topLeft + right, topLeft + down, topLeft + right + down};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vector2& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    const int x0 = std::max(clip.x, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(clip.y, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(maxY)));
    const bool modded = mod.r != 255 || mod.g != 255 || mod.b != 255 || mod.a != 255;
    const int w = picture.width, h = picture.height;
    // The byte of a pixel that holds no colour: its alpha, or the unused one.
    const int spareShift =
        target.hasAlpha ? target.aShift : 48 - target.rShift - target.gShift - target.bShift;
    constexpr double kOne = 65536;
    const int64_t stepX = std::llround(dXdx * kOne), stepY = std::llround(dYdx * kOne);

    auto texel = [&](int x, int y) -> uint32_t {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return reinterpret_cast<const uint32_t*>(picture.data +
                                                 static_cast<std::ptrdiff_t>(y) * picture.pitch)[x];
    };
    // Two channels at a time (bytes 0 and 2, or 1 and 3 once shifted down), weights of 8 bits.
    auto lerp = [](uint32_t p, uint32_t q, uint32_t f) -> uint32_t {
        const uint32_t lo = ((p & 0x00FF00FF) * (256 - f) + (q & 0x00FF00FF) * f) >> 8 & 0x00FF00FF;
        const uint32_t hi = (((p >> 8) & 0x00FF00FF) * (256 - f) + ((q >> 8) & 0x00FF00FF) * f) & 0xFF00FF00;
        return lo | hi;
    };

    for (int y = y0; y < y1; ++y) {
        const double py = y + 0.5 - topLeft.y;
        // Picture coordinates at the centre of column 0 of this row, less half a texel (sample
        // positions between texel centres).
        const double rowX = (0.5 - topLeft.x) * dXdx + py * dXdy - 0.5;
        const double rowY = (0.5 - topLeft.x) * dYdx + py * dYdy - 0.5;
        double from = x0, to = x1;
        Inside(rowX, dXdx, w, from, to);
        Inside(rowY, dYdx, h, from, to);
        const int first = std::max(x0, static_cast<int>(std::ceil(from)));
        const int last = std::min(x1, static_cast<int>(std::ceil(to)));
        if (first >= last) continue;
        int64_t fx = std::llround((rowX + first * dXdx) * kOne);
        int64_t fy = std::llround((rowY + first * dYdx) * kOne);
        uint32_t* out = Row(target, y);
        for (int x = first; x < last; ++x, fx += stepX, fy += stepY) {
            const int ix = static_cast<int>(fx >> 16), iy = static_cast<int>(fy >> 16);
            const uint32_t wx = static_cast<uint32_t>(fx >> 8) & 0xFF,
                           wy = static_cast<uint32_t>(fy >> 8) & 0xFF;
            uint32_t p00, p10, p01, p11;
            if (ix >= 0 && iy >= 0 && ix + 1 < w && iy + 1 < h) {
                const uint32_t* r0 = reinterpret_cast<const uint32_t*>(
                                         picture.data + static_cast<std::ptrdiff_t>(iy) * picture.pitch) +
                                     ix;
                const uint32_t* r1 =
                    reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(r0) + picture.pitch);
                p00 = r0[0], p10 = r0[1], p01 = r1[0], p11 = r1[1];
            } else {
                p00 = texel(ix, iy), p10 = texel(ix + 1, iy), p01 = texel(ix, iy + 1),
                p11 = texel(ix + 1, iy + 1);
            }
            // Clear margins of a picture are common: nothing to blend there.
            if ((p00 | p10 | p01 | p11) >> 24 == 0) continue;
            const uint32_t s = lerp(lerp(p00, p10, wx), lerp(p01, p11, wx), wy);
            // Memory order R, G, B, A: little-endian bytes 0..3.
            unsigned sr = s & 0xFF, sg = (s >> 8) & 0xFF, sb = (s >> 16) & 0xFF, sa = s >> 24;
            if (modded) {
                sr = MulDiv255(sr, mod.r), sg = MulDiv255(sg, mod.g), sb = MulDiv255(sb, mod.b);
                sa = MulDiv255(sa, mod.a);
            }
            if (sa == 0) continue;
            // The sample at the output's channel places, full in the alpha's (or the unused byte's),
            // so that every lane blends alike: round((s * sa + d * (255 - sa)) / 255).
            const uint32_t placed =
                sr << target.rShift | sg << target.gShift | sb << target.bShift | 0xFFu << spareShift;
            const uint32_t d = out[x];
            const uint32_t inva = 255 - sa;
            const uint32_t lo =
                Div255Lanes((placed & 0x00FF00FF) * sa + (d & 0x00FF00FF) * inva + 0x007F007F);
            const uint32_t hi =
                Div255Lanes(((placed >> 8) & 0x00FF00FF) * sa + ((d >> 8) & 0x00FF00FF) * inva + 0x007F007F);
            const uint32_t result = lo | hi << 8;
            out[x] = result;
        }
    }
}

}  // namespace engine::SoftwareBlend
