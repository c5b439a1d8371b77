#pragma once
// The window's size, position and fullscreen state between runs, in a small file of the data
// folder. A missing file gives the defaults; a garbled one is logged and ignored.

#include "platform/sdl/SdlDisplay.h"

#include <filesystem>

inline constexpr const char* WindowStateFileName = "window.json";

// The placement stored in `file`, or the default placement.
platform::WindowPlacement ReadWindowState(const std::filesystem::path& file);
// Replaces `file` atomically; false (logged) when it cannot be written.
bool WriteWindowState(const std::filesystem::path& file, const platform::WindowPlacement& placement);
