#pragma once

#include <string>
#include <string_view>

#include "engine/Sequence.h"
#include "shell/MonoSingleton.h"

namespace engine {
class Transform;
}

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace Framework {

/// A short text banner that shows for a second and then fades out over a second.
class TipsManager : public MonoSingleton<TipsManager> {
public:
    static constexpr std::string_view kPrefabPath = "Assets/AssetBundle/Prefabs/Common/Tips.prefab";

    engine::ui::CanvasGroup* MessageGroup = nullptr;
    engine::ui::Text* MessageText = nullptr;
    /// The running fade, if any.
    engine::Sequence feadSequence;

    /// The banner: the existing one, else a new one from its prefab on top of the screen canvas
    /// (or as a root object kept across scene loads when there is no canvas). Null once the
    /// application is quitting.
    static TipsManager* Instance();

    /// Shows `msg` at full opacity at once, restarting the hold and the fade.
    void ShowMessage(const std::string& msg);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    /// Becomes the instance and starts transparent.
    void Awake() override;
};

}  // namespace Framework
