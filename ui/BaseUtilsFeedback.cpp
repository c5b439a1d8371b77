/*
 * Sends a press to the AudioManager beside GameManager and to the haptics device.
 */
#include "ui/BaseUtilsFeedback.h"

#include "core/GameManager.h"
#include "core/Key.h"
#include "core/PlayerPrefsUtils.h"
#include "platform/core/Services.h"
#include "platform/haptics/Haptics.h"
#include "platform/scene/Node.h"
#include "ui/AudioManager.h"

namespace BaseUtils {

void PlayClickAudio(bool isPlayClick) {
  if (!isPlayClick || !GameManager::instance) return;
  if (auto* audio = GameManager::instance->GetComponent<AudioManager>()) audio->PlayClickAudio();
}

void Shake(bool isPlayClick) {
  // Its early return ends only the click, so the pulse below still comes without a GameManager or
  // with isPlayClick false.
  PlayClickAudio(isPlayClick);
  if (PlayerPrefsUtils::GetBool(Key::SettingShake, true)) platform::HapticsDevice().PulseMedium();
}

}  // namespace BaseUtils
