package com.kelmor.sdk;

/** The SDK's player profile. */
public final class KelmorUser {
    private final long coin;
    private final long cash;

    KelmorUser(long coin, long cash) {
        this.coin = coin;
        this.cash = cash;
    }

    public String getId() { return "standin-user"; }
    public String getIt() { return "0"; }
    public String getLlt() { return "0"; }
    public String getIv() { return "1"; }
    public long getCash() { return cash; }
    public long getCoin() { return coin; }
    public int[] getPieceArray() { return new int[] {1, 2, 3}; }
    public int getLife() { return 5; }
    public int getpLev() { return 1; }
    public int getuLev() { return 2; }
    public int getCard() { return 0; }
    public int getAdIntCount() { return 0; }
    public int getAdRvCount() { return 0; }
    public int getAdIntLoadCount() { return 0; }
    public int getAdRvLoadCount() { return 0; }
    public int getPlayCount() { return 0; }
    public int getOpenCount() { return 1; }
    public int getGuideClickCount() { return 0; }
    public int getCashStatus() { return 0; }
    public int getCashRvCount() { return 0; }
    public int getFreeActivityTimes() { return 0; }
}
