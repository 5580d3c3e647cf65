package com.kelmor.sdk;

/** A computed reward. */
public final class RewardResult {
    private final boolean large;

    RewardResult(boolean large) { this.large = large; }

    public boolean isDoubleReward() { return large; }
    public boolean isPaid() { return false; }
    public RewardPrize getPrizeValue() { return new RewardPrize(large ? RewardType.Cash : RewardType.Coin, large ? 100 : 10, 0); }
}
