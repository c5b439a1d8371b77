#pragma once
// The press feedback every control of the game gives: an optional click sound and one haptic
// pulse, each obeying its own player setting. Part of the BaseUtils helpers (core/BaseUtils.h
// holds the number and clock helpers).

namespace BaseUtils {

// Plays the click through the game scene's AudioManager when `isPlayClick` (the sound setting
// still decides); does nothing outside the game scene.
void PlayClickAudio(bool isPlayClick);
// PlayClickAudio(isPlayClick), then one medium pulse unless the stored vibration setting is off.
// The setting is read from the preferences store on every call, so a switch takes effect on the
// press that flips it.
void Shake(bool isPlayClick);

}  // namespace BaseUtils
