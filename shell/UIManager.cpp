#include "shell/UIManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/assets/AssetSystem.h"
#include "shell/GameConst.h"
#include "shell/UIComponentTypes.h"
#include "shell/UIRoot.h"
#include "shell/UIUtils.h"

namespace Framework {

namespace {

// Leaves out PopUp and values outside the enumeration; callers test for PopUp separately and treat
// what remains as unknown.
bool IsShownKind(UIBaseType type) {
    return type == UIBaseType::Normal || type == UIBaseType::Game || type == UIBaseType::Menu ||
           type == UIBaseType::Effect;
}

}  // namespace

void UIManager::Init() {
    MyLog::Log("初始化UIManager");
    // Has to precede the canvas prefab below, which needs the UIRoot type to be registered.
    UIComponentTypes::Register();
    // An existing canvas is kept, so calling Init again does not create a second one.
    if (!UIRoot::Current()) engine::AssetSystem::Get().InstantiatePrefab(GameConst::UIRoot);
    UIPathDic.clear();
    _allUICacheDic.clear();
    _showUICacheDic.clear();
    _showPopupUICacheList.clear();
    _showPopupUIDataList.clear();
    ReadConfig();
}

std::map<std::string, std::string> UIManager::ParseConfig(std::string_view text) {
    std::map<std::string, std::string> entries;
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object()) return entries;
    for (const auto& [name, value] : parsed.items()) {
        // A non-string entry is skipped; the others still load.
        if (value.is_string()) entries[name] = value.get<std::string>();
    }
    return entries;
}

std::string UIManager::ConfigProblem(std::string_view text) {
    const std::map<std::string, std::string> entries = ParseConfig(text);
    if (entries.empty()) return "no screen names with asset paths";
    for (const auto& [name, path] : entries) {
        if (!engine::AssetSystem::Get().Exists(path)) return "the screen " + name + " names no layout file";
    }
    return {};
}

void UIManager::ReadConfig() {
    const std::string path(GameConst::UIConfig);
    const std::string text =
        engine::AssetSystem::Get().LoadText(path, engine::AssetKind::ScreenConfig, &ConfigProblem).value_or("");
    if (text.empty()) MyLog::LogError("json串为空 请检查 jsonPath:" + path);
    UIPathDic = ParseConfig(text);
    if (UIPathDic.empty()) MyLog::LogError("UIConfig.json加载有误 请检查!!");
}

// Gives null both for a name never loaded and for a screen since destroyed; in either case
// GetUIBase loads it anew.
UIBase* UIManager::FindLoaded(const std::string& uiBaseName) const {
    auto it = _allUICacheDic.find(uiBaseName);
    return it == _allUICacheDic.end() ? nullptr : it->second.Get();
}

// Returns the first match, and one pop-up can be queued several times: in the queue A, B, A the
// index of A is 0.
int UIManager::PopupIndexOf(const UIBase* ui) const {
    for (size_t i = 0; i < _showPopupUICacheList.size(); ++i) {
        if (_showPopupUICacheList[i].Get() == ui) return static_cast<int>(i);
    }
    return -1;
}

std::vector<UIBase*> UIManager::PopupQueue() const {
    std::vector<UIBase*> out;
    // A destroyed screen appears as null instead of being dropped, which keeps the indexes in step
    // with PopupDataQueue.
    for (const auto& ref : _showPopupUICacheList) out.push_back(ref.Get());
    return out;
}

// Does not consult the cache: called for a screen already loaded, it builds another instance and
// points the cache at that one. GetUIBase is the call that reuses.
UIBase* UIManager::LoadUIForm(const std::string& uiBaseName) {
    auto pathIt = UIPathDic.find(uiBaseName);
    if (pathIt == UIPathDic.end() || pathIt->second.empty()) {
        MyLog::LogError("加载的UI路径为空  UIName:" + uiBaseName);
        return nullptr;
    }
    const std::string& path = pathIt->second;
    engine::GameObject* obj = engine::AssetSystem::Get().InstantiatePrefab(path);
    if (!obj) {
        MyLog::LogError("UIPrefab is null PrefabName:" + path + "  UIBaseName:" + uiBaseName);
        return nullptr;
    }
    // Kept inactive through set-up and reparenting, so the screen is not seen half prepared.
    obj->SetActive(false);
    UIBase* ui = obj->GetComponent<UIBase>();
    if (!ui) {
        MyLog::LogColor("资源中未配置UI 请检查:" + uiBaseName, DebugColorType::Red);
        // Nothing else refers to the object, so it would lie in the scene unused.
        engine::Object::Destroy(obj);
        return nullptr;
    }
    ui->Setup();
    UIUtils::ScreenAdaptation(ui);
    // Without a canvas or a matching layer the screen stays where it was instantiated, and is
    // still cached and returned.
    if (UIRoot* root = UIRoot::Current()) {
        if (engine::Transform* layer = root->GetLayer(ui->uiBaseType))
            obj->GetTransform()->SetParent(layer, false);
    }
    // Stored only after the checks have passed, so a failed load is tried again on the next
    // request.
    _allUICacheDic[uiBaseName] = engine::Ref<UIBase>(ui);
    return ui;
}

UIBase* UIManager::GetUIBase(const std::string& uiBaseName) {
    if (UIBase* cached = FindLoaded(uiBaseName)) return cached;
    return LoadUIForm(uiBaseName);
}

UIBase* UIManager::ShowUIForm(const std::string& uiBaseName, bool forceOpen, std::any data) {
    UIBase* ui = GetUIBase(uiBaseName);
    if (!ui) {
        MyLog::LogColor("加载的UI不存在 请检查:" + uiBaseName, DebugColorType::Red);
        return nullptr;
    }
    if (IsShownKind(ui->uiBaseType)) {
        // Set before OnShow so that the screen can read its new data there.
        ui->data = std::move(data);
        // Showing a screen that is already up adds no second entry, yet OnShow still runs with the
        // new data and the screen moves to the front of its layer.
        const bool tracked = std::any_of(_showUICacheDic.begin(), _showUICacheDic.end(),
                                         [ui](const auto& entry) { return entry.second.Get() == ui; });
        if (!tracked) _showUICacheDic[ui->uiName] = engine::Ref<UIBase>(ui);
        ui->OnShow();
        ui->GetTransform()->SetAsLastSibling();
        return ui;
    }
    // A kind outside the enumeration is returned loaded but not shown.
    if (ui->uiBaseType != UIBaseType::PopUp) return ui;
    if (forceOpen && !_showPopupUICacheList.empty() && _showPopupUICacheList.front().Get() == ui) {
        // The pop-up is in front already, showing its earlier request: this one comes right after
        // it. In front of it, the close of the showing one would take the new entry out of the queue
        // and show the old data again.
        _showPopupUIDataList.insert(_showPopupUIDataList.begin() + 1, std::move(data));
        _showPopupUICacheList.insert(_showPopupUICacheList.begin() + 1, engine::Ref<UIBase>(ui));
    } else if (forceOpen) {
        // The pop-up shown until now keeps its place behind the new one: forcing C into A, B gives
        // C, A, B, and A is shown again with its own data once C has left.
        _showPopupUIDataList.insert(_showPopupUIDataList.begin(), std::move(data));
        _showPopupUICacheList.insert(_showPopupUICacheList.begin(), engine::Ref<UIBase>(ui));
        ResetPopMask();
    } else {
        _showPopupUIDataList.push_back(std::move(data));
        _showPopupUICacheList.push_back(engine::Ref<UIBase>(ui));
        // Only a pop-up that is alone in the queue is shown now. With others ahead, a reset would
        // run OnShow again on the one already in front.
        if (_showPopupUICacheList.size() == 1) ResetPopMask();
    }
    return ui;
}

void UIManager::ResetPopMask() {
    // Screens destroyed behind the manager's back leave the queue with their data.
    for (size_t i = _showPopupUICacheList.size(); i-- > 0;) {
        // Walking from the back means an erase shifts only entries already visited.
        if (!_showPopupUICacheList[i]) {
            _showPopupUICacheList.erase(_showPopupUICacheList.begin() + static_cast<std::ptrdiff_t>(i));
            _showPopupUIDataList.erase(_showPopupUIDataList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    UIRoot* root = UIRoot::Current();
    engine::GameObject* mask = root ? root->popMask : nullptr;
    if (_showPopupUICacheList.empty()) {
        if (mask) {
            mask->GetTransform()->SetAsFirstSibling();
            mask->SetActive(false);
        }
        return;
    }
    if (mask) {
        mask->SetActive(true);
        // Mask first, front pop-up second: with the siblings mask, A, B and B in front, this gives
        // A, B, mask and then A, mask, B, so the backdrop covers A but not B.
        mask->GetTransform()->SetAsLastSibling();
    }
    UIBase* front = _showPopupUICacheList.front().Get();
    // Copied, not moved, because the entry stays queued and is needed again if a forced pop-up
    // takes the front and later closes.
    front->data = _showPopupUIDataList.front();
    front->OnShow();
    front->GetTransform()->SetAsLastSibling();
}

void UIManager::CloseUIForm(const std::string& uiBaseName) {
    UIBase* ui = FindLoaded(uiBaseName);
    if (!ui) return;
    if (IsShownKind(ui->uiBaseType)) {
        auto it = std::find_if(_showUICacheDic.begin(), _showUICacheDic.end(),
                               [ui](const auto& entry) { return entry.second.Get() == ui; });
        // A screen that is not shown returns here, so a repeated close does not run OnExit twice.
        if (it == _showUICacheDic.end()) return;
        _showUICacheDic.erase(ui->uiName);
    } else if (ui->uiBaseType == UIBaseType::PopUp) {
        // Removes the earliest request only; later ones for the same pop-up stay queued. Raising
        // the next pop-up or hiding the mask takes a separate ResetPopMask call.
        const int index = PopupIndexOf(ui);
        if (index < 0) return;
        _showPopupUICacheList.erase(_showPopupUICacheList.begin() + index);
        _showPopupUIDataList.erase(_showPopupUIDataList.begin() + index);
    } else {
        MyLog::LogError("未知的UI类型");
        return;
    }
    // Runs after the bookkeeping, so IsShown is already false while the screen may still be
    // closing.
    ui->OnExit();
}

bool UIManager::HandleBackKey() {
    UIRoot* root = UIRoot::Current();
    // While a screen opens its mask takes every tap; the back key waits as a finger would.
    if (root && root->OpenMask && root->OpenMask->ActiveSelf()) return false;
    if (!_showPopupUICacheList.empty()) {
        UIBase* front = _showPopupUICacheList.front().Get();
        return front && front->OnBackKey();
    }
    if (!root) return false;
    // The layers in drawing order from the top; inside a layer the last child is drawn on top.
    for (UIBaseType type : {UIBaseType::Effect, UIBaseType::Menu, UIBaseType::Game, UIBaseType::Normal}) {
        engine::Transform* layer = root->GetLayer(type);
        if (!layer) continue;
        for (int i = layer->GetChildCount() - 1; i >= 0; --i) {
            UIBase* ui = layer->GetChild(i)->GetGameObject()->GetComponent<UIBase>();
            if (!ui || !IsShown(ui->uiName) || !ui->GetGameObject()->ActiveInHierarchy()) continue;
            if (ui->OnBackKey()) return true;
        }
    }
    return false;
}

}  // namespace Framework
