#include "player/PlayerSystem.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <random>
#include <utility>

#include "config/ConfigHelper.h"
#include "engine/LocalClock.h"
#include "player/DataStore.h"
#include "player/LocalDeviceIdentity.h"
#include "player/RecordingWalletReporter.h"
#include "player/Utf8.h"
#include "shell/AvatarManager.h"
#include "shell/EventCenter.h"
#include "shell/GameConst.h"
#include "shell/MyLog.h"

using Framework::EventCenter;
using Framework::EventMsgType;
using Framework::MyLog;

namespace {

constexpr size_t kNameSuffixLength = 5;

// An id that cannot tell players apart: too short for the name rule, malformed, or the all-zero id
// a device reports when advertising tracking is limited.
bool IsUsableAdvertisingId(const std::string& id) {
    if (!Utf8::IsValid(id) || !Utf8::OffsetOfCharacter(id, kNameSuffixLength)) return false;
    return id.find_first_not_of("0-") != std::string::npos;
}

std::string GenerateIdentity() {
    std::random_device entropy;
    // The first draw is widened before the shift, because shifting a 32-bit value by 32 is
    // undefined.
    std::mt19937_64 generator((static_cast<uint64_t>(entropy()) << 32) ^ entropy());
    char text[40];
    // The groups take 32, 16 and 12 bits of the first number, then 14 and 48 bits of the second.
    // Setting 0x8000 above those 14 bits makes the fourth group start with 8, 9, a or b.
    const uint64_t a = generator(), b = generator();
    // A random (version 4) UUID in its usual text form.
    std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0x0FFF),
                  static_cast<unsigned>(((b >> 48) & 0x3FFF) | 0x8000),
                  static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFULL));
    return text;
}

// Counts whole UTF-8 characters, so the cut never splits a multi-byte one. Malformed or too short
// text gives an empty result, which EnsureIdentity takes as a sign to use another source. For
// "abcdefgh" and 5 the total is 8, the cut falls at character 3 and the result is "defgh".
std::string LastCharacters(const std::string& text, size_t count) {
    size_t total = 0;
    for (std::string_view rest = text; !rest.empty(); ++total) {
        const size_t n = Utf8::SequenceLength(rest);
        // Without this exit a length of zero would remove nothing and the loop would not end.
        if (n == 0) return {};
        rest.remove_prefix(n);
    }
    if (total < count) return {};
    return text.substr(*Utf8::OffsetOfCharacter(text, total - count));
}

int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A counter of the record raised by one; a save that holds it at the limit keeps it there.
void AddOne(int32_t& counter) {
    // The sum is formed in 64 bits because overflowing a signed 32-bit integer is undefined;
    // 2147483647 plus one is clamped back to 2147483647.
    counter = ClampToInt32(static_cast<int64_t>(counter) + 1);
}

}  // namespace

PlayerSystem::PlayerSystem()
    : _walletReporter(std::make_shared<RecordingWalletReporter>()),
      _deviceIdentity(std::make_shared<LocalDeviceIdentity>()),
      _itemKinds(&PlayerSystem::ItemTableKinds) {
    // A notice that arrives before Init is handled too, since ResetData loads the record through
    // PlayerData().
    EventCenter::AddListener(EventMsgType::NextDayNotify, this, &PlayerSystem::ResetData);
}

PlayerSystem::~PlayerSystem() {
    // Only tests drop the system; the bus must not keep calling a destroyed one.
    try {
        EventCenter::RemoveListener(EventMsgType::NextDayNotify, this, &PlayerSystem::ResetData);
    } catch (const std::exception& e) {
        // An exception that left a destructor would end the program, so it is only logged.
        MyLog::LogError(e.what());
    }
}

std::vector<ItemType> PlayerSystem::ItemTableKinds() {
    std::vector<ItemType> kinds;
    // Several rows may share a kind; the search keeps its first place in table order and drops
    // repeats.
    for (const VekConfig::ItemDefine& row : ConfigHelper::tableConfig().Item)
        if (std::find(kinds.begin(), kinds.end(), row.ItemType) == kinds.end()) kinds.push_back(row.ItemType);
    // With no kinds at all a fresh wallet would have no entries, and AddItem would refuse every
    // item.
    if (kinds.empty()) {
        MyLog::LogError("The item table is empty; the wallet holds every item kind");
        kinds.assign(std::begin(kAllItemTypes), std::end(kAllItemTypes));
    }
    return kinds;
}

void PlayerSystem::SetWalletReporter(std::shared_ptr<IWalletReporter> reporter) {
    // Null puts the default back, so the pointer is never null; AddItem and WalletReporter()
    // dereference it unchecked.
    _walletReporter = reporter ? std::move(reporter) : std::make_shared<RecordingWalletReporter>();
}

void PlayerSystem::SetDeviceIdentity(std::shared_ptr<IDeviceIdentity> identity) {
    _deviceIdentity = identity ? std::move(identity) : std::make_shared<LocalDeviceIdentity>();
}

void PlayerSystem::SetItemKindsSource(std::function<std::vector<ItemType>()> source) {
    // An empty function is ignored and the current source stays, because calling an empty
    // std::function throws.
    if (source) _itemKinds = std::move(source);
}

int64_t PlayerSystem::Now() {
    return engine::GetLocalClock().NowUnixSeconds();
}

std::string PlayerSystem::HashText(const std::string& text) {
    uint32_t hash = 2166136261u;  // 32-bit FNV-1a
    // Reading bytes as unsigned keeps those above 127 from being sign-extended, and the product
    // wraps at 32 bits by design of the hash. A final value of 4294967295 is written as -1.
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return std::to_string(static_cast<int32_t>(hash));
}

void PlayerSystem::EnsureIdentity(::PlayerData& data) {
    if (data.UUID.empty()) {
        std::string id = _deviceIdentity->GetGaid();
        if (!IsUsableAdvertisingId(id)) {
            MyLog::LogWarning("No usable advertising id; the player gets a generated identity");
            id = GenerateIdentity();
        }
        data.UUID = std::move(id);
        data.UUIDHash = HashText(data.UUID);
    }
    if (data.UserName.empty()) {
        std::string suffix = LastCharacters(data.UUID, kNameSuffixLength);
        // A stored UUID may be too short or malformed for a suffix. The name then borrows one from
        // a throwaway identity, and the UUID itself stays as it is.
        if (suffix.empty()) suffix = LastCharacters(GenerateIdentity(), kNameSuffixLength);
        data.UserName = "Guest_" + suffix;
    }
}

::PlayerData PlayerSystem::CreateFreshRecord() {
    ::PlayerData data = FreshRecordWithoutIdentity();
    EnsureIdentity(data);
    return data;
}

::PlayerData PlayerSystem::FreshRecordWithoutIdentity() {
    ::PlayerData data;
    data.isFristOpen = true;
    data.Day = 1;
    data.AllPropDic.clear();
    data.installTime = _deviceIdentity->GetCurrentDatetime("MM/dd/yyyy HH:mm:ss");
    const engine::LocalDateTime today = engine::GetLocalClock().Now();
    data.F_Y = today.year;
    data.F_M = today.month;
    data.F_D = today.day;
    // The clock's 0 for Sunday becomes 7; other days pass through, so 3 stays 3.
    data.installWeek = today.dayOfWeek == 0 ? 7 : today.dayOfWeek;
    data.AvatarIndex = 1;
    // The zero entries matter: GetItem and AddItem treat a kind without an entry as an error.
    for (ItemType type : _itemKinds()) data.AllPropDic[type] = 0;
    return data;
}

void PlayerSystem::Init() {
    // The identity is filled after reading: a stored one is kept, and only a record without one
    // asks the device.
    ::PlayerData fresh = FreshRecordWithoutIdentity();
    std::optional<::PlayerData> loaded =
        DataStore::Read<::PlayerData>(std::string(Framework::GameConst::PlayerData), fresh);
    if (loaded) ClampLoadedRecord(*loaded);
    playerData = std::make_unique<::PlayerData>(loaded ? std::move(*loaded) : std::move(fresh));
    EnsureIdentity(*playerData);
    SaveOnlineTimeStamp();
    if (!playerData->isFristOpen) SaveOutlineTime();
    // A fresh record is written at the first chance, so its identity is fixed from the first start.
    _changed = !loaded;
}

void PlayerSystem::ClampLoadedRecord(::PlayerData& data) {
    auto clamp = [](int32_t& value, int32_t low, int32_t high, std::string_view name) {
        if (value >= low && value <= high) return;
        const int32_t was = value;
        value = std::clamp(value, low, high);
        MyLog::LogWarning("PlayerData: " + std::string(name) + " " + std::to_string(was) +
                          " is out of range; set to " + std::to_string(value));
    };
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    for (auto& [type, amount] : data.AllPropDic) clamp(amount, 0, kMax, ItemTypeName(type));
    // An avatar the list has no picture for falls back to the one a fresh record has.
    if (data.AvatarIndex < Framework::AvatarManager::kFirstPersonAvatar ||
        data.AvatarIndex > Framework::AvatarManager::kLastPersonAvatar) {
        MyLog::LogWarning("PlayerData: AvatarIndex " + std::to_string(data.AvatarIndex) +
                          " is out of range; set to 1");
        data.AvatarIndex = Framework::AvatarManager::kFirstPersonAvatar;
    }
    clamp(data.GameCount, 0, kMax, "GameCount");
    clamp(data.WinCount, 0, data.GameCount, "WinCount");
    clamp(data.CupCount, 0, kMax, "CupCount");
    clamp(data.Day, 1, kMax, "Day");
    clamp(data.LargeCount_all, 0, kMax, "LargeCount_all");
    clamp(data.LargeCount_today, 0, data.LargeCount_all, "LargeCount_today");
    clamp(data.openBoxCount, 0, kMax, "openBoxCount");
    clamp(data.openWheelCount, 0, kMax, "openWheelCount");
}

::PlayerData& PlayerSystem::PlayerData() {
    // The returned reference holds until Init runs again, which replaces the record.
    if (!playerData) Init();
    return *playerData;
}

bool PlayerSystem::SavePlayerData() {
    // Cleared even when the write fails: a failed write is logged, and the next change tries again
    // instead of every frame.
    _changed = _durable = false;
    return DataStore::Write(std::string(Framework::GameConst::PlayerData), PlayerData());
}

bool PlayerSystem::SaveIfChanged() {
    if (!_changed || !playerData) return false;
    const bool durable = std::exchange(_durable, false);
    SavePlayerData();
    return durable;
}

int32_t PlayerSystem::GetItem(ItemType type) {
    const auto& wallet = PlayerData().AllPropDic;
    auto it = wallet.find(type);
    if (it == wallet.end()) {
        MyLog::LogError("The wallet holds no " + std::string(ItemTypeName(type)));
        return 0;
    }
    return it->second;
}

void PlayerSystem::SetBox(int32_t num) {
    PlayerData().AllPropDic[ItemType::Box] = num;
    MarkChanged();
}

void PlayerSystem::SetWheel(int32_t num) {
    PlayerData().AllPropDic[ItemType::Wheel] = num;
    MarkChanged();
}

void PlayerSystem::AddItem(ItemType type, int32_t num) {
    auto& wallet = PlayerData().AllPropDic;
    auto it = wallet.find(type);
    if (it == wallet.end()) {
        MyLog::LogError("The wallet holds no " + std::string(ItemTypeName(type)) + "; nothing added");
        return;
    }
    _walletReporter->LogBalanceChange(ItemTypeName(type), num);
    const int64_t sum = static_cast<int64_t>(it->second) + num;
    it->second = ClampToInt32(sum);
    MarkChanged();
    if (it->second != sum)
        MyLog::LogWarning("The " + std::string(ItemTypeName(type)) + " balance is at its limit");
    if (type == ItemType::Coin) _walletReporter->AddCoin(num);
    if (type == ItemType::Cash) _walletReporter->AddCash(num);
}

void PlayerSystem::AddItem(const std::vector<ItemInfo>& items) {
    // Each entry is added and reported by itself; two coin entries make two reports.
    for (const ItemInfo& item : items) AddItem(item);
}

void PlayerSystem::AddItem(const std::map<ItemType, int32_t>& items) {
    for (const auto& [type, num] : items) AddItem(type, num);
}

int32_t PlayerSystem::GetLargeCount() {
    return PlayerData().LargeCount_all;
}

void PlayerSystem::LargeCount_Add() {
    ::PlayerData& data = PlayerData();
    AddOne(data.LargeCount_today);
    AddOne(data.LargeCount_all);
    MarkChanged();
}

void PlayerSystem::ResetData() {
    ::PlayerData& data = PlayerData();
    data.LargeCount_today = 0;
    AddOne(data.Day);
    MarkChanged();
}

void PlayerSystem::AddOpenBoxCount() {
    AddOne(PlayerData().openBoxCount);
    MarkChanged();
}

void PlayerSystem::AddOpenWheelCount() {
    AddOne(PlayerData().openWheelCount);
    MarkChanged();
}

int32_t PlayerSystem::GetOpenBoxCount() {
    return PlayerData().openBoxCount;
}

int32_t PlayerSystem::GetOpenWheelCount() {
    return PlayerData().openWheelCount;
}

void PlayerSystem::SaveOnlineTimeStamp() {
    PlayerData().OnlineTimeStamp = Now();
}

void PlayerSystem::SaveOutlineTimeStamp() {
    // Set in memory only, so it counts at the next start only if SavePlayerData runs afterwards.
    PlayerData().OutlineTimeStamp = Now();
}

void PlayerSystem::SaveOutlineTime() {
    ::PlayerData& data = PlayerData();
    const uint32_t online = static_cast<uint32_t>(data.OnlineTimeStamp);
    const uint32_t outline = static_cast<uint32_t>(data.OutlineTimeStamp);
    // Unsigned subtraction may wrap without being undefined, and the cast restores the sign:
    // 1700000600 minus 1700000000 gives 600, while a clock set back by a minute can give -60.
    data.curOutlineTime = static_cast<int32_t>(online - outline);
}

int32_t PlayerSystem::GetOutlineTime() {
    return PlayerData().curOutlineTime;
}

int32_t PlayerSystem::GetPlayDay() {
    return engine::GetLocalClock().Now().day - PlayerData().F_D;
}

float PlayerSystem::GetRateOfWinning() {
    const ::PlayerData& data = PlayerData();
    if (data.GameCount <= 0) return 0.0f;
    // Whole per-mille in integers, so exact fractions such as 57 of 100 are not rounded down a step.
    const int64_t perMille = static_cast<int64_t>(data.WinCount) * 1000 / data.GameCount;
    // Two wins in three games give 2000 / 3 = 666, shown as 66.6.
    return static_cast<float>(perMille) / 10.0f;
}

void PlayerSystem::AddGameCount() {
    AddOne(PlayerData().GameCount);
    // A finished match is the one thing a kill must never take: written before the next frame ends.
    MarkChangedDurably();
}

void PlayerSystem::AddWinCount() {
    AddOne(PlayerData().WinCount);
    MarkChanged();
}

int32_t PlayerSystem::GetCupCount() {
    return PlayerData().CupCount;
}

void PlayerSystem::AddCupCount(int32_t addNum) {
    ::PlayerData& data = PlayerData();
    data.CupCount = ClampToInt32(static_cast<int64_t>(data.CupCount) + addNum);
    MarkChanged();
    EventCenter::Broadcast<>(EventMsgType::CupChange);
}

int32_t PlayerSystem::GetAvatarIndex() {
    return PlayerData().AvatarIndex;
}

void PlayerSystem::SetAvatarIndex(int32_t index) {
    PlayerData().AvatarIndex = index;
    MarkChanged();
}

std::string PlayerSystem::GetUserName() {
    return PlayerData().UserName;
}

std::string PlayerSystem::GetGaid() {
    // This is the identity kept in the record, which may be a generated one and not the device's
    // advertising id.
    return PlayerData().UUID;
}

std::string PlayerSystem::GetPlayerUUIDHash() {
    return PlayerData().UUIDHash;
}

UserInfoData PlayerSystem::GetSelfData() {
    const ::PlayerData& data = PlayerData();
    return UserInfoData(data.AvatarIndex, data.UserName);
}
