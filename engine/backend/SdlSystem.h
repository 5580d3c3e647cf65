#pragma once

#include <cstdint>

namespace engine {

/// Keeps SDL, its font library and the asked-for subsystems initialised while an instance lives;
/// the last instance to go shuts them down.
class SdlSystem {
public:
    enum Subsystem : uint32_t { Core = 0, Video = 1, Audio = 2 };

    explicit SdlSystem(Subsystem subsystem = Core);
    ~SdlSystem();
    SdlSystem(const SdlSystem&) = delete;
    SdlSystem& operator=(const SdlSystem&) = delete;

    /// False when initialisation failed (logged).
    bool Ok() const { return _ok; }

private:
    Subsystem _subsystem;
    bool _coreHeld = false;
    bool _subsystemHeld = false;
    bool _ok = false;
};

}  // namespace engine
