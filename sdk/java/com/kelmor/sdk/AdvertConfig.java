package com.kelmor.sdk;

/** Which advert each scene shows and the interstitial cool-down. */
public final class AdvertConfig {
    private final String treasure;
    private final String lucky;
    private final int intCd;

    AdvertConfig(String treasure, String lucky, int intCd) {
        this.treasure = treasure;
        this.lucky = lucky;
        this.intCd = intCd;
    }

    public String getTreasure() { return treasure; }
    public String getLucky() { return lucky; }
    public int getIntCd() { return intCd; }
}
