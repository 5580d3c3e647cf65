#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/driver/Driver.h"
#include "engine/Random.h"
#include "match/rules/MatchMode.h"

namespace engine {
class GameObject;
}
class UIGameView;

/// How the whole-game simulator plays.
struct GameSimOptions {
    MatchMode mode = MatchMode::Computer_Classic;
    /// 2 to 4.
    int players = 4;
    /// Seat 0's colour, 0 to 3.
    int color = 0;
    /// Seeds the game and the machine player's token choices.
    uint64_t seed = 1;
    /// The persistent-data folder; empty: a fresh temporary folder.
    std::filesystem::path dataDir;
    /// When set, a screenshot of the board mid-match and of each result is saved in this folder.
    std::filesystem::path screenshotDir;
    /// How long the stand-in SDK's adverts run before they can be closed (game seconds).
    double advertSeconds = 2;
    /// Game seconds without any change of the match's rules state after which a match counts as
    /// stuck (see MatchProgressWatch); a match that plays on is never stopped, however long it lasts.
    double stallSeconds = 300;
    /// Game seconds the steps around the board may take (home screen to board, result back to the
    /// home screen: a few seconds with their adverts) before the match counts as stuck.
    double phaseTimeoutSeconds = 600;
    /// The longest single jump of the manual clock (game seconds): a safety net for anything that
    /// still watches the time frame by frame rather than waiting on game time.
    double maxJumpSeconds = 10;
    /// Keeps the SDK stand-in's record of every call (for a test that reads it).
    bool recordSdkCalls = false;
};

/// What one match from the home screen back to the home screen took.
struct GameMatchReport {
    bool finished = false;
    /// Seat 0's place, 1 = won; 0 when unknown.
    int rank = 0;
    bool isWin = false;
    bool isTimeOutLoss = false;
    double gameSeconds = 0;
    double wallSeconds = 0;
    long long frames = 0;
    int taps = 0;
    /// Why the match did not finish.
    std::string error;

    // The economy, read off the wallet and the match once the game is back home.
    /// Balances after the match: cash in hundredths, coins, cups (season), scratch cards.
    long long cash = 0, coins = 0, cups = 0, cards = 0;
    /// Lucky wheels spun and treasure boxes opened during the match.
    int wheels = 0, boxes = 0;
    /// Adverts shown during the match, from the home screen back to it.
    int interstitials = 0, rewardedAdverts = 0, pages = 0;
    /// Seat 0's time-outs, and opponents that left the match.
    int timeOuts = 0, opponentsLeft = 0;
};

/// The whole game headless through the driver, played by a machine player that taps as a person
/// would: a mode button on the home screen, the player count and colour, start, the die and a random
/// movable token on seat 0's turns, the wheel and the box, then the result's take button and the
/// advert after it. Between taps the manual clock jumps to the next due job or tween callback (or the
/// player's next look), so a match takes its real game time in a fraction of the wall time. One per
/// process (the driver is).
class GameSimulator {
public:
    explicit GameSimulator(GameSimOptions options);
    ~GameSimulator();
    GameSimulator(const GameSimulator&) = delete;
    GameSimulator& operator=(const GameSimulator&) = delete;

    /// Launches the game and runs until the home screen is up; false (LastError says why) otherwise.
    bool Launch();
    /// Plays one match from the home screen back to the home screen.
    GameMatchReport PlayMatch();
    void Shutdown();

    Driver& GetDriver() { return _driver; }
    const GameSimOptions& Options() const { return _options; }
    const std::string& LastError() const { return _lastError; }
    /// Matches whose end was seen so far.
    int MatchesPlayed() const { return _matchesPlayed; }

private:
    /// One frame, landing on the next due job, tween callback or look of this player when that is
    /// more than a frame away, but not beyond `until`.
    void Step(double until);
    /// Steps until `condition` holds or `timeoutSeconds` of game time have passed.
    bool StepUntil(const std::function<bool()>& condition, double timeoutSeconds);
    /// Steps through the moment a person takes to look at a new screen.
    void Look();
    bool IsActive(std::string_view path);
    bool TapPath(std::string_view path);
    /// Taps the centre of a node through the pointer input.
    bool TapNode(engine::GameObject* node);
    /// Closes a closable advert (counting it) and plays the wheel and the box; true when it did
    /// something.
    bool HandleOverlays();
    /// Counts one when `now` turns true.
    static void CountOnce(bool now, bool& before, int& count);
    /// Seat 0's move on the board, if one is asked for; true when it tapped.
    bool PlayBoardTurn(UIGameView& view);
    bool AtHome();
    bool Fail(std::string message);

    GameSimOptions _options;
    Driver _driver;
    engine::Random _random;
    std::string _lastError;
    int _matchesPlayed = 0;
    int _taps = 0;
    double _nextOverlayTap = 0;
    /// When this player next looks at the screen again (game time), so a jump does not pass it.
    double _wakeAt = 0;
    long long _frames = 0;
    /// The advert last counted (its kind and when it became closable), so each is counted once.
    double _advertSeenClosableAt = -1;
    int _advertsSeen[3] = {0, 0, 0};
    /// Wheels seen spinning and boxes seen opening, each counted when it starts.
    int _wheelsSeen = 0, _boxesSeen = 0;
    bool _wheelSpinning = false, _boxOpened = false;
};
