#pragma once

/// The waits and animation times that the match screens use around the rules (seconds of game time).
/// The rules engine itself does not wait: the screens report when these have passed.
namespace MatchTimings {

// Reward pool entrance: drop in, count up, settle; the first turn starts when it ends.
inline constexpr float kPoolDropSeconds = 0.5f;
inline constexpr float kPoolCountSeconds = 1.0f;
inline constexpr float kPoolSettleSeconds = 0.3f;
inline constexpr float kPoolEntranceSeconds = kPoolDropSeconds + kPoolCountSeconds + kPoolSettleSeconds;
inline constexpr float kPoolStartY = 2000.0f;
inline constexpr float kPoolRestY = 555.0f;
inline constexpr float kPoolStartScale = 2.0f;
inline constexpr float kPoolGrowthIntervalSeconds = 3.0f;
inline constexpr float kPoolGrowthCountSeconds = 0.3f;

// Die: the spin shows for half a second, the face is reported half a second later.
inline constexpr float kDieSpinSeconds = 0.5f;
inline constexpr float kDieReportSeconds = 1.0f;

// Box-progress ring of the wallet seat.
inline constexpr float kBoxRingSeconds = 0.2f;
inline constexpr float kBoxRingPerRoll = 0.5f;

// Generated online opponents' pace.
inline constexpr float kOnlineRollDelayMin = 1.0f;
inline constexpr float kOnlineRollDelayMax = 3.5f;
inline constexpr float kOnlineChoiceDelayMin = 0.5f;
inline constexpr float kOnlineChoiceDelayMax = 3.0f;
/// Chances in 100 that an online opponent fails to act on a decision (its timer runs out).
inline constexpr int kOnlineLapsePercent = 2;
/// Chances in 100 that an online opponent leaves the match at the start of its turn.
inline constexpr int kOnlineLeavePercent = 1;

// Token movement.
inline constexpr float kLeaveHomeSeconds = 0.3f;
inline constexpr float kHopSeconds = 0.18f;
inline constexpr float kHopExtraHeight = 0.3f;
inline constexpr float kMoveBackStepSeconds = 0.02f;
inline constexpr float kFlyHomeSeconds = 0.3f;
inline constexpr float kRaceStepSeconds = 0.04f;

// Collection celebration: the effect shows after 1 s, the race starts 2.25 s after the collection.
inline constexpr float kCelebrationEffectSeconds = 1.0f;
inline constexpr float kCelebrationSeconds = 2.25f;

}  // namespace MatchTimings
