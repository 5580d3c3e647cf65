#pragma once

/// The mode the home screen opens the mode screen with.
struct SelectData {
    bool isComputerMode = true;
    /// Classic rules, else quick rules.
    bool isClassicMode = true;

    SelectData() = default;
    SelectData(bool isComputerMode, bool isClassicMode)
        : isComputerMode(isComputerMode), isClassicMode(isClassicMode) {}
};
