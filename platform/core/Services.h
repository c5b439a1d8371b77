#pragma once
// The engine services the running game reaches, one instance of each per running engine.
// `Engine` installs them when it starts and removes them when it stops; tests install their own.
// Reaching a service that is not installed is a programming error and aborts with a message.

#include <filesystem>

namespace platform {

class PrefsStore;
class WallClock;
class Localization;
class AudioDevice;
class Haptics;
class AdSdk;
class GameTime;
class Random;
class TweenManager;
class RoutineScheduler;
class Input;
class SceneLoading;
class PoseSchedule;

struct Services {
  PrefsStore* prefs = nullptr;
  WallClock* wallClock = nullptr;
  Localization* localization = nullptr;
  AudioDevice* audio = nullptr;
  Haptics* haptics = nullptr;
  AdSdk* ads = nullptr;
  GameTime* time = nullptr;
  Random* random = nullptr;
  TweenManager* tweens = nullptr;
  RoutineScheduler* routines = nullptr;
  Input* input = nullptr;
  SceneLoading* sceneLoading = nullptr;
  // Set where frames are not drawn: animators leave their poses to it (PoseSchedule.h).
  PoseSchedule* poses = nullptr;
  // The persistent data folder (preferences, save file); empty when the run keeps nothing.
  std::filesystem::path dataFolder;
};

// Replaces the installed services; returns the previous set so scoped installs can restore it.
Services InstallServices(const Services& services);
const Services& InstalledServices();

PrefsStore& Prefs();
WallClock& Wall();
Localization& I18n();
AudioDevice& Audio();
Haptics& HapticsDevice();
AdSdk& Ads();
GameTime& Time();
Random& Rng();
TweenManager& Tweens();
RoutineScheduler& Routines();
Input& InputState();
// Background loading of the next scene (the running engine).
SceneLoading& Scenes();
// The persistent data folder of the running game; empty when the run keeps nothing.
const std::filesystem::path& PersistentDataFolder();

}  // namespace platform
