#pragma once
// The seven-day sign-in from player level 5: one reward per calendar day of UTC+8 (the day
// changes at 16:00 UTC whatever the machine's zone), days taken strictly in order, no penalty for
// missed days and a fresh cycle after the seventh. The state is GameData::signInData, kept in
// the save file; the rewards are gold (the day's number times the factory's bottle capacity),
// money or gene fragments.
//
// A day opens only on a calendar day later than the last claim: a clock set back never opens
// one, and a clock set forward is the player's own business.
//
// Lifecycle: Start listens for the level-up to level 5 (which opens the dialog) and runs the
// start-up check half a second later (CheckSignIn), at the same moment as the offline revenue
// check.
//
// Properties (scene content):
//   signInDialog  the dialog: under "Content/Content", the days 0-5 are the children of
//                 "SignInContent" and the last day is "SignItem"; each day item has an Image and
//                 a Button on itself and the children "Title", "Icon" (Image), "Message", "Mask"
//   sprites       reward icons by SignInRewardType: gold, money, gene fragments
//   bgSprites     day backgrounds: ordinary day, ordinary day that is today's, last day, last
//                 day that is today's

#include "core/BigInt.h"
#include "core/GameData.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Node;
class Sequence;
}  // namespace platform

class SignInManager : public platform::ComponentOf<SignInManager> {
 public:
  // The player level from which the calendar is open.
  static constexpr int SignInLevel = 5;
  // Game seconds after the first frame before the start-up check.
  static constexpr float StartCheckDelay = 0.5f;

  void Start() override;
  void Load(platform::PropertyReader& reader) override;
  void RemapReferences(const platform::NodeRemap& remap) override;

  const std::vector<std::string>& Sprites() const { return sprites; }

  // From level 5: brings the calendar to today and opens the dialog when today's reward waits.
  void CheckSignIn();
  // Moves to the next day once the open day was claimed on an earlier calendar day (after the
  // last day: a fresh cycle), saves when that changed anything, then redraws the dialog.
  void InitSignInData();
  void RefreshSignInListData(SignInData& data);
  void SetSignInItemData(platform::Node& item, SignInData& data, int position);
  // Claims day `position` when it is the open day and not yet claimed; otherwise nothing.
  void SignInClickListener(platform::Node& item, SignInData& data, int position);
  // The reward of a day in its currency: `num` itself, or for gold `num` bottle capacities.
  BigInt RewardAmount(const SignInDetailsData& day) const;

  // --- the sign-in dialog (opened from the HUD entry, the start-up check and level 5) ---
  void ShowSignInDialog();
  void HideSignInDialog();
  platform::Node* SignInDialog() const { return signInDialog; }

 private:
  // The saved record, its day index brought into range (a garbled save is logged).
  SignInData* Data();
  platform::Node* DayItem(const SignInData& data, int position) const;
  // Return's choice in the dialog: today's reward while it waits, else the close button.
  platform::Node* DefaultButton();

  platform::Node* signInDialog = nullptr;
  std::shared_ptr<platform::Sequence> signInDialogSequence;
  std::vector<std::string> sprites{"icon_gold", "icon_money", "icon_fragment"};
  std::vector<std::string> bgSprites{"signin_day", "signin_day_today", "signin_day7", "signin_day7_today"};
};
