/*
 * Resolves clip names to ids once, then plays by id. Load has to fill the names before Awake looks
 * them up, and Awake has to run before a play call can be heard, because an id still at NoClip
 * plays nothing. Music keeps its voice in bgVoice so that it can be stopped and restarted, while
 * effects go through PlayEffect and keep none. Both kinds test their switch at the moment of
 * playing.
 */
#include "ui/AudioManager.h"

#include "ads/AdsManager.h"
#include "core/Key.h"
#include "core/PlayerPrefsUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/scene/PropertyReader.h"
#include "ui/GameSounds.h"
#include "ui/SettingManager.h"

void AudioManager::Load(platform::PropertyReader& reader) {
  // The defaults go in before the reads, so a property the scene leaves out keeps the game's own
  // clip.
  bgAudio = GameSounds::BackgroundMusic;
  clickAudio = GameSounds::Click;
  upgradeAudio = GameSounds::Upgrade;
  getRewardAudio = GameSounds::Reward;
  reader.Read("bgAudio", bgAudio);
  reader.Read("clickAudio", clickAudio);
  reader.Read("upgradeAudio", upgradeAudio);
  reader.Read("getRewardAudio", getRewardAudio);
  reader.Read("bgLoop", bgLoop);
}

void AudioManager::Awake() {
  platform::AudioDevice& audio = platform::Audio();
  // Has to precede the lookups below: on a device that does not hold the clips yet, the default
  // names would otherwise resolve to NoClip.
  GameSounds::RegisterAll(audio);
  auto find = [&audio](const std::string& name) {
    platform::ClipId clip = audio.FindClip(name);
    // A silent sound is the safe outcome; the log names the clip the scene asked for.
    if (clip == platform::NoClip) platform::LogWarning("AudioManager: no audio clip named \"{}\"; it stays silent", name);
    return clip;
  };
  bgClip = find(bgAudio);
  clickClip = find(clickAudio);
  upgradeClip = find(upgradeAudio);
  getRewardClip = find(getRewardAudio);
}

void AudioManager::Start() {
  // Resuming goes through PlayBackgroundAudio, which tests the switch again, so music turned off
  // in the meantime stays off.
  if (AdsManager::instance)
    AdsManager::instance->SetBackgroundAudio(this, [this] { PlayBackgroundAudio(); }, [this] { StopBackgroundAudio(); });
}

void AudioManager::OnDestroy() { StopBackgroundAudio(); }

bool AudioManager::GetIsOpenMusic() const {
  if (auto* setting = GetComponent<SettingManager>()) return setting->IsOpenMusic();
  return PlayerPrefsUtils::GetBool(Key::SettingMusic, true);
}

bool AudioManager::GetIsOpenSound() const {
  if (auto* setting = GetComponent<SettingManager>()) return setting->IsOpenSound();
  return PlayerPrefsUtils::GetBool(Key::SettingSound, true);
}

void AudioManager::PlayBgAudio() {
  if (GetIsOpenMusic())
    PlayBackgroundAudio();
  else
    StopBackgroundAudio();
}

void AudioManager::PlayBackgroundAudio() {
  // Returns before the stop below, so with the switch off a playing voice is left alone;
  // PlayBgAudio is the call that silences it.
  if (!GetIsOpenMusic()) return;
  // One music voice at most: a restart must not leave the old one playing underneath.
  StopBackgroundAudio();
  if (bgClip != platform::NoClip) bgVoice = platform::Audio().Play(bgClip, bgLoop);
}

void AudioManager::StopBackgroundAudio() {
  if (bgVoice) platform::Audio().Stop(bgVoice);
  // Clearing the handle makes a second stop, such as the one from OnDestroy, do nothing.
  bgVoice = {};
}

bool AudioManager::IsBackgroundPlaying() const { return bgVoice && platform::Audio().IsPlaying(bgVoice); }

void AudioManager::PlayEffect(platform::ClipId clip) {
  // The returned voice is dropped, so effects may overlap, and turning the switch off does not cut
  // one already sounding.
  if (GetIsOpenSound() && clip != platform::NoClip) platform::Audio().Play(clip, false);
}

void AudioManager::PlayClickAudio() { PlayEffect(clickClip); }
void AudioManager::PlayUpgradeAudio() { PlayEffect(upgradeClip); }
void AudioManager::PlayGetRewardAudio() { PlayEffect(getRewardClip); }
