// UiManager, player level section: the level-up dialog, the level-up itself and the sign-in
// entry that the level unlocks.

#include "ui/UiManager.h"

#include "core/BaseUtils.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "core/Key.h"
#include "core/PlayerPrefsUtils.h"
#include "core/ValueBounds.h"
#include "core/ValueUtils.h"
#include "farm/CowManager.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "ui/AudioManager.h"
#include "ui/GuideManager.h"
#include "ui/HintToast.h"
#include "ui/UiUtils.h"

#include <string>

namespace {

// The level from which the daily sign-in is open.
constexpr int SignInLevel = 5;

int StoredGameLevel() { return ValueBounds::StoredGameLevel(); }

}  // namespace

void UiManager::InitData() {
  if (GameManager::instance) GameManager::instance->SetGameLevel(StoredGameLevel());
}

void UiManager::InitLevelData() {
  if (!signInContent) return;
  const int level = StoredGameLevel();
  if (platform::Node* signIn = signInContent->FindChecked("SignIn")) signIn->SetActive(level >= SignInLevel);
  platform::Node* lock = signInContent->FindChecked("Lock");
  if (!lock) return;
  lock->SetActive(level < SignInLevel);
  // The locked entry says when it opens instead of ignoring the tap.
  if (auto* button = lock->GetComponent<platform::Button>())
    BaseUtils::ResetBtnClickListener(
        *button, [] { HintToast::Show("Hint_SignInLocked", {{"level", std::to_string(SignInLevel)}}); });
}

void UiManager::UpgradeGameLevel(const BigInt& value) {
  GameManager* game = GameManager::instance;
  // A late tap or a video that closes after the level was taken must not grant another one.
  if (!game || !game->LevelUpEarned()) return;
  if (auto* audio = game->GetComponent<AudioManager>()) audio->PlayUpgradeAudio();
  // Credited like any gold gain, so it also counts as experience; the clearing below wipes it.
  game->AddGoldValue(value);
  game->SetGameLevel(game->GameLevel() + 1);
  PlayerPrefsUtils::SetInt(Key::GameLevel, game->GameLevel());
  game->ResetUpgradeNeedExperience();
  ValueUtils::AddTaskCount(TaskType::ReachLevel, game->GameLevel(), "0");
  game->ClearExperienceValue();
  // Species unlock conditions depend on the level.
  if (auto* cows = game->GetComponent<CowManager>()) {
    cows->RefreshMeetTheUnlockConditionsPosition();
    cows->SetRowSpeciesListData(false);
  }
  // HideDialog gives the tap feedback and closes the dialog from wherever it stands.
  HideDialog(levelUpgradeSequence);
  if (game->GameLevel() == SignInLevel) InitLevelData();
  game->RaiseLevelReached(game->GameLevel());
}

void UiManager::ShowLevelUpgradeDialog() {
  if (!levelUpgradeDialog) return;
  if (!levelUpgradeSequence) InitDialogAnimation(*levelUpgradeDialog, levelUpgradeSequence);
  if (GameManager::instance) GameManager::instance->InitLevelUpgradeDialogData();
  ShowDialog(*levelUpgradeDialog, levelUpgradeSequence);
  if (GuideManager::instance) GuideManager::instance->LevelUpgradeGuideComplete();
}

void UiManager::HideLevelUpgradeDialog() { HideDialog(levelUpgradeSequence); }
