#pragma once
// Where an installed program finds its content: beside its own executable, at the path the
// build's install layout gives (games/ → share/games/pasture/assets), so that a copy installed
// under any prefix works without --assets.

#include <filesystem>

// The running program's executable; empty where the system cannot say.
std::filesystem::path ExecutablePath();

// The installed content folder for `executable` when it holds a scenes/ folder; empty otherwise
// (a program run from its build folder keeps the content it was built from).
std::filesystem::path InstalledAssetsDir(const std::filesystem::path& executable);
