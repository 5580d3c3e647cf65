#include "shell/MyButton.h"

#include "shell/AudioManager.h"

namespace Framework {

void MyButton::OnPointerClick(engine::ui::PointerEventData& eventData) {
    engine::ui::Button::OnPointerClick(eventData);
    // The sound comes after the action, so a screen the action opens is already under way.
    if (AudioManager* audio = AudioManager::TryGetInstance()) audio->PlayShortSound(kClickSound);
}

}  // namespace Framework
