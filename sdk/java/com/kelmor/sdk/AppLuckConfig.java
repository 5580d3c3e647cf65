package com.kelmor.sdk;

/** Interactive-advert settings; the replacement pages are asked afresh on every call. */
public final class AppLuckConfig {
    public int getAppLuckOpen() { return 1; }
    public int getAppLuckAllOpen() { return 1; }
    public int getIntAllReplace() { return 0; }
    public int getRvAllReplace() { return 0; }
    public ReplaceContent getIntReplaceContent() { return KelmorSDK.intReplaceContent(); }
    public ReplaceContent getRvReplaceContent() { return KelmorSDK.rvReplaceContent(); }
}
