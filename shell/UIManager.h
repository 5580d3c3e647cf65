#pragma once

#include <any>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "shell/MyLog.h"
#include "shell/Singleton.h"
#include "shell/UIBase.h"
#include "shell/UIBaseType.h"

namespace Framework {

/// Loads every screen once, on its first request, from the asset the screen configuration file
/// names for it, keeps it for the run, and shows and hides it. Pop-up screens queue: only the
/// front of the queue is shown and the next one comes up when it closes. Main thread only.
class UIManager : public Singleton<UIManager> {
public:
    /// Instantiates the canvas and reads the screen configuration file.
    void Init();

    /// Shows the screen `uiBaseName` with `data`; returns it, or null (logged) when it cannot be
    /// loaded. A pop-up with `forceOpen` goes to the front of the queue and shows at once.
    UIBase* ShowUIForm(const std::string& uiBaseName, bool forceOpen = false, std::any data = {});
    template <class T>
    T* ShowUIForm(bool forceOpen = false, std::any data = {});

    /// The loaded screen of class T, or null (logged); never loads.
    template <class T>
    T* GetUIForm();

    /// Starts closing a shown screen or removes a queued pop-up; anything else is ignored.
    void CloseUIForm(const std::string& uiBaseName);
    template <class T>
    void CloseUIForm();

    /// The cached screen, else LoadUIForm.
    UIBase* GetUIBase(const std::string& uiBaseName);
    /// Loads and caches a screen under its layer; null (logged) on failure.
    UIBase* LoadUIForm(const std::string& uiBaseName);
    /// Shows the front pop-up above the backdrop mask, or hides the mask when the queue is empty.
    void ResetPopMask();

    /// The back key: ignored while a screen is opening; else the pop-up in front takes it
    /// (OnBackKey; one without a close button keeps it unused); with none queued, the shown screens
    /// are asked from the one drawn on top down until one uses it. True when a screen used it.
    bool HandleBackKey();

    /// Screen name -> asset path, from the screen configuration file.
    std::map<std::string, std::string> UIPathDic;

    /// The entries of a screen configuration text (a JSON object of screen names to asset paths;
    /// entries that are not strings are skipped); empty when the text is no such object.
    static std::map<std::string, std::string> ParseConfig(std::string_view text);
    /// Why a screen configuration from the update folder cannot be used (no entries, or an entry
    /// naming no layout file), empty when it can.
    static std::string ConfigProblem(std::string_view text);

    /// The queued pop-ups, front first (for inspection).
    std::vector<UIBase*> PopupQueue() const;
    /// The show data queued with each pop-up, parallel to PopupQueue().
    const std::vector<std::any>& PopupDataQueue() const { return _showPopupUIDataList; }
    /// Whether a non-pop-up screen of that name is shown.
    bool IsShown(const std::string& uiBaseName) const { return _showUICacheDic.count(uiBaseName) != 0; }

private:
    friend class Singleton<UIManager>;
    UIManager() = default;

    UIBase* FindLoaded(const std::string& uiBaseName) const;
    int PopupIndexOf(const UIBase* ui) const;
    void ReadConfig();

    std::map<std::string, engine::Ref<UIBase>> _allUICacheDic;
    std::map<std::string, engine::Ref<UIBase>> _showUICacheDic;
    std::vector<engine::Ref<UIBase>> _showPopupUICacheList;
    std::vector<std::any> _showPopupUIDataList;
};

template <class T>
T* UIManager::ShowUIForm(bool forceOpen, std::any data) {
    return dynamic_cast<T*>(ShowUIForm(UIBase::ClassName<T>(), forceOpen, std::move(data)));
}

template <class T>
T* UIManager::GetUIForm() {
    const std::string name = UIBase::ClassName<T>();
    UIBase* ui = FindLoaded(name);
    if (!ui) {
        MyLog::LogColor("UI查找失败 请检查:" + name, DebugColorType::Red);
        return nullptr;
    }
    return dynamic_cast<T*>(ui);
}

template <class T>
void UIManager::CloseUIForm() {
    CloseUIForm(UIBase::ClassName<T>());
}

}  // namespace Framework
