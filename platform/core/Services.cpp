/*
 * A single process-wide Services value holds plain pointers that this code never deletes, so
 * whoever installs services must keep them alive until they are replaced. The reference accessors
 * go through Require and end the process on a null pointer. InstalledServices and
 * PersistentDataFolder skip that check, for callers that can cope with an absent value.
 */
#include "platform/core/Services.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

Services installed;

template <typename T>
T& Require(T* service, const char* name) {
  if (!service) {
    // Written directly to stderr, so it appears even when SetLogToStderr has silenced the log.
    std::fprintf(stderr, "[error] engine service '%s' used before the engine installed it\n", name);
    std::abort();
  }
  return *service;
}

}  // namespace

Services InstallServices(const Services& services) {
  Services previous = installed;
  // The whole set is replaced: a service left null here becomes uninstalled, not inherited from
  // the previous set.
  installed = services;
  return previous;
}

const Services& InstalledServices() { return installed; }

PrefsStore& Prefs() { return Require(installed.prefs, "prefs"); }
WallClock& Wall() { return Require(installed.wallClock, "wall clock"); }
Localization& I18n() { return Require(installed.localization, "localization"); }
AudioDevice& Audio() { return Require(installed.audio, "audio"); }
Haptics& HapticsDevice() { return Require(installed.haptics, "haptics"); }
AdSdk& Ads() { return Require(installed.ads, "ads"); }
GameTime& Time() { return Require(installed.time, "time"); }
Random& Rng() { return Require(installed.random, "random"); }
TweenManager& Tweens() { return Require(installed.tweens, "tweens"); }
RoutineScheduler& Routines() { return Require(installed.routines, "routines"); }
Input& InputState() { return Require(installed.input, "input"); }
SceneLoading& Scenes() { return Require(installed.sceneLoading, "scene loading"); }
const std::filesystem::path& PersistentDataFolder() { return installed.dataFolder; }

}  // namespace platform
