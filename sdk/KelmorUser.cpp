/*
 * Copies the SDK's Java user object into a plain struct and sends progress and wallet additions
 * the other way, through the KelmorAndroid singleton. FromJava makes one bridge call per field, so
 * a caller that needs several values should keep the struct and convert again only when it wants
 * newer ones.
 */
#include "sdk/KelmorUser.h"

#include "sdk/KelmorAndroid.h"

KelmorUser KelmorUser::FromJava(const engine::JavaObject& user) {
    KelmorUser out;
    // Getter names are plain strings, so the compiler checks neither their spelling nor that the
    // template type fits the Java return type.
    out.id = user.Call<std::string>("getId");
    out.it = user.Call<std::string>("getIt");
    out.llt = user.Call<std::string>("getLlt");
    out.iv = user.Call<std::string>("getIv");
    out.cash = user.Call<int64_t>("getCash");
    out.coin = user.Call<int64_t>("getCoin");
    out.piece = user.Call<std::vector<int32_t>>("getPieceArray");
    out.life = user.Call<int32_t>("getLife");
    // The SDK spells this getter and the next with a lower-case letter after "get".
    out.pLev = user.Call<int32_t>("getpLev");
    out.uLev = user.Call<int32_t>("getuLev");
    out.card = user.Call<int32_t>("getCard");
    out.adIntCount = user.Call<int32_t>("getAdIntCount");
    out.adRvCount = user.Call<int32_t>("getAdRvCount");
    out.adIntLoadCount = user.Call<int32_t>("getAdIntLoadCount");
    out.adRvLoadCount = user.Call<int32_t>("getAdRvLoadCount");
    out.playCount = user.Call<int32_t>("getPlayCount");
    out.openCount = user.Call<int32_t>("getOpenCount");
    out.guideClickCount = user.Call<int32_t>("getGuideClickCount");
    out.cashStatus = user.Call<int32_t>("getCashStatus");
    out.cashRvCount = user.Call<int32_t>("getCashRvCount");
    out.freeActivityTimes = user.Call<int32_t>("getFreeActivityTimes");
    return out;
}

void KelmorUser::addPLev() const {
    KelmorAndroid::Instance().addPLev();
}
void KelmorUser::addULev() const {
    KelmorAndroid::Instance().addULev();
}
void KelmorUser::addPlayCount() const {
    KelmorAndroid::Instance().addPlayCount();
}
void KelmorUser::addFreeActivityTimes() const {
    KelmorAndroid::Instance().addFreeActivityTimes();
}
void KelmorUser::addGuideClickCount() const {
    KelmorAndroid::Instance().addGuideClickCount();
}
// The amount is 32 bits wide although the coin field has 64; addCash takes the full 64.
void KelmorUser::addCoin(int32_t amount) const {
    KelmorAndroid::Instance().addCoin(amount);
}
void KelmorUser::addCash(int64_t amount) const {
    KelmorAndroid::Instance().addCash(amount);
}
