#pragma once

#include <vector>

#include "config/ScratchCardDefine.h"
#include "tests/support/SaveFolderTest.h"

namespace scratchtest {

/// A card table of three looks.
inline std::vector<VekConfig::ScratchCardDefine> CardTable() {
    std::vector<VekConfig::ScratchCardDefine> table(3);
    for (int i = 0; i < 3; ++i) {
        table[static_cast<size_t>(i)].CardID = 101 + i;
        table[static_cast<size_t>(i)].CardForm = i;
    }
    return table;
}

/// A fresh save folder, a manual game clock with no jobs left over, and every log line captured.
class ScratchTest : public testsupport::SaveFolderTest {
protected:
    ScratchTest() : SaveFolderTest("scratch") {}
};

}  // namespace scratchtest
