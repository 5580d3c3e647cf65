/*
 * Creates the tip banner on demand and runs its show, hold and fade cycle. Instance() loads the
 * prefab when no banner exists, Awake hides the fresh banner, and ShowMessage replaces the running
 * sequence with a new one.
 */
#include "shell/TipsManager.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/assets/AssetSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "shell/MyLog.h"
#include "shell/UIComponentTypes.h"
#include "shell/UIRoot.h"

namespace Framework {

namespace {

// Seconds the tip stays fully visible, then seconds it takes to fade out.
constexpr float kHoldTime = 1.0f;
constexpr float kFadeTime = 1.0f;

}  // namespace

TipsManager* TipsManager::Instance() {
    if (TipsManager* existing = TryGetInstance()) return existing;
    // A banner that exists but is not yet registered, or a quitting application, is left to the
    // base class, so no second prefab is created.
    if (engine::Object::FindObjectOfType<TipsManager>() || engine::Application::Instance().IsQuitting()) {
        return MonoSingleton::Instance();
    }
    UIComponentTypes::Register();
    engine::GameObject* banner = engine::AssetSystem::Get().InstantiatePrefab(kPrefabPath);
    if (!banner) return MonoSingleton::Instance();
    if (UIRoot* root = UIRoot::Current()) {
        banner->GetTransform()->SetParent(root->GetTransform(), false);
    } else {
        engine::Object::DontDestroyOnLoad(banner);
    }
    // Relies on the prefab's component having registered itself by now; the result is null if it
    // has not.
    return TryGetInstance();
}

void TipsManager::Awake() {
    MonoSingleton<TipsManager>::Awake();
    // An object that did not become the instance goes no further.
    if (TryGetInstance() != this) return;
    if (MessageGroup) MessageGroup->SetAlpha(0);
}

void TipsManager::ShowMessage(const std::string& msg) {
    // The old fade is stopped first, or it would keep lowering the alpha of the new message.
    feadSequence.Kill(false);
    if (!MessageGroup || !MessageText) {
        MyLog::LogError("TipsManager: the banner has no text or fade group: " + msg);
        return;
    }
    MessageText->SetText(msg);
    MessageGroup->SetAlpha(1);
    feadSequence = engine::Sequence::Create(this);
    feadSequence.AppendInterval(kHoldTime);
    feadSequence.Append(engine::ui::DOFade(MessageGroup, 0, kFadeTime));
}

void TipsManager::RemapReferences(const engine::CloneMap& map) {
    MessageGroup = map.Remap(MessageGroup);
    MessageText = map.Remap(MessageText);
}

}  // namespace Framework
