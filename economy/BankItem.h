#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}
namespace Framework {
class MyButton;
}

/// One payout-method tab of the cash-out screen.
class BankItem : public engine::Cloneable<BankItem> {
public:
    /// Shown while the tab is selected.
    engine::GameObject* ClickObj = nullptr;
    Framework::MyButton* Bankbtn = nullptr;

    static void RegisterType();
    void RemapReferences(const engine::CloneMap& map) override;
};
