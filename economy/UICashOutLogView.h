#pragma once

#include "shell/UIBase.h"

namespace engine::ui {
class Text;
}

/// The list of recent withdrawals: static content from the layout; its close button closes it.
class UICashOutLogView : public engine::Cloneable<UICashOutLogView, Framework::UIBase> {
public:
    static constexpr const char* kTitle = "Withdrawals";

    engine::ui::Text* Title = nullptr;

    /// Registers the type and its bindings for prefab layouts.
    static void RegisterType();

    void Refresh() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
