#pragma once

#include <cstdint>
#include <string>
#include <utility>

/// What the test screen shows: a title and a counter.
struct TestViewData {
    int32_t index = 0;
    std::string title;

    TestViewData() = default;
    TestViewData(int32_t index, std::string title) : index(index), title(std::move(title)) {}
};
