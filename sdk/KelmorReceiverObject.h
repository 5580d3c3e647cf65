#pragma once

#include "engine/GameObject.h"

/// What every SDK receiver does when it is created: its object carries the receiver's name (the
/// SDK addresses messages by it) and survives scene changes.
inline void KeepAsKelmorReceiver(engine::GameObject* object, const char* name) {
    if (!object) return;
    object->SetName(name);
    if (!object->GetTransform()->GetParent()) engine::Object::DontDestroyOnLoad(object);
}
