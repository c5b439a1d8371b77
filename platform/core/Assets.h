#pragma once
// Where the game's content lives (scenes/, prefabs/, data/, i18n/, art/). Defaults to the
// source tree's assets folder chosen at build time; the program's --assets option overrides it.

#include <string>

namespace platform {

const std::string& AssetsDir();
void SetAssetsDir(std::string dir);
// AssetsDir() + "/" + relative.
std::string AssetPath(const std::string& relative);

}  // namespace platform
