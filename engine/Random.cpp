#include "engine/Random.h"

#include <cmath>
#include <random>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr int kShift = 156;
constexpr uint64_t kMatrix = 0xB5026F5AA96619E9ull;
constexpr uint64_t kUpper = ~uint64_t{0} << 31;
constexpr uint64_t kLower = ~kUpper;

// The twist without a branch on the low bit, which is random and would be mispredicted half the time.
inline uint64_t Mix(uint64_t upper, uint64_t lower, uint64_t shifted) {
    const uint64_t y = (upper & kUpper) | (lower & kLower);
    return shifted ^ (y >> 1) ^ ((0 - (y & 1)) & kMatrix);
}

#if defined(__SSE2__)
// Two words at a time: a new word depends on its old value, the next word and the word 156 places on
// (mod 312), never on its new neighbour.
inline void MixPair(uint64_t* out, const uint64_t* here, const uint64_t* shifted) {
    const __m128i upper = _mm_set1_epi64x(static_cast<long long>(kUpper));
    const __m128i one = _mm_set1_epi64x(1);
    const __m128i matrix = _mm_set1_epi64x(static_cast<long long>(kMatrix));
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(here));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(here + 1));
    const __m128i y = _mm_or_si128(_mm_and_si128(a, upper), _mm_andnot_si128(upper, b));
    const __m128i odd = _mm_sub_epi64(_mm_setzero_si128(), _mm_and_si128(y, one));
    const __m128i z = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(shifted)),
                                    _mm_xor_si128(_mm_srli_epi64(y, 1), _mm_and_si128(odd, matrix)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), z);
}
#endif

}  // namespace

void MersenneTwister64::Twist() {
    uint64_t* mt = _state.data();
    int k = 0;
#if defined(__SSE2__)
    // A pair reads the word after it before that word is rewritten, as the one-by-one order does.
    for (; k + 1 < kStateSize - kShift; k += 2) MixPair(mt + k, mt + k, mt + k + kShift);
    for (; k + 2 < kStateSize; k += 2) MixPair(mt + k, mt + k, mt + k + kShift - kStateSize);
#endif
    for (; k < kStateSize - kShift; ++k) mt[k] = Mix(mt[k], mt[k + 1], mt[k + kShift]);
    for (; k < kStateSize - 1; ++k) mt[k] = Mix(mt[k], mt[k + 1], mt[k + kShift - kStateSize]);
    mt[kStateSize - 1] = Mix(mt[kStateSize - 1], mt[0], mt[kShift - 1]);
    _next = 0;
}

Vector2 Random::InsideUnitCircle() {
    const float r = std::sqrt(Value());
    const float a = Range(0.0f, 6.28318530718f);
    return {r * std::cos(a), r * std::sin(a)};
}

Random& Random::Global() {
    static Random global(std::random_device{}());
    return global;
}

}  // namespace engine
