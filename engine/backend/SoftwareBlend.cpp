#include "engine/backend/SoftwareBlend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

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

// Two channels at a time (bytes 0 and 2, or 1 and 3 once shifted down), weights of 8 bits.
inline uint32_t Lerp(uint32_t p, uint32_t q, uint32_t f) {
    const uint32_t lo = ((p & 0x00FF00FF) * (256 - f) + (q & 0x00FF00FF) * f) >> 8 & 0x00FF00FF;
    const uint32_t hi = (((p >> 8) & 0x00FF00FF) * (256 - f) + ((q >> 8) & 0x00FF00FF) * f) & 0xFF00FF00;
    return lo | hi;
}

// Puts samples of a picture (RGBA in memory order) onto output pixels, multiplied by a colour.
struct SampleBlender {
    SampleBlender(const Pixels& target, Rgba mod)
        : target(target),
          mod(mod),
          modded(mod.r != 255 || mod.g != 255 || mod.b != 255 || mod.a != 255),
          spareShift(target.hasAlpha ? target.aShift : 48 - target.rShift - target.gShift - target.bShift) {}

    // Blends sample `s` onto `*out`.
    void operator()(uint32_t s, uint32_t* out) const {
        // Memory order R, G, B, A: little-endian bytes 0..3.
        uint32_t sr = s & 0xFF, sg = (s >> 8) & 0xFF, sb = (s >> 16) & 0xFF, sa = s >> 24;
        if (modded) {
            sr = MulDiv255(sr, mod.r), sg = MulDiv255(sg, mod.g), sb = MulDiv255(sb, mod.b);
            sa = MulDiv255(sa, mod.a);
        }
        if (sa == 0) return;
        // The sample at the output's channel places, full in the alpha's (or the unused byte's), so
        // that every lane blends alike: round((s * sa + d * (255 - sa)) / 255).
        const uint32_t placed =
            sr << target.rShift | sg << target.gShift | sb << target.bShift | 0xFFu << spareShift;
        const uint32_t d = *out;
        const uint32_t inva = 255 - sa;
        const uint32_t lo = Div255Lanes((placed & 0x00FF00FF) * sa + (d & 0x00FF00FF) * inva + 0x007F007F);
        const uint32_t hi =
            Div255Lanes(((placed >> 8) & 0x00FF00FF) * sa + ((d >> 8) & 0x00FF00FF) * inva + 0x007F007F);
        *out = lo | hi << 8;
    }

    // Writes sample `s` over `*out` (alpha and all).
    void Place(uint32_t s, uint32_t* out) const {
        uint32_t sr = s & 0xFF, sg = (s >> 8) & 0xFF, sb = (s >> 16) & 0xFF, sa = s >> 24;
        if (modded) {
            sr = MulDiv255(sr, mod.r), sg = MulDiv255(sg, mod.g), sb = MulDiv255(sb, mod.b);
            sa = MulDiv255(sa, mod.a);
        }
        *out = sr << target.rShift | sg << target.gShift | sb << target.bShift | sa << spareShift;
    }

    const Pixels& target;
    Rgba mod;
    bool modded;
    int spareShift;
};

#ifdef __SSE2__
// The same sums as Lerp and SampleBlender, on one output pixel in 16-bit lanes: the four texels
// around a sample, weighted by `wx` and `wy` (8 bits), blended onto *out. Only for outputs whose
// red and blue bytes are 0 and 2 (either way round).
struct SseBlender {
    SseBlender(const Pixels& target, Rgba mod)
        : swapRedBlue(target.rShift == 16),
          modded(mod.r != 255 || mod.g != 255 || mod.b != 255 || mod.a != 255),
          mod16(_mm_setr_epi16(mod.r, mod.g, mod.b, mod.a, 0, 0, 0, 0)) {}

    static bool Fits(const Pixels& target) {
        return target.gShift == 8 &&
               ((target.rShift == 16 && target.bShift == 0) || (target.rShift == 0 && target.bShift == 16));
    }

    static __m128i Div255(__m128i x) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
    }

    void operator()(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t wx, uint32_t wy,
                    uint32_t* out) const {
        const __m128i zero = _mm_setzero_si128();
        const __m128i top = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p00)), zero);
        const __m128i top2 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p10)), zero);
        const __m128i bottom = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p01)), zero);
        const __m128i bottom2 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p11)), zero);
        // Lanes 0-3 the left texels, 4-7 the right ones.
        const __m128i upper = _mm_unpacklo_epi64(top, top2), lower = _mm_unpacklo_epi64(bottom, bottom2);
        const __m128i fx = _mm_set1_epi16(static_cast<short>(wx)),
                      gx = _mm_set1_epi16(static_cast<short>(256 - wx));
        const __m128i h = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi64(upper, lower), gx),
                                                       _mm_mullo_epi16(_mm_unpackhi_epi64(upper, lower), fx)),
                                         8);
        // h: lanes 0-3 the top row's sample, 4-7 the bottom row's.
        const __m128i fy = _mm_set1_epi16(static_cast<short>(wy)),
                      gy = _mm_set1_epi16(static_cast<short>(256 - wy));
        __m128i sample = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(h, gy), _mm_mullo_epi16(_mm_srli_si128(h, 8), fy)), 8);
        if (modded) sample = Div255(_mm_mullo_epi16(sample, mod16));
        const int sa = _mm_extract_epi16(sample, 3);
        if (sa == 0) return;
        if (swapRedBlue) sample = _mm_shufflelo_epi16(sample, _MM_SHUFFLE(3, 0, 1, 2));
        // Full in the alpha's lane, so that every lane blends alike.
        sample = _mm_insert_epi16(sample, 255, 3);
        const __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(*out)), zero);
        const __m128i a = _mm_set1_epi16(static_cast<short>(sa)),
                      inva = _mm_set1_epi16(static_cast<short>(255 - sa));
        const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(sample, a), _mm_mullo_epi16(d, inva)),
                                          _mm_set1_epi16(127));
        *out = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(Div255(sum), zero)));
    }

    bool swapRedBlue;
    bool modded;
    __m128i mod16;
};

// Two neighbouring output pixels at once, each the mix of two texels by its weight (8 bits),
// blended onto out[0] and out[1] with the same sums as SampleBlender.
struct SsePairBlender {
    SsePairBlender(const Pixels& target, Rgba mod)
        : swapRedBlue(target.rShift == 16),
          modded(mod.r != 255 || mod.g != 255 || mod.b != 255 || mod.a != 255),
          mod16(_mm_setr_epi16(mod.r, mod.g, mod.b, mod.a, mod.r, mod.g, mod.b, mod.a)) {}

    void operator()(uint32_t pa, uint32_t qa, uint32_t wa, uint32_t pb, uint32_t qb, uint32_t wb,
                    uint32_t* out) const {
        const __m128i zero = _mm_setzero_si128();
        const __m128i p = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(pa)),
                                                               _mm_cvtsi32_si128(static_cast<int>(pb))),
                                            zero);
        const __m128i q = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(qa)),
                                                               _mm_cvtsi32_si128(static_cast<int>(qb))),
                                            zero);
        const short fa = static_cast<short>(wa), fb = static_cast<short>(wb);
        const __m128i f = _mm_setr_epi16(fa, fa, fa, fa, fb, fb, fb, fb);
        const __m128i g = _mm_sub_epi16(_mm_set1_epi16(256), f);
        __m128i sample = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(p, g), _mm_mullo_epi16(q, f)), 8);
        if (modded) sample = SseBlender::Div255(_mm_mullo_epi16(sample, mod16));
        // Each pixel's alpha in all four of its lanes.
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sample, _MM_SHUFFLE(3, 3, 3, 3)),
                                              _MM_SHUFFLE(3, 3, 3, 3));
        if (swapRedBlue) {
            sample = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sample, _MM_SHUFFLE(3, 0, 1, 2)),
                                         _MM_SHUFFLE(3, 0, 1, 2));
        }
        // Full in the alpha's lanes, so that every lane blends alike.
        sample = _mm_or_si128(_mm_and_si128(sample, _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0)),
                              _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255));
        const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out)), zero);
        const __m128i inva = _mm_sub_epi16(_mm_set1_epi16(255), a);
        const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(sample, a), _mm_mullo_epi16(d, inva)),
                                          _mm_set1_epi16(127));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(SseBlender::Div255(sum), zero));
    }

    bool swapRedBlue;
    bool modded;
    __m128i mod16;
};
#endif

inline const uint32_t* PictureRow(const Picture& picture, int y) {
    return reinterpret_cast<const uint32_t*>(picture.data + static_cast<std::ptrdiff_t>(y) * picture.pitch);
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
    const int w = picture.width, h = picture.height;
    const SampleBlender blend(target, mod);
#ifdef __SSE2__
    const bool sse = SseBlender::Fits(target);
    const SseBlender sseBlend(target, mod);
#endif
    constexpr double kOne = 65536;
    const int64_t stepX = std::llround(dXdx * kOne), stepY = std::llround(dYdx * kOne);
    auto texel = [&](int x, int y) -> uint32_t {
        return x < 0 || y < 0 || x >= w || y >= h ? 0 : PictureRow(picture, y)[x];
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
                const uint32_t* r0 = PictureRow(picture, iy) + ix;
                const uint32_t* r1 = PictureRow(picture, iy + 1) + ix;
                p00 = r0[0], p10 = r0[1], p01 = r1[0], p11 = r1[1];
            } else {
                p00 = texel(ix, iy), p10 = texel(ix + 1, iy), p01 = texel(ix, iy + 1),
                p11 = texel(ix + 1, iy + 1);
            }
            // Clear margins of a picture are common: nothing to blend there.
            if ((p00 | p10 | p01 | p11) >> 24 == 0) continue;
#ifdef __SSE2__
            if (sse) {
                sseBlend(p00, p10, p01, p11, wx, wy, out + x);
                continue;
            }
#endif
            blend(Lerp(Lerp(p00, p10, wx), Lerp(p01, p11, wx), wy), out + x);
        }
    }
}

void Stretched(const Pixels& target, Area clip, const Picture& picture, Area to, Rgba mod, bool copy) {
    if (mod.a == 0 || picture.width <= 0 || picture.height <= 0 || to.w <= 0 || to.h <= 0 ||
        !ClipTo(target, clip)) {
        return;
    }
    const int x0 = std::max(clip.x, to.x), x1 = std::min(clip.x + clip.w, to.x + to.w);
    const int y0 = std::max(clip.y, to.y), y1 = std::min(clip.y + clip.h, to.y + to.h);
    if (x0 >= x1 || y0 >= y1) return;
    // Where an output column or row samples the picture: its two texels (edges repeated) and the
    // weight of the second, from the output pixel's centre.
    struct Tap {
        int first, second;
        uint32_t weight;
    };
    auto tapOf = [](int i, int outSize, int inSize) {
        const double at = (i + 0.5) * inSize / outSize - 0.5;
        if (at <= 0) return Tap{0, 0, 0};
        if (at >= inSize - 1) return Tap{inSize - 1, inSize - 1, 0};
        const int first = static_cast<int>(at);
        return Tap{first, first + 1, static_cast<uint32_t>((at - first) * 256) & 0xFF};
    };
    std::vector<Tap> columns(static_cast<size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x) columns[static_cast<size_t>(x - x0)] = tapOf(x - to.x, to.w, picture.width);
    const SampleBlender blend(target, mod);
#ifdef __SSE2__
    const bool pairs = SseBlender::Fits(target);
    const SsePairBlender pairBlend(target, mod);
#endif
    // Each output row first mixes the two picture rows it samples, over the columns it reads.
    const int firstColumn = columns.front().first, lastColumn = columns.back().second;
    std::vector<uint32_t> mixed(static_cast<size_t>(lastColumn - firstColumn + 1));
    for (int y = y0; y < y1; ++y) {
        const Tap row = tapOf(y - to.y, to.h, picture.height);
        const uint32_t* r0 = PictureRow(picture, row.first) + firstColumn;
        const uint32_t* r1 = PictureRow(picture, row.second) + firstColumn;
        const uint32_t* line = r0;
        if (row.weight != 0) {
            for (size_t i = 0; i < mixed.size(); ++i) mixed[i] = Lerp(r0[i], r1[i], row.weight);
            line = mixed.data();
        }
        uint32_t* out = Row(target, y) + x0;
        size_t i = 0;
#ifdef __SSE2__
        if (pairs && !copy) {
            for (; i + 2 <= columns.size(); i += 2) {
                const Tap& a = columns[i];
                const Tap& b = columns[i + 1];
                const uint32_t pa = line[a.first - firstColumn], qa = line[a.second - firstColumn];
                const uint32_t pb = line[b.first - firstColumn], qb = line[b.second - firstColumn];
                if ((pa | qa | pb | qb) >> 24 == 0) continue;
                pairBlend(pa, qa, a.weight, pb, qb, b.weight, out + i);
            }
        }
#endif
        for (; i < columns.size(); ++i) {
            const Tap& c = columns[i];
            const uint32_t p = line[c.first - firstColumn], q = line[c.second - firstColumn];
            if ((p | q) >> 24 == 0) continue;
            if (copy) {
                blend.Place(Lerp(p, q, c.weight), out + i);
            } else {
                blend(Lerp(p, q, c.weight), out + i);
            }
        }
    }
}

}  // namespace engine::SoftwareBlend
