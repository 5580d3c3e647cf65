#pragma once

#include "shell/UIBase.h"

/// The effect layer's screen, opened at start-up before the top bar. It has no logic: whatever it
/// shows comes from its layout.
class UIEffectView : public engine::Cloneable<UIEffectView, Framework::UIBase> {
public:
    /// Registers the type for prefab layouts.
    static void RegisterType();

    void Refresh() override {}
};
