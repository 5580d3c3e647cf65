package com.kelmor.sdk;

import com.kelmor.sdk.log.KelmorLog;
import com.quadrace.engine.NativeMessages;
import java.text.SimpleDateFormat;
import java.util.ArrayList;
import java.util.Date;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * Stand-in of the host SDK's facade for desktop runs against a real JVM: every method of the SDK's
 * call surface with its exact signature. Each call is recorded as "name(parameter types) values";
 * adverts answer from a thread of their own, as the SDK does, through NativeMessages.
 */
public final class KelmorSDK {
    private KelmorSDK() {}

    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, Object> store = new HashMap<>();
    private static boolean fill = true;
    private static boolean campaign = false;
    private static boolean initSucceeds = true;
    private static String intReplaceUrl = null;
    private static String rvReplaceUrl = null;
    private static long coin = 0;
    private static long cash = 0;
    private static boolean recording = true;

    private static synchronized void record(String signature, Object... values) {
        if (!recording) return;
        StringBuilder line = new StringBuilder(signature);
        for (Object value : values) line.append(' ').append(value);
        calls.add(line.toString());
    }

    private static void sendLater(final String receiver, final String... methods) {
        Thread sender = new Thread(() -> {
            for (String method : methods) NativeMessages.sendMessage(receiver, method, "");
        }, "kelmor-callbacks");
        sender.start();
    }

    // Controls of the stand-in itself.

    /** Every recorded call since the last take, one a line. */
    public static synchronized String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    /** Off for long runs such as benchmarks, where the record would only grow. */
    public static synchronized void setRecording(boolean value) { recording = value; }
    public static void setFill(boolean value) { fill = value; }
    public static void setCampaign(boolean value) { campaign = value; }
    public static void setInitSucceeds(boolean value) { initSucceeds = value; }
    /** An empty address means no replacement. */
    public static void setIntReplaceUrl(String url) { intReplaceUrl = url.isEmpty() ? null : url; }
    public static void setRvReplaceUrl(String url) { rvReplaceUrl = url.isEmpty() ? null : url; }

    /** Sends one message to a game object from a Java thread. */
    public static void sendFromJava(String receiver, String method, String message) {
        Thread sender = new Thread(() -> NativeMessages.sendMessage(receiver, method, message), "kelmor-send");
        sender.start();
        try {
            sender.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    // The SDK's call surface.

    public static KelmorUser init(String appId, String version, boolean needLife, int piece) {
        record("init(String,String,boolean,int)", appId, version, needLife, piece);
        return initSucceeds ? getKelmorUserSnapshot() : null;
    }

    public static AdvertConfig getAdvertConfig() {
        record("getAdvertConfig()");
        return new AdvertConfig("INT", "RV", 30);
    }

    public static AppLuckConfig getAppLuckConfig() {
        record("getAppLuckConfig()");
        return new AppLuckConfig();
    }

    static ReplaceContent intReplaceContent() { return intReplaceUrl == null ? null : new ReplaceContent(intReplaceUrl, 2, 1); }
    static ReplaceContent rvReplaceContent() { return rvReplaceUrl == null ? null : new ReplaceContent(rvReplaceUrl, 2, 1); }

    public static String getGaid() {
        record("getGaid()");
        return "38400000-8cf0-11bd-b23e-10b96e40000d";
    }

    public static boolean isNotOrganicUser() {
        record("isNotOrganicUser()");
        return campaign;
    }

    public static void initAppLuck(String placementId, int width, int height, float top, float left) {
        record("initAppLuck(String,int,int,float,float)", placementId, width, height, top, left);
    }

    public static void initMax(String intId, String rvId, Boolean debug) {
        record("initMax(String,String,Boolean)", intId, rvId, debug);
    }

    public static void initAppsFlyer(String key, boolean debug) {
        record("initAppsFlyer(String,boolean)", key, debug);
    }

    public static void initTenjin(String tenjinKey) { record("initTenjin(String)", tenjinKey); }
    public static void sendTenjinEvent(String eventName) { record("sendTenjinEvent(String)", eventName); }
    public static void initBranch(boolean test) { record("initBranch(boolean)", test); }

    public static KelmorUser getKelmorUser() {
        record("getKelmorUser()");
        return getKelmorUserSnapshot();
    }

    private static KelmorUser getKelmorUserSnapshot() { return new KelmorUser(coin, cash); }

    public static void log(KelmorLog log) { record("log(KelmorLog)", log.describe()); }

    public static void showMaxInterstitialAd() {
        record("showMaxInterstitialAd()");
        if (fill) {
            sendLater("KelMorMaxEvents", "onAdLoaded", "onAdDisplayed", "onAdHidden");
        } else {
            sendLater("KelMorMaxEvents", "onAdLoadFailed", "onAdDisplayFailed");
        }
    }

    public static void showMaxRewardedAd() {
        record("showMaxRewardedAd()");
        if (fill) {
            sendLater("KelMorMaxRewardedEvents", "onAdLoaded", "onAdDisplayed", "onRewardedVideoStarted",
                    "onRewardedVideoCompleted", "onUserRewarded", "onAdHidden");
        } else {
            sendLater("KelMorMaxRewardedEvents", "onAdLoadFailed", "onAdDisplayFailed");
        }
    }

    public static void openUrl(String url, int mode, String extra, int times) {
        record("openUrl(String,int,String,int)", url, mode, "'" + extra + "'", times);
        sendLater("KelMorAppLuckEvents", "onInteractiveAdsHidden");
    }

    public static void openCashPage() { record("openCashPage()"); }
    public static void openActivityPage() { record("openActivityPage()"); }
    public static void openGM() { record("openGM()"); }

    public static RewardResult computeRewardLarge() { record("computeRewardLarge()"); return new RewardResult(true); }
    public static RewardResult computeRewardSmall() { record("computeRewardSmall()"); return new RewardResult(false); }
    public static RewardResult computeRewardLargeWithoutDayConfig() {
        record("computeRewardLargeWithoutDayConfig()");
        return new RewardResult(true);
    }
    public static RewardResult computeRewardSmallWithoutDayConfig() {
        record("computeRewardSmallWithoutDayConfig()");
        return new RewardResult(false);
    }

    public static RewardPrize reward() { record("reward()"); return new RewardPrize(RewardType.Coin, 10, 0); }
    public static RewardPrize rewardPiece(boolean isLarge) {
        record("rewardPiece(boolean)", isLarge);
        return new RewardPrize(RewardType.Piece, isLarge ? 2 : 1, 1);
    }
    public static RewardPrize rewardCoin(boolean isLarge) {
        record("rewardCoin(boolean)", isLarge);
        return new RewardPrize(RewardType.Coin, isLarge ? 100 : 10, 2);
    }
    public static RewardPrize rewardCash(boolean isLarge) {
        record("rewardCash(boolean)", isLarge);
        return new RewardPrize(RewardType.Cash, isLarge ? 1000 : 100, 3);
    }

    public static void addCoin(int value) { record("addCoin(int)", value); coin += value; }
    public static void addCash(long value) { record("addCash(long)", value); cash += value; }
    public static void addLife(int value) { record("addLife(int)", value); }
    public static void addPLev() { record("addPLev()"); }
    public static void addULev() { record("addULev()"); }
    public static void addPlayCount() { record("addPlayCount()"); }
    public static void addGuideClickCount() { record("addGuideClickCount()"); }
    public static void addFreeActivityTimes() { record("addFreeActivityTimes()"); }
    public static boolean coinLimited() { record("coinLimited()"); return false; }
    public static boolean cashLimited() { record("cashLimited()"); return false; }

    public static String getCurrentDatetime(String pattern) {
        record("getCurrentDatetime(String)", pattern);
        return new SimpleDateFormat(pattern).format(new Date());
    }

    public static void write(String file, String key, String value) { record("write(String,String,String)", file, key, value); store.put(file + "/" + key, value); }
    public static void write(String file, String key, boolean value) { record("write(String,String,boolean)", file, key, value); store.put(file + "/" + key, value); }
    public static void write(String file, String key, int value) { record("write(String,String,int)", file, key, value); store.put(file + "/" + key, value); }
    public static void write(String file, String key, float value) { record("write(String,String,float)", file, key, value); store.put(file + "/" + key, value); }
    public static void write(String file, String key, long value) { record("write(String,String,long)", file, key, value); store.put(file + "/" + key, value); }

    private static <T> T read(String file, String key, T fallback, Class<T> type) {
        Object value = store.get(file + "/" + key);
        return type.isInstance(value) ? type.cast(value) : fallback;
    }

    public static String readString(String file, String key, String fallback) { record("readString(String,String,String)", file, key, fallback); return read(file, key, fallback, String.class); }
    public static int readInt(String file, String key, int fallback) { record("readInt(String,String,int)", file, key, fallback); return read(file, key, fallback, Integer.class); }
    public static boolean readBoolean(String file, String key, boolean fallback) { record("readBoolean(String,String,boolean)", file, key, fallback); return read(file, key, fallback, Boolean.class); }
    public static long readLong(String file, String key, long fallback) { record("readLong(String,String,long)", file, key, fallback); return read(file, key, fallback, Long.class); }
    public static float readFloat(String file, String key, float fallback) { record("readFloat(String,String,float)", file, key, fallback); return read(file, key, fallback, Float.class); }
}
