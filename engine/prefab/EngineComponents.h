#pragma once

namespace engine::prefab {

class ComponentRegistry;

/// Registers the engine's UI components (Canvas, Image, Text, Button, ...) with their layout fields.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine::prefab
