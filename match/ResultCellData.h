#pragma once

#include <string>

/// One row of the result screen.
struct ResultCellData {
    bool isComputerMode = true;
    /// Place, from 1.
    int RankNum = 1;
    std::string ColorName;
    int avatar = 0;
    int homeID = 0;
    /// People shared the device: no amounts.
    bool isPassPlay = false;
};
