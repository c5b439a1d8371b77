/*
 * Keeps a window placement as a small JSON object. Reading checks each value before using it and
 * falls back to the default placement when the size is unusable; a bad position or fullscreen flag
 * costs only that value.
 */
#include "app/WindowState.h"

#include "platform/core/Log.h"
#include "platform/files/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace {

// Sizes outside these bounds are no window a player made (a corrupt or hand-edited file).
constexpr int MinSide = 200;
// Also bounds the coordinates, in both directions.
constexpr int MaxSide = 16384;

// Compared as long long, before the value is narrowed to int.
bool IsSide(const nlohmann::json& value) {
  return value.is_number_integer() && value.get<long long>() >= MinSide && value.get<long long>() <= MaxSide;
}

bool IsCoordinate(const nlohmann::json& value) {
  return value.is_number_integer() && value.get<long long>() >= -MaxSide && value.get<long long>() <= MaxSide;
}

}  // namespace

platform::WindowPlacement ReadWindowState(const std::filesystem::path& file) {
  platform::WindowPlacement placement;
  const std::optional<std::string> text = platform::ReadFile(file);
  if (!text) return placement;
  // With exceptions off, broken JSON gives a discarded value, which is not an object. That test
  // must come first, as value() throws on anything else; a missing key gives null, which fails
  // IsSide.
  const nlohmann::json state = nlohmann::json::parse(*text, nullptr, false);
  if (!state.is_object() || !IsSide(state.value("width", nlohmann::json())) ||
      !IsSide(state.value("height", nlohmann::json()))) {
    platform::LogWarning("{}: not a window state (wanted width and height of {} to {}); the window opens at its "
                         "default size",
                         file.string(), MinSide, MaxSide);
    return placement;
  }
  placement.width = state["width"].get<int>();
  placement.height = state["height"].get<int>();
  // Both coordinates or neither: one alone is dropped.
  if (IsCoordinate(state.value("x", nlohmann::json())) && IsCoordinate(state.value("y", nlohmann::json()))) {
    placement.x = state["x"].get<int>();
    placement.y = state["y"].get<int>();
  }
  const nlohmann::json fullscreen = state.value("fullscreen", nlohmann::json());
  placement.fullscreen = fullscreen.is_boolean() && fullscreen.get<bool>();
  return placement;
}

bool WriteWindowState(const std::filesystem::path& file, const platform::WindowPlacement& placement) {
  nlohmann::ordered_json state;
  // A placement without a full position leaves both keys out.
  if (placement.x && placement.y) {
    state["x"] = *placement.x;
    state["y"] = *placement.y;
  }
  state["width"] = placement.width;
  state["height"] = placement.height;
  state["fullscreen"] = placement.fullscreen;
  return platform::WriteFileAtomically(file, state.dump(2) + "\n");
}
