#pragma once

namespace Framework {

/// Registers the shell's component types (screens' base, buttons, the canvas root, the managers
/// that live in prefabs, the scroll list's settings) with the prefab component registry.
class UIComponentTypes {
public:
    /// Safe to call more than once; must run before the first prefab that uses these types is built.
    static void Register();
};

}  // namespace Framework
