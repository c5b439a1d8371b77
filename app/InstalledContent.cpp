/*
 * Finds the executable through Linux's /proc link and probes for content relative to its folder,
 * using error codes so that a failed lookup gives an empty path instead of an exception.
 */
#include "app/InstalledContent.h"

#include <system_error>

std::filesystem::path ExecutablePath() {
  std::error_code ec;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : path;
}

std::filesystem::path InstalledAssetsDir(const std::filesystem::path& executable) {
  if (executable.empty()) return {};
  std::filesystem::path dir = (executable.parent_path() / PASTURE_INSTALLED_ASSETS).lexically_normal();
  std::error_code ec;
  return std::filesystem::is_directory(dir / "scenes", ec) ? dir : std::filesystem::path();
}
