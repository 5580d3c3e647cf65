#include "economy/FXManager.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "economy/FlyEffect.h"
#include "economy/UITopInfoView.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "shell/EventCenter.h"
#include "shell/MyLog.h"
#include "shell/UIManager.h"

using Framework::EventCenter;
using Framework::EventMsgType;

namespace {

/// Hundredths as the shortest exact decimal text, in whole numbers: 45 -> "0.45", 1230 -> "12.3", 100 -> "1".
std::string ShortestHundredths(int32_t hundredths) {
    const int64_t value = hundredths;
    const uint64_t magnitude = static_cast<uint64_t>(value < 0 ? -value : value);
    std::string text = (value < 0 ? "-" : "") + std::to_string(magnitude / 100);
    const unsigned cents = static_cast<unsigned>(magnitude % 100);
    if (cents != 0) {
        text += '.';
        text += static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
    }
    return text;
}

}  // namespace

engine::Vector2 FXManager::PositionOf(const engine::Transform* transform) {
    // A null transform yields the zero vector, which callers cannot tell from a real position at
    // the origin.
    if (!transform) return {};
    const engine::Vector3 p = transform->GetPosition();
    return {p.x, p.y};
}

void FXManager::DoFly(const std::map<ItemType, int32_t>& dic, engine::Vector2 startPos) {
    // The map iterates in key order, and entries of 0 or less are dropped by the single-item
    // overload.
    for (const auto& [kind, amount] : dic) DoFly(ItemInfo(kind, amount), startPos, false);
}

void FXManager::DoFly(const std::vector<ItemInfo>& items, engine::Vector2 startPos) {
    // Merging gives each kind one flight and so one balance event: cash 100, coins 5, cash 50
    // become cash 150, then coins 5. The amounts are summed before the check for 0 or less, so a
    // negative entry reduces its kind's total.
    std::vector<ItemInfo> merged;
    for (const ItemInfo& item : items) {
        auto it = std::find_if(merged.begin(), merged.end(),
                               [&](const ItemInfo& m) { return m.itemType == item.itemType; });
        if (it == merged.end()) {
            merged.push_back(item);
        } else {
            it->itemNum += item.itemNum;
        }
    }
    // Kinds fly in order of first appearance, which a map keyed by kind would not keep.
    for (const ItemInfo& item : merged) DoFly(item, startPos, false);
}

void FXManager::DoFly(const ItemInfo& item, engine::Vector2 startPos, bool /*autoClose*/) {
    if (item.itemNum <= 0) return;
    switch (item.itemType) {
        case ItemType::Cash:
            DoFlyCash(startPos, item);
            break;
        case ItemType::Coin:
            DoFlyCoin(startPos, item);
            break;
        case ItemType::Life:
            DoFlyLife(startPos, item);
            break;
        case ItemType::Wheel:
            DoFlyWheel(startPos, item);
            break;
        case ItemType::Box:
            DoFlyBox(startPos, item);
            break;
        default:
            break;
    }
}

// Wheel and box rewards are ignored here, although the overload without an end point flies them.
void FXManager::DoFly(const ItemInfo& item, engine::Vector2 startPos, engine::Vector2 endPos,
                      bool /*autoClose*/, std::optional<engine::Vector2> via) {
    if (item.itemNum <= 0) return;
    switch (item.itemType) {
        case ItemType::Cash:
            DoFlyCash(item, startPos, endPos, via);
            break;
        case ItemType::Coin:
            DoFlyCoin(item, startPos, endPos, via);
            break;
        case ItemType::Life:
            DoFlyLife(item, startPos, endPos, via);
            break;
        default:
            break;
    }
}

FlyEffect* FXManager::Effect(const char* what) {
    // The effect registers itself in its Awake, so a request made earlier finds none. `what`
    // serves only the log message.
    FlyEffect* effect = FlyEff.Get();
    if (!effect) Framework::MyLog::LogError(std::string("FXManager: no fly effect for ") + what);
    return effect;
}

void FXManager::FlyTo(const engine::ObjectRef& point, const char* pointName, engine::Vector2 startPos,
                      const ItemInfo& item) {
    // The point is resolved for each flight and its position read once, at the start. A counter
    // that moves afterwards is not followed.
    engine::GameObject* target = point.Get();
    if (!target) {
        Framework::MyLog::LogError(std::string("FXManager: ") + pointName + " is not set");
        return;
    }
    if (FlyEffect* effect = Effect(pointName))
        effect->Play(startPos, PositionOf(target->GetTransform()), item);
}

void FXManager::DoFlyCash(engine::Vector2 startPos, const ItemInfo& item) {
    FlyTo(CashPoint, "CashPoint", startPos, item);
}
void FXManager::DoFlyCoin(engine::Vector2 startPos, const ItemInfo& item) {
    FlyTo(CoinPoint, "CoinPoint", startPos, item);
}
void FXManager::DoFlyLife(engine::Vector2 startPos, const ItemInfo& item) {
    FlyTo(LifePoint, "LifePoint", startPos, item);
}
void FXManager::DoFlyWheel(engine::Vector2 startPos, const ItemInfo& item) {
    FlyTo(WheelPoint, "WheelPoint", startPos, item);
}
void FXManager::DoFlyBox(engine::Vector2 startPos, const ItemInfo& item) {
    FlyTo(BoxPoint, "BoxPoint", startPos, item);
}

void FXManager::DoFlyCash(const ItemInfo& item, engine::Vector2 startPos, engine::Vector2 endPos,
                          std::optional<engine::Vector2> via) {
    // The caller supplies the end point, so CashPoint need not be set for this path; the same
    // holds for the coin and life versions below.
    if (FlyEffect* effect = Effect("cash")) effect->Play(startPos, endPos, item, via);
}
void FXManager::DoFlyCoin(const ItemInfo& item, engine::Vector2 startPos, engine::Vector2 endPos,
                          std::optional<engine::Vector2> via) {
    if (FlyEffect* effect = Effect("coins")) effect->Play(startPos, endPos, item, via);
}
void FXManager::DoFlyLife(const ItemInfo& item, engine::Vector2 startPos, engine::Vector2 endPos,
                          std::optional<engine::Vector2> via) {
    if (FlyEffect* effect = Effect("lives")) effect->Play(startPos, endPos, item, via);
}

void FXManager::DoFlyOther(std::shared_ptr<engine::Sprite> sprite, int32_t num, engine::Vector2 startPos,
                           engine::Vector2 endPos, engine::Vector2 size, std::optional<engine::Vector2> via) {
    // Picture flights skip the DoFly overloads, so the amount is checked here.
    if (num <= 0) return;
    if (FlyEffect* effect = Effect("a picture"))
        effect->Play(std::move(sprite), num, startPos, endPos, size, via);
}

void FXManager::OnResFlyComplete(bool isEnd, const ItemInfo& item) {
    if (!isEnd) return;
    switch (item.itemType) {
        case ItemType::Cash: {
            EventCenter::Broadcast(EventMsgType::CashChange);
            auto& ui = Framework::UIManager::Instance();
            if (auto* top = ui.GetUIForm<UITopInfoView>())
                top->ShowAddCashText("+" + ShortestHundredths(item.itemNum));
            break;
        }
        case ItemType::Coin: {
            EventCenter::Broadcast(EventMsgType::CoinChange);
            auto& ui = Framework::UIManager::Instance();
            if (auto* top = ui.GetUIForm<UITopInfoView>())
                top->ShowAddCoinText("+" + std::to_string(item.itemNum));
            break;
        }
        case ItemType::Life:
            EventCenter::Broadcast(EventMsgType::LifeChange);
            break;
        case ItemType::Wheel:
            EventCenter::Broadcast(EventMsgType::WheelChange);
            break;
        case ItemType::Box:
            EventCenter::Broadcast(EventMsgType::BoxChange);
            break;
        default:
            break;
    }
}

// A picture has no item kind, so there is no balance event to choose.
void FXManager::OnResFlyCompleteOther(bool /*isEnd*/, const std::shared_ptr<engine::Sprite>& /*sprite*/) {}
