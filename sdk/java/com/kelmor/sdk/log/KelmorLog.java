package com.kelmor.sdk.log;

import java.util.ArrayList;
import java.util.List;

/** One analytics event; remembers the setters called on it, in order, with their parameter types. */
public final class KelmorLog {
    private final List<String> setters = new ArrayList<>();

    private void set(String setter, Object value) { setters.add(setter + " " + value); }

    public String describe() { return String.join(";", setters); }

    public void setEventName(String value) { set("setEventName(String)", value); }
    public void setEventTime(String value) { set("setEventTime(String)", value); }
    public void setInstallTime(String value) { set("setInstallTime(String)", value); }
    public void setUserId(String value) { set("setUserId(String)", value); }
    public void setUserMaxCash(Double value) { set("setUserMaxCash(Double)", value); }
    public void setUserMaxCoin(Long value) { set("setUserMaxCoin(Long)", value); }
    public void setLevel(Integer value) { set("setLevel(Integer)", value); }
    public void setRewardType(String value) { set("setRewardType(String)", value); }
    public void setRewardNum(Long value) { set("setRewardNum(Long)", value); }
    public void setAdIntCount(Long value) { set("setAdIntCount(Long)", value); }
    public void setAdRvCount(Long value) { set("setAdRvCount(Long)", value); }
    public void setNetworkName(String value) { set("setNetworkName(String)", value); }
    public void setNetworkPlacement(String value) { set("setNetworkPlacement(String)", value); }
    public void setRevenue(Double value) { set("setRevenue(Double)", value); }
    public void setRevenuePrecision(String value) { set("setRevenuePrecision(String)", value); }
    public void setFailedReason(String value) { set("setFailedReason(String)", value); }
    public void setMediaSource(String value) { set("setMediaSource(String)", value); }
    public void setBundleId(String value) { set("setBundleId(String)", value); }
    public void setDevice(String value) { set("setDevice(String)", value); }
    public void setV(String value) { set("setV(String)", value); }
    public void setPlayCount(Long value) { set("setPlayCount(Long)", value); }
    public void setGuideClickCount(Long value) { set("setGuideClickCount(Long)", value); }
    public void setAdRvLoadCount(Long value) { set("setAdRvLoadCount(Long)", value); }
    public void setAdIntLoadCount(Long value) { set("setAdIntLoadCount(Long)", value); }
}
