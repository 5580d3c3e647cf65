#pragma once

/// Registers the component types of every screen and of the loading scene with the prefab
/// registry, so their layouts can be built. Safe to call more than once.
class GameScreens {
public:
    static void RegisterAll();
    /// The names of the screens the game opens or keeps, as the screen configuration lists them.
    static const char* const kScreenNames[];
    static const int kScreenCount;
};
