#include "core/Key.h"

namespace {

// 32-bit FNV-1a of the parameter name: cheap, stable across runs and builds, and constexpr, so
// Walk needs no run-time initialisation.
constexpr int ParameterId(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

}  // namespace

constinit const int Key::Walk = ParameterId("walk");
