package com.kelmor.sdk;

/** One prize. */
public final class RewardPrize {
    private final RewardType type;
    private final int value;
    private final int index;

    RewardPrize(RewardType type, int value, int index) {
        this.type = type;
        this.value = value;
        this.index = index;
    }

    public RewardType getRewardType() { return type; }
    public Number realValue() { return Integer.valueOf(value); }
    public int getValue() { return value; }
    public int getIndex() { return index; }
}
