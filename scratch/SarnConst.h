#pragma once

#include <cstdint>

/// Limits of the scratch-card stock.
struct SarnConst {
    /// The largest stock.
    static constexpr int32_t CardNumMax = 40;
    /// Seconds per restored card.
    static constexpr int32_t ResumeTime = 300;
};
