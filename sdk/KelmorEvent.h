#pragma once

/// Every analytics event name the game records.
namespace KelmorEvent {

inline constexpr const char* GameEnter = "GameEnter";  // end of start-up, every launch
inline constexpr const char* firstOpen = "firstOpen";  // end of start-up, first launch after install
inline constexpr const char* balance_change = "balance_change";  // an amount added to the wallet
inline constexpr const char* Online_Classic = "Online_Classic";
inline constexpr const char* Online_Quick = "Online_Quick";
inline constexpr const char* Computer_Classic = "Computer_Classic";
inline constexpr const char* Computer_RushB = "Computer_RushB";
inline constexpr const char* GameStart = "GameStart";
inline constexpr const char* result_level_rv = "result_level_rv";
inline constexpr const char* result_level_int = "result_level_int";
inline constexpr const char* game_play_box_int = "game_play_box_int";
inline constexpr const char* game_play_wheel_rv = "game_play_wheel_rv";
inline constexpr const char* cash_out_open = "cash_out_open";
inline constexpr const char* game_paypalbtn_click = "game_paypalbtn_click";

}  // namespace KelmorEvent
