#pragma once
// What the program adds to the engine: the game's component types and bound operations, the
// scene it starts on and the line a headless run ends with. Tests use the same registration.

#include <string>
#include <string_view>

namespace platform {
class Engine;
}

// Fills the engine's registries before the first scene loads.
void RegisterGameContent(platform::Engine& engine);
// A scene name becomes a file name under assets/scenes/: letters, digits, '_' and '-' only.
bool IsSceneName(std::string_view name);
// The scene named by assets/app.json ("startScene"); "Demo" when that file says nothing usable.
std::string StartSceneName();
// The one-line summary of a headless run of `seconds` game seconds.
std::string SummaryLine(platform::Engine& engine, double seconds);
