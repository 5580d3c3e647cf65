#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Image.h"

namespace testsupport {

/// Compares two images: channels may differ by `tolerance`, and up to `maxShare` of the pixels may
/// differ by more (or the sizes differ).
::testing::AssertionResult SameWithinTolerance(const engine::Image& actual, const engine::Image& expected,
                                               int tolerance = 12, double maxShare = 0.002);
/// Compares a rendered image with a golden PNG: channels may differ by `tolerance`, and up to
/// `maxShare` of the pixels may differ by more. On a mismatch (or a missing golden) the rendered image
/// is written next to the golden as <name>.actual.png; with QUADRACE_UPDATE_GOLDENS=1 in the
/// environment it replaces the golden instead.
::testing::AssertionResult MatchesGolden(const engine::Image& actual, const std::filesystem::path& golden,
                                         int tolerance = 12, double maxShare = 0.002);
/// The same for a saved PNG (a driver screenshot).
::testing::AssertionResult MatchesGolden(const std::filesystem::path& actualPng,
                                         const std::filesystem::path& golden, int tolerance = 12,
                                         double maxShare = 0.002);

}  // namespace testsupport
