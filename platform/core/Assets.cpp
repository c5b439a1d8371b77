/*
 * Holds one process-wide folder string; AssetsDir returns a reference to it, so a later
 * SetAssetsDir shows through.
 */
#include "platform/core/Assets.h"

namespace platform {
namespace {
std::string assetsDir = PASTURE_ASSETS_DIR;
}

const std::string& AssetsDir() { return assetsDir; }
void SetAssetsDir(std::string dir) { assetsDir = std::move(dir); }
std::string AssetPath(const std::string& relative) { return assetsDir + "/" + relative; }

}  // namespace platform
