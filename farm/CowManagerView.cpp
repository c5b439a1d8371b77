// CowManager: the species rows and the four species dialogs (upgrade, unlock, reset, unlock
// success). Every price and rule comes from CowManager.cpp; this file only shows them.

#include "farm/CowManager.h"

#include "core/BaseUtils.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "core/Key.h"
#include "core/PlayerPrefsUtils.h"
#include "core/ValueBounds.h"
#include "core/ValueUtils.h"
#include "farm/Cow.h"
#include "platform/anim/Animator.h"
#include "platform/anim/DissolveEffect.h"
#include "platform/core/Services.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/SortingGroup.h"
#include "platform/ui/Text.h"
#include "ui/HintToast.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Seconds the offer of a just unlocked row takes to fade; the locked overlay stays active for the
// same time, so its dissolve can be seen.
constexpr float UnlockFadeSeconds = 1.0f;

// Positions count from 0 and name terms from 1: position 0 gives "CowName/CowName_1".
std::string CowNameTerm(int position) { return "CowName/CowName_" + std::to_string(position + 1); }

std::string Translate(std::string_view term) { return platform::I18n().Translate(term); }

// A null parent, a missing node and a node without a Text all give null, so callers test one
// result and skip a label the scene lacks.
platform::Text* TextOf(platform::Node* parent, std::string_view path) {
  platform::Node* node = parent ? parent->FindChecked(path) : nullptr;
  return node ? node->GetComponent<platform::Text>() : nullptr;
}

void SetText(platform::Node* parent, std::string_view path, std::string text) {
  if (platform::Text* label = TextOf(parent, path)) label->SetText(std::move(text));
}

void SetActive(platform::Node* parent, std::string_view path, bool active) {
  if (platform::Node* node = parent ? parent->FindChecked(path) : nullptr) node->SetActive(active);
}

// Replaces every listener on the button instead of adding one. The dialogs are refilled for one
// species after another, and a listener left from an earlier opening would act on that species
// too.
void Bind(platform::Node* parent, std::string_view path, std::function<void()> action) {
  platform::Node* node = parent ? parent->FindChecked(path) : nullptr;
  if (auto* button = node ? node->GetComponent<platform::Button>() : nullptr) {
    button->RemoveAllListeners();
    button->AddListener(std::move(action));
  }
}

// A tap on a price button the player cannot pay yet says what it takes: the gold `price` gives
// at that moment, or nothing more to buy when `atTop` says so.
void BindRefused(platform::Node* parent, std::string_view path, std::function<BigInt()> price,
                 std::function<bool()> atTop) {
  platform::Node* node = parent ? parent->FindChecked(path) : nullptr;
  auto* button = node ? node->GetComponent<platform::Button>() : nullptr;
  if (!button) return;
  button->SetRefusedListener([price = std::move(price), atTop = std::move(atTop)] {
    // atTop may be an empty function, as the unlock dialog passes it, and calling an empty
    // std::function throws; hence the test before the call.
    if (atTop && atTop()) {
      HintToast::Show("Hint_MaxLevel");
      return;
    }
    HintToast::Show("Hint_NeedGold", {{"price", BaseUtils::GetLargeNumbersWithUnits(price())}});
  });
}

// The coloured " (+x%)" of a research skill, set apart from the figure it follows; empty while the
// skill has no level.
std::string SkillBonus(const CowData& data, std::size_t skill) {
  // A species may carry fewer skills than the index asked for; that counts as no bonus.
  const auto& skills = data.cowGeneticResearch.skills;
  if (skill >= skills.size() || skills[skill].level <= 0) return "";
  // The single-precision product carries noise in its last digits (0.02 × 5 × 100 is 9.999999);
  // no bonus has more than four decimals.
  const float percent = skills[skill].increase * float(skills[skill].level) * 100.0f;
  // Rounds to four decimals in double precision: 9.999999 × 10000 rounds to 100000, which divides
  // back to 10, so the label reads (+10%).
  const double shown = std::round(double(percent) * 1e4) / 1e4;
  return " " +
         BaseUtils::DeviceDescribe("(+" + BaseUtils::GeneralNumberText(shown) + "%)", CowManager::BonusColor);
}

// Title parameters shared by the upgrade and reset dialogs; the term is the dialog's own.
void SetSpeciesTitle(platform::Text* title, const CowData& data, int position) {
  if (!title) return;
  title->SetParameter("stage", std::to_string(data.stage));
  title->SetParameterTerm("cowName", CowNameTerm(position));
  title->SetParameter("level", std::to_string(data.level));
}

// The species' name in the unlock dialogs; a term, so it follows a language change.
void SetSpeciesName(platform::Node* content, int position) {
  if (platform::Text* name = TextOf(content, "Name")) name->SetTerm(CowNameTerm(position));
}

// The species' cow art, as its template ("Model") draws it; empty without one.
std::string SpeciesArt(const std::vector<platform::Node*>& templates, int position) {
  // The templates are a scene list separate from the roster, so a valid species can still lie past
  // their end; it then gets no picture.
  platform::Node* cow = position >= 0 && position < int(templates.size()) ? templates[position] : nullptr;
  platform::Node* model = cow ? cow->Find("Model") : nullptr;
  auto* image = model ? model->GetComponent<platform::Image>() : nullptr;
  return image ? image->Sprite() : std::string();
}

int StoredGameLevel() { return ValueBounds::StoredGameLevel(); }

std::int64_t BuffTime() { return GameManager::instance ? GameManager::instance->GameData().buffTime : 0; }

}  // namespace

std::string CowManager::StarsSprite(int stars) const {
  if (starsSprites.empty()) return "";
  // No star and one star both take entry 0, and three stars take entry 2. Counts past the list
  // fall back to its last entry, which matters when the reset dialog asks for one star more than
  // the species has.
  const int index = stars > 0 ? stars - 1 : 0;
  return starsSprites[std::min<std::size_t>(std::size_t(index), starsSprites.size() - 1)];
}

// --- rows --------------------------------------------------------------------------------------

void CowManager::InitCowSpeciesSetData(platform::Node* row, int position) {
  // Sets up a freshly built row: its look first, without the unlock fade, then its buttons, then
  // its cows, which start working at once.
  RefreshRowSpeciesListDataDetails(row, position, false);
  RefreshRowSpeciesListDataDetailsClickListener(row, position);
  CreateCow(row, position);
}

// Covers only the rows built so far, which may be fewer than the species. With isInit false,
// buttons and cows are left as they are; placing the cows again is part of the initial setup only.
void CowManager::SetRowSpeciesListData(bool isInit) {
  for (int k = 0; k < RowCount(); ++k) {
    RefreshRowSpeciesListDataDetails(Row(k), k, false);
    if (isInit) {
      RefreshRowSpeciesListDataDetailsClickListener(Row(k), k);
      CreateCow(Row(k), k);
    }
  }
}

// Redraws a row from the roster and the stored player level. The row is in one of three states:
// unlocked, locked with its level reached, or locked with its level still ahead. Pass isUnlock
// only right after an unlock, since it plays the dissolve and fade instead of switching the
// overlay at once. A null row or a position outside the roster does nothing.
void CowManager::RefreshRowSpeciesListDataDetails(platform::Node* row, int position, bool isUnlock) {
  if (!row || !ValidPosition(position)) return;
  const CowData& data = cowDatas.cowDatas[position];
  const int level = StoredGameLevel();
  // Each position adds one step of CreateCowLevelNum: species 0 needs level 0, species 3 needs
  // three steps.
  const bool gateOpen = level >= Config::CreateCowLevelNum * position;
  // Only the species right after the frontier can be had by videos: with the frontier at 2, row 3
  // shows the offer and row 4 just the overlay.
  const bool offersVideo = position == meetTheUnlockConditionsPosition + 1;

  if (platform::Text* title = TextOf(row, "TitleBg/Message")) {
    if (data.unlock) {
      title->SetTerm("Game_Cow_Title", {{"cowName", CowNameTerm(position)},
                                        {"level", std::to_string(data.level)},
                                        {"stage", std::to_string(data.stage)}});
      // The parameter given above is the bare key, such as "CowName/CowName_1"; setting it again
      // as a term lets the title show the translated name.
      title->SetParameterTerm("cowName", CowNameTerm(position));
    } else if (gateOpen) {
      // Its level is reached and the Unlock button stands beside it: the row names what it unlocks.
      title->SetTerm("Cow_StageName", {{"cowName", CowNameTerm(position)}, {"stage", std::to_string(data.stage)}});
      title->SetParameterTerm("cowName", CowNameTerm(position));
    } else {
      title->SetTerm("Game_Cow_Unlock_Message", {{"level", std::to_string(Config::CreateCowLevelNum * position)},
                                                 {"stage", std::to_string(data.stage)}});
    }
  }
  SetActive(row, "TitleBg/ProductionCapacity", data.unlock);
  SetActive(row, "CowContent", data.unlock);

  platform::Node* overlay = row->FindChecked("Unlock");
  // The offer is a child of the overlay, so once the overlay is inactive the offer is hidden too,
  // whatever its own flag says.
  platform::Node* offer = overlay ? overlay->FindChecked("UnlockMessage") : nullptr;
  if (overlay && offer) {
    const bool locked = !data.unlock;
    if (isUnlock) {
      if (auto* dissolve = overlay->GetComponent<platform::DissolveEffect>()) dissolve->Play();
      if (auto* group = offer->GetComponent<platform::CanvasGroup>()) {
        // The fade outlives this call and the row may be destroyed meanwhile, so the completion
        // holds handles and checks each node. The two flags are copied, so the end state is the
        // one worked out when the fade began.
        platform::Handle<platform::Node> overlayHandle(overlay), offerHandle(offer);
        // Stops a fade still running on this group, so two fades never compete for it.
        platform::Tweens().KillTarget(group);
        platform::DoFade(*group, 0, UnlockFadeSeconds)
            ->SetEase(platform::Ease::Linear)
            .OnComplete([overlayHandle, offerHandle, locked, offersVideo] {
              if (platform::Node* node = overlayHandle.Get()) node->SetActive(locked);
              if (platform::Node* node = offerHandle.Get()) node->SetActive(offersVideo);
            });
      } else {
        // With no CanvasGroup there is nothing to fade, so the end state is applied at once.
        overlay->SetActive(locked);
        offer->SetActive(offersVideo);
      }
    } else {
      overlay->SetActive(locked);
      offer->SetActive(offersVideo);
    }
  }
  SetText(row, "Unlock/UnlockMessage/Unlock/Text", std::to_string(data.lookAds) + "/" + std::to_string(data.needLookAds));
  // This finds the row again through Row(position), not through the row passed in, so the row must
  // already be child number position of the container for its yield to be filled.
  RefreshCowTitleMessage(position);
  // At most one of these three controls shows: upgrade below the maximum level, reset from the
  // maximum on, unlock while locked with the level reached. A locked row whose level is still
  // ahead shows none.
  SetActive(row, "TitleBg/UpgradeContent", data.unlock && data.level < data.maxLevel);
  SetActive(row, "TitleBg/Unlock", !data.unlock && gateOpen);
  SetActive(row, "TitleBg/Reset", data.unlock && data.level >= data.maxLevel);
  // Finished needs both the last star and the maximum level. The reset control then stays visible
  // but reads MAX, takes no taps and stops its animation. A species at its maximum level with a
  // star still to gain keeps the live Reset button.
  const bool finished = data.stars == data.maxStars && data.level == data.maxLevel;
  if (platform::Text* label = TextOf(row, "TitleBg/Reset/Bg/Text")) {
    if (finished)
      label->SetText("MAX");
    else
      label->SetTerm("Game_Reset");
  }
  if (platform::Node* reset = row->FindChecked("TitleBg/Reset/Bg")) {
    if (auto* button = reset->GetComponent<platform::Button>()) button->SetInteractable(!finished);
    if (auto* animator = reset->GetComponent<platform::Animator>()) animator->SetEnabled(!finished);
  }
  if (platform::Node* badge = row->FindChecked("TitleBg/Level")) {
    // With no stars the badge is hidden, because StarsSprite would still return the one-star art.
    badge->SetActive(data.stars > 0);
    if (auto* image = badge->GetComponent<platform::Image>()) image->SetSprite(StarsSprite(data.stars));
  }
}

// The listeners capture the position, not the row. That holds because a species' position is its
// identity and row k stays with species k. Calling this again replaces the listeners and does not
// stack them.
void CowManager::RefreshRowSpeciesListDataDetailsClickListener(platform::Node* row, int position) {
  Bind(row, "TitleBg/UpgradeContent/Upgrade", [this, position] { CowSpeciesUpgradeClickListener(position); });
  Bind(row, "TitleBg/Unlock", [this, position] { UnlockCowDialogClickListener(position); });
  Bind(row, "TitleBg/Reset/Bg", [this, position] { CowSpeciesResetClickListener(position); });
  // The video offer goes straight to the ad handler; the other three buttons open a dialog first.
  Bind(row, "Unlock/UnlockMessage/Unlock", [this, position] { LookAdsUnlockCowClickListener(position); });
}

// Refreshes only the yield label, leaving the rest of the row alone. It does nothing while the row
// is not built yet.
void CowManager::RefreshCowTitleMessage(int position) {
  platform::Node* row = Row(position);
  if (!row || !ValidPosition(position)) return;
  const CowData& data = cowDatas.cowDatas[position];
  // The stored buff time is part of this figure, so the label has to be refilled to show a change
  // of it. Without a game manager it counts as 0.
  const BigInt perSecond =
      ValueUtils::GetCowProductionCapacityPerSecond(data.stage, data.level, data.stars, BuffTime());
  SetText(row, "TitleBg/ProductionCapacity", BaseUtils::GetLargeNumbersWithUnits(perSecond) + "/s" + SkillBonus(data, 1));
}

// The row buttons only open a dialog; gold and level change from the dialog's own button, through
// CowUpgradeClickListener.
void CowManager::CowSpeciesUpgradeClickListener(int position) {
  ShowCowUpgradeDialog(position);
}

void CowManager::UnlockCowDialogClickListener(int position) {
  ShowUnlockCowDialog(position);
}

void CowManager::CowSpeciesResetClickListener(int position) {
  ShowCowResetDialog(position);
}

// --- dialogs -----------------------------------------------------------------------------------

void CowManager::InitCowSkillData(platform::Node* content, const CowData& data) {
  // The lines are found by child order: cow count, speed, milk value. Reordering them in the scene
  // would put figures under the wrong line; with fewer than three children nothing is filled.
  platform::Node* lines = content ? content->FindChecked("MessageContent") : nullptr;
  if (!lines || lines->ChildCount() < 3) return;
  const bool atMax = data.level == data.maxLevel;
  const int next = data.level + 1;

  platform::Node* cows = lines->GetChild(0);
  SetText(cows, "Title", Translate("Game_cowNum"));
  SetText(cows, "Value", std::to_string(CowsForLevel(data.level)));
  // The gain is often zero, since a cow is added every fifth level: level 4 to 5 goes from 1 cow
  // to 2 and shows +1, level 5 to 6 shows +0. From level 45 the count stays at its limit of 10.
  SetText(cows, "Add", atMax ? "MAX" : "+" + std::to_string(CowsForLevel(next) - CowsForLevel(data.level)));

  platform::Node* speed = lines->GetChild(1);
  const float speedNow = ValueUtils::GetCowSpeedForLevel(data.level);
  const float speedNext = ValueUtils::GetCowSpeedForLevel(next);
  const float speedPercent = speedNow * 100.0f;
  // The gain is in percentage points of the base speed, not relative to the current one: a step
  // from 2.0 to 2.1 shows about 10, not 5.
  const float speedGain = (speedNext - speedNow) * 100.0f;
  SetText(speed, "Title", Translate("Game_milkSpeed"));
  SetText(speed, "Value", BaseUtils::GeneralNumberText(speedPercent) + "%" + SkillBonus(data, 0));
  SetText(speed, "Add", atMax ? "MAX" : "+" + BaseUtils::WholeNumberText(speedGain) + "%");

  platform::Node* milk = lines->GetChild(2);
  const BigInt capacity = ValueUtils::GetProductionCapacity(data.stage, data.level, data.stars);
  // No buff time is passed here, unlike for the per-second yield in the row title, so the two
  // figures are not meant to match.
  const BigInt capacityNext = ValueUtils::GetProductionCapacity(data.stage, next, data.stars);
  SetText(milk, "Title", Translate("Game_milkValue"));
  SetText(milk, "Value", BaseUtils::GetLargeNumbersWithUnits(capacity) + SkillBonus(data, 1));
  // The difference is taken on the full values and only then shortened with a unit; subtracting
  // shortened figures would lose small gains.
  SetText(milk, "Add", atMax ? "MAX" : "+" + BaseUtils::GetLargeNumbersWithUnits(capacityNext - capacity));
}

// Fills the upgrade dialog and makes the species the chosen one. With isInitListener false the
// button keeps the species it was last bound to, so that form suits only a refresh of the species
// already on show.
void CowManager::InitRowSpeciesUpgradeData(platform::Node* dialog, int position, bool isInitListener) {
  if (!dialog || !ValidPosition(position)) return;
  chooseCowPosition = position;
  const CowData& data = cowDatas.cowDatas[position];
  platform::Node* content = dialog->FindChecked("Content");
  if (!content) return;
  SetSpeciesTitle(TextOf(content, "Title"), data, position);

  platform::Node* bar = content->FindChecked("Progress/ProgressBg/Progress");
  if (auto* fill = bar ? bar->GetComponent<platform::Image>() : nullptr) {
    // Two quick upgrades can overlap within the 0.3 s of the bar. The running fill is stopped
    // first, so the bar heads for the newest level only and the stopped tween does not fight the
    // new one.
    platform::Tweens().KillTarget(fill);
    platform::Handle<platform::Image> handle(fill);
    // Level 30 of 50 fills the bar to 0.6. A maximum of 0 counts as full, which avoids a division
    // by zero.
    const float target = data.maxLevel > 0 ? float(data.level) / float(data.maxLevel) : 1.0f;
    platform::DoFillAmount(*fill, target, UpgradeProgressSeconds)
        ->SetEase(platform::Ease::Linear)
        .OnComplete([this, handle] {
          // The bar is reached through a handle because it may be gone when the tween ends. The
          // test reads the fill actually shown: 49 of 50 ends at 0.98 and pays nothing.
          if (platform::Image* image = handle.Get(); image && image->FillAmount() >= 1.0f) MaxLevelReward();
        });
  }
  if (platform::Text* label = TextOf(content, "Progress/ProgressBg/Text"))
    label->SetTerm("Game_CowLevelProgress",
                   {{"level", std::to_string(data.level)}, {"max", std::to_string(data.maxLevel)}});
  if (platform::Node* icon = content->FindChecked("Title/Icon")) {
    icon->SetActive(data.stars > 0);
    if (auto* image = icon->GetComponent<platform::Image>()) image->SetSprite(StarsSprite(data.stars));
  }
  InitCowSkillData(content, data);

  const BigInt price = ValueUtils::GetCowUpgradeMoneyForStageAndLevel(data.stage, data.level);
  // Gold equal to the price is enough for the upgrade. Without a game manager the balance counts
  // as 0.
  const BigInt gold = GameManager::instance ? GameManager::instance->GoldNum() : BigInt(0);
  if (platform::Node* upgrade = content->FindChecked("Upgrade"))
    if (auto* button = upgrade->GetComponent<platform::Button>())
      button->SetInteractable(data.level < data.maxLevel && gold >= price);
  SetText(content, "Upgrade/Money", data.level >= data.maxLevel ? "MAX" : BaseUtils::GetLargeNumbersWithUnits(price));
  if (isInitListener) {
    Bind(content, "Upgrade", [this, position] { CowUpgradeClickListener(position); });
    // Both functions read the roster at the moment of the tap, so the hint names the price of the
    // current level even if the species was upgraded since the binding. They index the roster
    // without a check and rely on the ValidPosition test at the top.
    BindRefused(
        content, "Upgrade",
        [this, position] { return figures_.UpgradePrice(position, cowDatas.cowDatas[position]); },
        [this, position] { return cowDatas.cowDatas[position].level >= cowDatas.cowDatas[position].maxLevel; });
  }
}

// Fills the unlock dialog and makes the species the chosen one. Price, button, name and picture
// change with the species and are set each time; isRefreshLanguage adds the two fixed labels.
void CowManager::ClickUnlockCow(int position, bool isRefreshLanguage) {
  platform::Node* content = unlockCowDialog ? unlockCowDialog->FindChecked("Content") : nullptr;
  if (!content || !ValidPosition(position)) return;
  chooseCowPosition = position;
  const BigInt price = ValueUtils::GetUnlockCowMoney(cowDatas.cowDatas[position].stage);
  SetText(content, "Unlock/Money", BaseUtils::GetLargeNumbersWithUnits(price));
  const BigInt gold = GameManager::instance ? GameManager::instance->GoldNum() : BigInt(0);
  if (platform::Node* unlock = content->FindChecked("Unlock"))
    if (auto* button = unlock->GetComponent<platform::Button>()) button->SetInteractable(gold >= price);
  // Bound again on every opening, as the same button serves whichever species the dialog shows.
  Bind(content, "Unlock", [this, position] { ClickUnlockCowListener(position); });
  // The empty last argument leaves out the maximum-level hint: a locked species has no level limit
  // to reach, so a refused tap names the gold needed.
  BindRefused(
      content, "Unlock", [this, position] { return figures_.UnlockPrice(position, cowDatas.cowDatas[position]); }, {});
  SetSpeciesName(content, position);
  platform::Node* picture = content->FindChecked("Picture");
  if (auto* image = picture ? picture->GetComponent<platform::Image>() : nullptr)
    image->SetSprite(SpeciesArt(cowsPrefab, position));
  // These labels are the same for every species and are set as terms, which follow a language
  // change, so setting them once is enough.
  if (isRefreshLanguage) {
    if (platform::Text* title = TextOf(content, "Title")) title->SetTerm("Game_unlockTitle");
    if (platform::Text* label = TextOf(content, "Unlock/Text")) label->SetTerm("Game_unlock");
  }
}

// Leaves chooseCowPosition alone, unlike the upgrade and unlock dialogs; the species reaches the
// reset through the button's captured position.
void CowManager::InitCowResetDialogData(platform::Node* dialog, int position) {
  platform::Node* content = dialog ? dialog->FindChecked("Content") : nullptr;
  if (!content || !ValidPosition(position)) return;
  const CowData& data = cowDatas.cowDatas[position];
  SetSpeciesTitle(TextOf(content, "Title"), data, position);
  if (platform::Node* icon = content->FindChecked("Title/Icon")) {
    icon->SetActive(data.stars > 0);
    if (auto* image = icon->GetComponent<platform::Image>()) image->SetSprite(StarsSprite(data.stars));
  }
  // The badge the species will wear after the reset: one star more.
  if (platform::Node* badge = content->FindChecked("Level"))
    if (auto* image = badge->GetComponent<platform::Image>()) image->SetSprite(StarsSprite(data.stars + 1));
  // Shares the three figure lines with the upgrade dialog; for a species at its maximum level each
  // gain reads MAX.
  InitCowSkillData(content, data);
  Bind(content, "Reset", [this, position] { CowResetClickListener(position); });
}

void CowManager::SetUnlockCowSuccessDialogData(platform::Node* dialog, int position) {
  platform::Node* content = dialog ? dialog->FindChecked("Content") : nullptr;
  if (!content || !ValidPosition(position)) return;
  if (platform::Text* text = TextOf(content, "Text")) text->SetTerm("Game_getNewCow");
  SetSpeciesName(content, position);
  platform::Node* holder = content->FindChecked("CowContent");
  platform::Node* placeholder = content->FindChecked("Cow");
  // ValidPosition checks against the roster only, so the template list needs its own upper bound.
  // Without a template the text and name are still set, but no cow is placed.
  platform::Node* prefab = position < int(cowsPrefab.size()) ? cowsPrefab[position] : nullptr;
  if (!holder || !prefab) return;
  // The previous species' cow leaves at the end of the frame.
  for (int i = 0; i < holder->ChildCount(); ++i)
    if (!holder->GetChild(i)->IsDestroyPending()) {
      // Destruction is deferred, so a cow removed earlier in the same frame is still among the
      // children; skipping pending ones finds the live cow. One is enough, as each call removes
      // the old cow before adding its own.
      holder->GetChild(i)->Destroy();
      break;
    }
  platform::Node* cow = platform::Instantiate(*prefab, holder);
  if (!cow) return;
  // The placeholder serves as a scene-side setting: the new cow takes its scale here and its
  // drawing order below, while its position is the centre of the holder.
  if (placeholder) cow->SetLocalScale(placeholder->LocalScale());
  cow->SetAnchoredPosition({0, 0});
  // On show only: it neither works nor leaves.
  if (auto* behaviour = cow->GetComponent<Cow>()) behaviour->SetEnabled(false);
  auto* group = cow->GetComponent<platform::SortingGroup>();
  auto* placeholderGroup = placeholder ? placeholder->GetComponent<platform::SortingGroup>() : nullptr;
  // The template carries the order it uses on the field; taking the placeholder's puts the cow at
  // the depth laid out for this dialog.
  if (group && placeholderGroup) group->SetSortingOrder(placeholderGroup->SortingOrder());
}
