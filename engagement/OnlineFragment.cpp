// GeneticEngineeringManager, online gift section: one fragment per HowTimeGetOnlineFragment
// seconds of play, kept under "OnlineFragment", collected from the box through the success dialog.

#include "engagement/GeneticEngineeringManager.h"

#include "core/Config.h"
#include "core/GameManager.h"
#include "core/JsonUtils.h"
#include "core/Key.h"
#include "core/PlayerPrefsUtils.h"
#include "core/Saturating.h"
#include "engagement/DialogFill.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Node.h"
#include "platform/time/GameTime.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/BaseUtilsFeedback.h"
#include "ui/UiManager.h"

#include <optional>
#include <string>

namespace {

// The box keeps wobbling to draw the eye: 20 degrees, 8 pushes a second, endlessly.
constexpr float BoxShakeSeconds = 1.0f;
constexpr float BoxShakeDegrees = 20.0f;
constexpr int BoxShakeVibrato = 8;
constexpr float BoxShakeRandomness = 360.0f;

}  // namespace

// Restores the gift at start-up in a fixed order: read the record, bring the seconds into range,
// then draw. Drawing comes last because both refresh calls read geneticEngineeringData directly
// and would show values that are about to be corrected.
void GeneticEngineeringManager::InitOnlineFragmentData() {
  // Starting from a default record means a missing key or unreadable text leaves nothing behind
  // from an earlier load.
  geneticEngineeringData = {};
  if (platform::Prefs().HasKey(Key::OnlineFragment)) {
    const std::string stored = PlayerPrefsUtils::GetString(Key::OnlineFragment);
    std::optional<GeneticEngineeringData> read = JsonUtils::FromJson<GeneticEngineeringData>(stored, Key::OnlineFragment);
    if (read) {
      geneticEngineeringData = *read;
    } else {
      platform::LogError("GeneticEngineeringManager: the stored \"{}\" cannot be read; it is kept under \"{}\" and "
                         "the online gift starts empty",
                         Key::OnlineFragment, CorruptGiftKey);
      // The unreadable text has to be copied aside before the save below, which replaces it under
      // the main key.
      PlayerPrefsUtils::SetString(CorruptGiftKey, stored);
      SaveOnlineFragmentData();
    }
  }
  // The reader keeps both counts at 0 or more; the seconds must also stay below one fragment's.
  GeneticEngineeringData& gift = geneticEngineeringData;
  // If a fragment took 600 s, a stored 599 would stay, while 600 or 750 would drop to 0. The
  // surplus earns no fragment and num keeps its value.
  if (gift.time >= Config::HowTimeGetOnlineFragment) {
    platform::LogWarning(
        "GeneticEngineeringManager: the online gift's {} s are more than the {} s of one "
        "fragment; counting starts again from 0",
        gift.time, Config::HowTimeGetOnlineFragment);
    gift.time = 0;
    SaveOnlineFragmentData();
  }
  SetOnlineFragmentData();
  RefreshOnlineFragmentProgress();
  if (box)
    platform::DoShakeRotation(*box, BoxShakeSeconds, BoxShakeDegrees, BoxShakeVibrato, BoxShakeRandomness, false)
        ->SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopType::Incremental);
}

// Expects one call per frame, since it adds up frame times until a second is reached. With timer
// at 0.98 a frame of 0.03 s gives 1.01 and counts one second; a single frame of 3.5 s also counts
// as one.
void GeneticEngineeringManager::CheckOnlineFragment() {
  timer += platform::Time().DeltaTime();
  if (timer < 1.0f) return;
  // The part of the frame beyond the second is not carried over.
  timer = 0;
  geneticEngineeringData.time += 1;
  if (geneticEngineeringData.time >= Config::HowTimeGetOnlineFragment) {
    // Going back to 0 here keeps time below one fragment's seconds, which the progress fraction
    // relies on to stay under 1.
    geneticEngineeringData.time = 0;
    geneticEngineeringData.num = Saturating::Add(geneticEngineeringData.num, 1);
    SetOnlineFragmentData();
  }
  // Saved on each counted second, not just when a fragment is earned, so partial progress is kept
  // too.
  SaveOnlineFragmentData();
  RefreshOnlineFragmentProgress();
}

void GeneticEngineeringManager::SaveOnlineFragmentData() {
  // savedGiftText is a member, so its storage can be reused by these once-a-second saves.
  JsonUtils::WriteFlatJson(geneticEngineeringData, savedGiftText);
  PlayerPrefsUtils::SetString(Key::OnlineFragment, savedGiftText);
}

void GeneticEngineeringManager::SetOnlineFragmentData() {
  // One flag drives both the box and the number badge, so they appear and vanish together. The box
  // is handled first because it does not depend on the geneticEngineering node.
  const bool waiting = geneticEngineeringData.num > 0;
  if (box) box->SetActive(waiting);
  if (!geneticEngineering) return;
  DialogFill::SetActiveAt(geneticEngineering, "NumBg", waiting);
  DialogFill::SetTextAt(geneticEngineering, "NumBg/Text", std::to_string(geneticEngineeringData.num));
}

void GeneticEngineeringManager::RefreshOnlineFragmentProgress() {
  platform::Image* bar = geneticEngineering ? DialogFill::ImageAt(geneticEngineering, "Progress") : nullptr;
  if (!bar) return;
  // Both sides are converted to float because an integer division would give 0 for every value
  // below a full fragment. For example, 150 of 600 s fills the bar to 0.25.
  const float value = float(geneticEngineeringData.time) / float(Config::HowTimeGetOnlineFragment);
  // The previous fill tween must end before the new one starts, or two tweens would write the same
  // bar. After the new one it would kill that as well.
  platform::Tweens().KillTarget(bar);
  platform::DoFillAmount(*bar, value, GiftProgressSeconds)->SetEase(platform::Ease::Linear);
}

void GeneticEngineeringManager::ReceiveOnlineFragment() {
  // The count is copied first because the field is cleared further down, while the dialog and the
  // payout both need the collected number. With nothing waiting the method returns, so a repeated
  // press pays nothing.
  const int num = geneticEngineeringData.num;
  if (num <= 0) return;
  BaseUtils::Shake(true);
  ShowGetOnlineProduceSuccessDialog(num);
  if (GameManager::instance) GameManager::instance->AddGeneFragmentValue(num);
  // Just the count is cleared; the seconds already gathered towards the next fragment stay.
  geneticEngineeringData.num = 0;
  SaveOnlineFragmentData();
  SetOnlineFragmentData();
  RefreshOnlineFragmentProgress();
}

void GeneticEngineeringManager::ShowGetOnlineProduceSuccessDialog(int num) {
  UiManager* ui = UiManager::instance;
  // Without the dialog this returns quietly and ReceiveOnlineFragment still carries on with the
  // payout.
  if (!ui || !ui->BuyProduceSuccessDialog()) return;
  InitBuyProduceSuccessDialogData(ui->BuyProduceSuccessDialog(), num);
  ui->ShowBuyProduceSuccessAnimation();
}

void GeneticEngineeringManager::InitBuyProduceSuccessDialogData(platform::Node* dialog, int num) {
  if (platform::Image* icon = DialogFill::ImageAt(dialog, "Icon")) icon->SetSprite(giftIconSprite);
  if (platform::Text* message = DialogFill::TextAt(dialog, "Message"))
    message->SetTerm("Shop_GeneConfirmMessage", {{"num", std::to_string(num)}});
}
