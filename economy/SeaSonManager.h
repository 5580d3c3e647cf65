#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "economy/SeaSonModel.h"
#include "engine/Random.h"
#include "shell/Singleton.h"

/// The season ranking's process-wide owner. The boot sequence creates its model with the other
/// managers; the home screen lets the rivals grow and shows the season number and week countdown.
class SeaSonManager : public Framework::Singleton<SeaSonManager> {
public:
    std::unique_ptr<SeaSonModel> model;

    /// Creates the model (which loads the season), replacing one made before.
    void Init();
    /// Every rival gains (waitTime / 60, truncated) times 0, 1 or 2 cups, a fresh draw each; a
    /// negative time takes cups away by the same rule. Then broadcasts SeasonChanged.
    void UpdateFakeData(int32_t waitTime);

    /// The number of the current season week, counted from 1 for the week of the install; it
    /// turns when the week countdown runs out (Monday 00:00 local time).
    static int32_t GetSeasonNumber();
    /// The time left in the season week, "d:HH:mm:ss".
    static std::string GetSeasonCountDown();

    /// Adds the manager's Init to the boot object's manager steps, once.
    static void RegisterBootStep();

    /// The random source of the rivals (the process-wide one unless a test installs another).
    void SetRandom(engine::Random* random) { _random = random ? random : &engine::Random::Global(); }

private:
    friend class Framework::Singleton<SeaSonManager>;
    SeaSonManager() = default;

    engine::Random* _random = &engine::Random::Global();
};
