package com.kelmor.sdk;

/** An interactive advert page that replaces an advert. */
public final class ReplaceContent {
    private final String url;
    private final int mode;
    private final int times;

    ReplaceContent(String url, int mode, int times) {
        this.url = url;
        this.mode = mode;
        this.times = times;
    }

    public String getUrl() { return url; }
    public int getMode() { return mode; }
    public int getTimes() { return times; }
}
