#pragma once

/// The mode the home screen opens the mode screen with.
struct SelectData {
    bool isComputerMode = true;
    /// Classic rules, else quick rules.
    bool isClassicMode = true;
    /// The set-up of a pass-and-play match: how many people and the first person's colour.
    bool isPassPlay = false;

    SelectData() = default;
    SelectData(bool isComputerMode, bool isClassicMode)
        : isComputerMode(isComputerMode), isClassicMode(isClassicMode) {}
    static SelectData PassPlay() {
        SelectData select(false, true);
        select.isPassPlay = true;
        return select;
    }
};
