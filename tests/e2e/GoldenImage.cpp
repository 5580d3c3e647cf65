/*
 * Decides whether a screenshot still looks like its stored reference image. The comparison runs in
 * stages: update mode, then reading both files, then their sizes, then the pixels, and the first
 * stage that fails supplies the returned text. Mismatches leave a copy of the screenshot beside
 * the reference, and a later match deletes that copy.
 */
#include "GoldenImage.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/backend/ImageCodec.h"
#include "engine/render/Image.h"

namespace {

// Gives nothing when the file cannot be opened; otherwise the result is whatever the decoder makes
// of the bytes.
std::optional<engine::Image> ReadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return engine::ImageCodec::Decode(bytes);
}

}  // namespace

std::string CompareWithGolden(const std::filesystem::path& actual, const std::string& goldenName,
                              int channelTolerance, double maxDifferentShare) {
    const std::filesystem::path dir = QUADRACE_E2E_GOLDEN_DIR;
    const std::filesystem::path golden = dir / (goldenName + ".png");
    const std::filesystem::path beside = dir / (goldenName + ".actual.png");
    std::error_code ec;
    const char* update = std::getenv("QUADRACE_UPDATE_GOLDENS");
    // Only the exact value 1 turns on update mode, which returns before any comparison is made.
    if (update && std::string(update) == "1") {
        std::filesystem::copy_file(actual, golden, std::filesystem::copy_options::overwrite_existing, ec);
        std::filesystem::remove(beside, ec);
        return ec ? "cannot write " + golden.string() : "";
    }
    // Stores the screenshot beside the golden and returns the reason with that path added, so the
    // mismatch branches can return its result directly.
    auto keepActual = [&](const std::string& why) {
        std::filesystem::copy_file(actual, beside, std::filesystem::copy_options::overwrite_existing, ec);
        return why + "; the actual image is " + beside.string();
    };
    const std::optional<engine::Image> want = ReadPng(golden);
    if (!want) return keepActual("no golden image " + golden.string());
    const std::optional<engine::Image> got = ReadPng(actual);
    if (!got) return "cannot read the screenshot " + actual.string();
    // Sizes must agree before the loop below, which uses one index for both pixel buffers.
    if (got->Width() != want->Width() || got->Height() != want->Height()) {
        return keepActual("the screenshot is " + std::to_string(got->Width()) + "x" +
                          std::to_string(got->Height()) + ", the golden " + std::to_string(want->Width()) +
                          "x" + std::to_string(want->Height()));
    }
    long different = 0;
    const uint8_t* a = got->Data();
    const uint8_t* b = want->Data();
    const long pixels = static_cast<long>(got->Width()) * got->Height();
    for (long i = 0; i < pixels; ++i) {
        for (int c = 0; c < 4; ++c) {
            // The bytes are widened to int before subtracting, so the difference can be negative
            // and needs abs. With a tolerance of 24, a difference of 24 passes and 25 counts.
            if (std::abs(a[i * 4 + c] - b[i * 4 + c]) > channelTolerance) {
                ++different;
                // One channel is enough; leaving the loop keeps a pixel from being counted up to
                // four times.
                break;
            }
        }
    }
    const double share = static_cast<double>(different) / static_cast<double>(pixels);
    // The limit itself still matches: of 500000 pixels a share of 0.002 allows 1000, and 1001
    // fail.
    if (share > maxDifferentShare) {
        return keepActual(std::to_string(different) + " of " + std::to_string(pixels) + " pixels differ");
    }
    std::filesystem::remove(beside, ec);
    return "";
}
