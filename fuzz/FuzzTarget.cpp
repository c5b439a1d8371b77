/*
 * Keeps the target map and the scratch path as function-local statics, so a registration running
 * during static initialisation finds the map already built.
 */
#include "fuzz/FuzzTarget.h"

#include <filesystem>
#include <unistd.h>

namespace fuzz {

std::map<std::string, Target>& Targets() {
  static std::map<std::string, Target> targets;
  return targets;
}

const std::string& ScratchFolder() {
  static const std::string folder = [] {
    const auto path = std::filesystem::temp_directory_path() / ("pasture-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path.string();
  }();
  return folder;
}

}  // namespace fuzz
