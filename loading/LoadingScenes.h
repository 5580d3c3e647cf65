#pragma once

#include <string_view>

/// The application's two scenes: the loading scene (build index 0), where the game starts, and
/// the game scene (build index 1), which the loading screen switches to once start-up is done.
class LoadingScenes {
public:
    static constexpr int kLoadingScene = 0;
    static constexpr int kGameScene = 1;
    static constexpr std::string_view kLoadingPrefab = "Assets/AssetBundle/Prefabs/Loading/UILoading.prefab";

    struct Options {
        /// The loading scene holds the boot object, so start-up runs while the bar fills; without
        /// it the loading screen creates the boot object once the bar is full.
        bool holdsBootObject = true;
        /// The updater's development flag (only logged).
        bool development = false;
    };

    /// Registers both scenes with the scene manager (the component types come from GameScreens).
    static void Register(const Options& options);
    static void Register() { Register(Options{}); }
};
