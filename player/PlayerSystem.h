#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/ItemType.h"
#include "player/IDeviceIdentity.h"
#include "player/IWalletReporter.h"
#include "player/ItemInfo.h"
#include "player/PlayerData.h"
#include "player/UserInfoData.h"
#include "shell/Singleton.h"

/// Owns the player record and its wallet, the one authority on the player's balances. Every coin
/// and cash addition is reported to the wallet reporter; nothing is ever read back from it.
/// Every operation loads the record first when none is loaded yet.
class PlayerSystem : public Framework::Singleton<PlayerSystem> {
  public:
    /// Loads the saved record, or builds a fresh one when there is no usable save; then stamps the
    /// start time and, after the first run, the seconds spent off-line.
    void Init();
    ~PlayerSystem() override;
    ::PlayerData& PlayerData();
    bool HasPlayerData() const { return playerData != nullptr; }
    /// Writes the record now. True when it was written.
    bool SavePlayerData();

    /// Notes that the record holds something not yet on disk. Every operation below that changes the
    /// record notes it itself; code that writes a field of PlayerData() directly calls this.
    void MarkChanged() { _changed = true; }
    /// The same for a change that must be on the disk before the game goes on: a match's result.
    void MarkChangedDurably() { _changed = _durable = true; }
    bool HasUnsavedChanges() const { return _changed; }
    /// Writes the record when it changed since the last write; the boot object calls this once a
    /// frame, so several changes of one frame cost one write. True when the write was a durable one,
    /// which the caller then waits for.
    bool SaveIfChanged();

    /// The wallet's amount of `type`; 0 (logged) for a kind the wallet lacks.
    int32_t GetItem(ItemType type);
    int32_t GetCash() { return GetItem(ItemType::Cash); }
    int32_t GetCoin() { return GetItem(ItemType::Coin); }
    int32_t GetLife() { return GetItem(ItemType::Life); }
    int32_t GetBox() { return GetItem(ItemType::Box); }
    int32_t GetWheel() { return GetItem(ItemType::Wheel); }
    /// Sets the amount without any report or event.
    void SetBox(int32_t num);
    void SetWheel(int32_t num);

    /// Reports "balance_change", adds `num` to the wallet, then mirrors coin and cash additions to
    /// the SDK. A sum beyond the 32-bit range stops at its limit.
    void AddItem(ItemType type, int32_t num);
    void AddItem(const ItemInfo& item) { AddItem(item.itemType, item.itemNum); }
    void AddItem(const std::vector<ItemInfo>& items);
    void AddItem(const std::map<ItemType, int32_t>& items);

    int32_t GetLargeCount();
    /// Counts one large reward taken, today and since install.
    void LargeCount_Add();
    /// The day-change reset: today's large-reward count back to 0, one more day. Listens to
    /// NextDayNotify from the moment the system exists.
    void ResetData();
    void AddOpenBoxCount();
    void AddOpenWheelCount();
    int32_t GetOpenBoxCount();
    int32_t GetOpenWheelCount();

    void SaveOnlineTimeStamp();
    void SaveOutlineTimeStamp();
    /// curOutlineTime = OnlineTimeStamp - OutlineTimeStamp, on the low 32 bits.
    void SaveOutlineTime();
    int32_t GetOutlineTime();
    /// Today's day of the month minus the install day of the month.
    int32_t GetPlayDay();
    /// Wins per game as a percentage with one decimal, rounded down; 0 before the first game.
    float GetRateOfWinning();
    void AddGameCount();
    void AddWinCount();
    int32_t GetCupCount();
    /// Adds `addNum` cups, then broadcasts CupChange.
    void AddCupCount(int32_t addNum);
    int32_t GetAvatarIndex();
    void SetAvatarIndex(int32_t index);
    std::string GetUserName();
    std::string GetGaid();
    std::string GetPlayerUUIDHash();
    UserInfoData GetSelfData();

    /// Where AddItem reports; a RecordingWalletReporter until the SDK's is installed.
    void SetWalletReporter(std::shared_ptr<IWalletReporter> reporter);
    IWalletReporter& WalletReporter() { return *_walletReporter; }
    /// Where a fresh record takes its advertising id and install time.
    void SetDeviceIdentity(std::shared_ptr<IDeviceIdentity> identity);
    /// The item kinds a fresh wallet holds, in table order: by default the rows of the item table,
    /// or every ItemType when the table is empty.
    void SetItemKindsSource(std::function<std::vector<ItemType>()> source);

    /// The record a first start builds.
    ::PlayerData CreateFreshRecord();
    /// A stable 32-bit hash of `text` as signed decimal text.
    static std::string HashText(const std::string& text);

  private:
    friend class Framework::Singleton<PlayerSystem>;
    PlayerSystem();
    static std::vector<ItemType> ItemTableKinds();

    /// Fills UUID, UUIDHash and UserName where they are empty; a missing or short advertising id
    /// gives way to a generated identity, which the record then keeps.
    void EnsureIdentity(::PlayerData& data);
    ::PlayerData FreshRecordWithoutIdentity();
    static int64_t Now();

    /// Brings every stored value into the range the game can use, logging each one it changes.
    static void ClampLoadedRecord(::PlayerData& data);

    std::unique_ptr<::PlayerData> playerData;
    bool _changed = false;
    bool _durable = false;
    std::shared_ptr<IWalletReporter> _walletReporter;
    std::shared_ptr<IDeviceIdentity> _deviceIdentity;
    std::function<std::vector<ItemType>()> _itemKinds;
};
