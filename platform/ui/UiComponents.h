#pragma once
// The names scene content uses for the engine's interface components.

namespace platform {

class ComponentRegistry;

// Registers "Text", "Image", "RawImage", "Button", "CanvasGroup", "Canvas", "CanvasScaler",
// "ScrollView", "GridLayoutGroup", "HorizontalLayoutGroup", "VerticalLayoutGroup",
// "SortingGroup" and "RectMask" (also as "Mask").
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace platform
