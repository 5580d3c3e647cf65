#pragma once

#include <string_view>

namespace Framework {

/// Names and asset paths shared by several subsystems.
struct GameConst {
    static constexpr std::string_view FOLDER_NAME = "Saving";
    static constexpr std::string_view EXTEND_NAME = ".dat";
    static constexpr std::string_view PlayerData = "PlayerData";
    static constexpr std::string_view SarnScratchCardData = "SarnScratchCardData";
    static constexpr std::string_view SeaSonData = "SeaSonData";
    static constexpr std::string_view ConfigDefinePath = "Assets/AssetBundle/ConfigDefine/Table.bytes";
    static constexpr std::string_view UIConfig = "Assets/AssetBundle/UIConfig/UIConfig.json";
    static constexpr std::string_view UIRoot = "Assets/AssetBundle/Prefabs/UIRoot/UIRoot.prefab";
    /// Seconds a seat with a turn timer has for one roll or one move.
    static constexpr int RollTime = 8;
};

}  // namespace Framework
