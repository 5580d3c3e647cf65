#include "tests/support/GoldenImage.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/backend/ImageCodec.h"

namespace testsupport {
namespace {

// Replaces only the last extension: "home.png" becomes "home.actual.png" in the same folder.
std::filesystem::path ActualPath(const std::filesystem::path& golden) {
    std::filesystem::path p = golden;
    p.replace_extension(".actual.png");
    return p;
}

}  // namespace

::testing::AssertionResult SameWithinTolerance(const engine::Image& actual, const engine::Image& expected,
                                               int tolerance, double maxShare) {
    if (expected.Width() != actual.Width() || expected.Height() != actual.Height()) {
        return ::testing::AssertionFailure()
               << "size " << actual.Width() << "x" << actual.Height() << " against " << expected.Width() << "x"
               << expected.Height();
    }
    long differing = 0;
    for (int y = 0; y < actual.Height(); ++y) {
        for (int x = 0; x < actual.Width(); ++x) {
            const engine::Color32 a = actual.At(x, y), e = expected.At(x, y);
            if (std::abs(a.r - e.r) > tolerance || std::abs(a.g - e.g) > tolerance ||
                std::abs(a.b - e.b) > tolerance || std::abs(a.a - e.a) > tolerance) {
                ++differing;
            }
        }
    }
    const double share =
        static_cast<double>(differing) / (static_cast<double>(actual.Width()) * actual.Height());
    if (share > maxShare)
        return ::testing::AssertionFailure()
               << differing << " pixels differ (" << std::to_string(share * 100) << "%)";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult MatchesGolden(const engine::Image& actual, const std::filesystem::path& golden,
                                         int tolerance, double maxShare) {
    const char* update = std::getenv("QUADRACE_UPDATE_GOLDENS");
    if (update && std::string(update) == "1") {
        if (!engine::ImageCodec::SavePNG(actual, golden))
            return ::testing::AssertionFailure() << "cannot write " << golden;
        return ::testing::AssertionSuccess() << "golden updated";
    }
    std::ifstream in(golden, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto expected = engine::ImageCodec::Decode(bytes);
    auto fail = [&](const std::string& why) {
        engine::ImageCodec::SavePNG(actual, ActualPath(golden));
        return ::testing::AssertionFailure() << why << "; the rendered image is " << ActualPath(golden);
    };
    if (!expected) return fail("no readable golden " + golden.string());
    if (expected->Width() != actual.Width() || expected->Height() != actual.Height()) {
        return fail("size " + std::to_string(actual.Width()) + "x" + std::to_string(actual.Height()) +
                    " against " + std::to_string(expected->Width()) + "x" +
                    std::to_string(expected->Height()));
    }
    if (::testing::AssertionResult near = SameWithinTolerance(actual, *expected, tolerance, maxShare); !near)
        return fail(near.message());
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult MatchesGolden(const std::filesystem::path& actualPng,
                                         const std::filesystem::path& golden, int tolerance,
                                         double maxShare) {
    std::ifstream in(actualPng, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto actual = engine::ImageCodec::Decode(bytes);
    // An unreadable screenshot fails here, before the golden is touched, so update mode cannot
    // replace the golden with it.
    if (!actual) return ::testing::AssertionFailure() << "no readable screenshot " << actualPng;
    return MatchesGolden(*actual, golden, tolerance, maxShare);
}

}  // namespace testsupport
