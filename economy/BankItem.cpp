/*
 * Ties the widget names of a tab's layout to its fields and leaves the remapping of cloned
 * references to the same registry.
 */
#include "economy/BankItem.h"

#include "engine/prefab/ComponentRegistry.h"
#include "shell/MyButton.h"

void BankItem::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<BankItem>("BankItem")
        .Bind("ClickObj", &BankItem::ClickObj)
        .Bind("Bankbtn", &BankItem::Bankbtn);
}

void BankItem::RemapReferences(const engine::CloneMap& map) {
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}
