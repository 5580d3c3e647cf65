#pragma once

#include <array>
#include <cstdint>

#include "engine/Component.h"

namespace engine::ui {
class Text;
}

/// The home screen's season panel: the season number, the time left in the season week (renewed
/// every frame) and the player's cups.
class SeaSonHomeInfo : public engine::Cloneable<SeaSonHomeInfo> {
public:
    engine::ui::Text* RankNum = nullptr;
    engine::ui::Text* TimeCountDown = nullptr;
    engine::ui::Text* CupProgressText = nullptr;

    static void RegisterType();

    /// Shows the season number and the cups.
    void SetData();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Update() override;

private:
    /// The local time (unix second, day, hour, minute, second) the countdown was last renewed at.
    std::array<int64_t, 5> _shownAt{};
    bool _shownValid = false;
};
