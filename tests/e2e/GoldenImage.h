#pragma once

#include <filesystem>
#include <string>

/// Compares a screenshot with the golden image of the same name in the golden folder: pixels count
/// as different when a channel differs by more than `channelTolerance`, and the images match when
/// at most `maxDifferentShare` of the pixels differ. On a mismatch (or a missing golden) the actual
/// image is written beside the golden as "<name>.actual.png". With QUADRACE_UPDATE_GOLDENS=1 set,
/// the actual image replaces the golden instead. Empty on a match, else what is wrong.
std::string CompareWithGolden(const std::filesystem::path& actual, const std::string& goldenName,
                              int channelTolerance = 24, double maxDifferentShare = 0.002);
