#pragma once
// Plays the game's four sounds: the background music, the button click, the upgrade fanfare and
// the reward chime, each only while its player setting (SettingManager on the same node) is on.
// The music restarts from its beginning whenever it comes back (switch turned on, ad closed).
//
// Lifecycle: Awake synthesises the game's clips into the audio device when it does not hold them
// yet and looks up the four clip ids; Start hands the music's play and stop to AdsManager so
// that an ad covering the game silences it. Main thread only.
//
// Properties (scene content), clip names registered with the audio device (see GameSounds.h):
//   bgAudio, clickAudio, upgradeAudio, getRewardAudio   defaults: the game's synthesised clips
//   bgLoop   bool, default true: the music repeats until stopped

#include "platform/audio/AudioDevice.h"
#include "platform/scene/Component.h"

#include <string>

class AudioManager : public platform::ComponentOf<AudioManager> {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Load(platform::PropertyReader& reader) override;

  // Music on: restarts the music from its beginning; music off: stops it.
  void PlayBgAudio();
  // Music on: plays the music from its beginning (a playing one is restarted); off: nothing.
  void PlayBackgroundAudio();
  void StopBackgroundAudio();
  void PlayClickAudio();
  void PlayUpgradeAudio();
  void PlayGetRewardAudio();

  // The switches as SettingManager holds them at this moment; without one on this node, the
  // stored settings.
  bool GetIsOpenMusic() const;
  bool GetIsOpenSound() const;

  bool IsBackgroundPlaying() const;

 private:
  void PlayEffect(platform::ClipId clip);

  std::string bgAudio;
  std::string clickAudio;
  std::string upgradeAudio;
  std::string getRewardAudio;
  bool bgLoop = true;

  platform::ClipId bgClip = platform::NoClip;
  platform::ClipId clickClip = platform::NoClip;
  platform::ClipId upgradeClip = platform::NoClip;
  platform::ClipId getRewardClip = platform::NoClip;
  platform::Voice bgVoice;
};
