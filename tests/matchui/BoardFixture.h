#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/driver/Driver.h"
#include "match/GameData.h"

class ChessItem;
class GridItem;
class HomeItem;
class PlayerInfoItem;
class UIGameView;

/// The game booted headless to its home screen, then the board screen opened with a match; the
/// sounds the board plays are collected.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Opens the board screen with `data` and fails the test if it does not come up.
    void OpenBoard(const GameData& data);
    /// Runs frames until the reward pool's entrance has ended and seat 0's first turn began.
    void WaitForFirstTurn();
    /// Runs frames for `seconds` of game time.
    void Advance(double seconds) { driver.Wait(seconds); }
    int Sounds(const std::string& name) const;

    HomeItem* Home(int seat) const;
    PlayerInfoItem* Panel(int seat) const;
    ChessItem* Chess(int seat, int token) const;
    /// A shown pop-up's name, or "".
    static std::string FrontPopup();

    std::filesystem::path dataDir;
    Driver driver;
    UIGameView* view = nullptr;
    std::vector<std::string> sounds;
};
