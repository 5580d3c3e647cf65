#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class IAudioDevice;
}

/// Wires the game's services for one launch, before the first scene loads: build settings, the
/// platform's folders, the asset system and its prefab loader, the component types of every
/// screen, the bridge to the host SDK, the player record's reporters and the two scenes. Shared
/// by the windowed game, the headless driver and the benchmarks.
class GameSetup {
public:
    struct Options {
        /// The built asset tree ("Assets/..." and the build settings file live below it).
        std::filesystem::path assetRoot = QUADRACE_DATA_DIR;
        /// The persistent-data folder (saves, logs, preferences); empty keeps the platform's default.
        std::filesystem::path dataDir;
        /// Command-line arguments for the SDK bridge ("--java-bridge=...", "--sdk-<name>=<value>").
        std::vector<std::string> sdkArgs;
        /// Null: a device that plays nothing.
        std::shared_ptr<engine::IAudioDevice> audio;
        /// See LoadingScenes::Options.
        bool holdsBootObject = true;
        bool development = false;
    };

    /// Everything above, in that order. Safe to call again for a new launch in the same process
    /// once the previous one was torn down with Reset.
    static void Install(const Options& options);

    /// Forgets the state one launch leaves in the process-wide singletons, so the next Install
    /// starts like a fresh process (tests and benchmarks that launch more than once).
    static void Reset();
};
