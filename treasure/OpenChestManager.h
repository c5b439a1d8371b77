#pragma once
// The chest opening: rolls a chest's five random rewards by its quality, credits the first three
// at once, reveals them one tap at a time in a full-screen panel, then offers the last two for a
// rewarded video.
//
// Panel states: set up (chest closed, count 3) -> three taps reveal the chest's rewards (count
// 2, 1, 0) -> the fourth tap shows the bonus pair (count -1, taps ignored) -> the video (bonus
// credited, the panel closes 3 s later) or "NoThanks" (closed, bonus not credited). Closing
// always destroys the cards.
//
// Lifecycle: Start finds the panel's objects and registers the bonus video's callback.
//
// Properties (scene content):
//   openChestPanel         the panel: an Image on its root (the dimmer) and "Content", which
//                          holds "MoreBg" (CanvasGroup), "RewardContent", "TapToContinue",
//                          "AddReward" and "NoThanks" (both with a CanvasGroup)
//   rewardContent          "IconContent" ("Chests" with one child per quality, each with an
//                          Animator; "Title"; "Message", localized with "num"; "RewardNumBg/Text";
//                          "Stars", a ParticleSystem), "MoreReward" and "Reward"
//   chestRewardItemPrefab  a card: "Content" (Image) holding "Icon", "Title", "Num", "Mask";
//                          "Stars" (ParticleSystem) beside it
//   bgSprites              card backgrounds: [0] a reward received, [1] a bonus not yet received
//   rewardSprites          reward icons by SignInRewardType: gold, money, gene fragments

#include "core/BigInt.h"
#include "core/TreasureHuntData.h"
#include "platform/scene/Component.h"
#include "treasure/ChestLevel.h"

#include <string>
#include <vector>

namespace platform {
class Animator;
class Node;
class Text;
}  // namespace platform

class OpenChestManager : public platform::ComponentOf<OpenChestManager> {
 public:
  // Card positions of the three chest rewards and of the bonus pair, canvas units.
  static constexpr float RewardCardX = 300;
  static constexpr float BonusCardX = 150;
  static constexpr float CardSeconds = 0.35f;
  // Seconds from the bonus being credited to the panel closing.
  static constexpr float BonusCloseSeconds = 3;

  void Start() override;
  void Load(platform::PropertyReader& reader) override;
  void RemapReferences(const platform::NodeRemap& remap) override;

  // --- panel ---
  // Rolls and credits the chest, sets the panel up and slides it in.
  void ShowOpenChestPanel(ChestLevel level);
  // Hides the panel at once and destroys its cards (bound to "NoThanks").
  void HideOpenChestPanel();
  void PlayShowOpenChestPanelAnimation();
  platform::Node* OpenChestPanel() const { return openChestPanel; }

  // --- controls ---
  // The tap area: reveals the next chest reward, or after the third the bonus pair.
  void TapToContinue();
  // "AddReward": asks for the bonus video (nothing while none is loaded).
  void LookAdsAddMoreReward();
  // The bonus video closed with its reward earned: credits rewards 4 and 3, once per chest.
  void LookAdsAddMoreRewardCallback();

  // --- rules ---
  // A uniform draw in the table's range for `type` and `level` (the upper bound excluded).
  static int GetRewardNum(SignInRewardType type, ChestLevel level);
  // The gold of one reward unit now: a full bottle at the factory's current level.
  static BigInt BottleValue();

  // --- state ---
  const std::vector<TreasureHuntRewardData>& RewardData() const { return rewardData; }
  int NowOpenRewardNum() const { return nowOpenRewardNum; }

  void DestroyLastItem();

 private:
  void SetOpenChestAnimationValueNormal(ChestLevel level);
  void RandomReward(ChestLevel level);
  void GetThreeReward();
  void GetTheLastTwoReward();
  static void Credit(const TreasureHuntRewardData& reward);
  void CreateHadRewardPlayAnimation();
  void CreateMoreReward();
  platform::Node* CreateCard(platform::Node& holder, const TreasureHuntRewardData& data);
  void SetRewardItemData(platform::Node& item, const TreasureHuntRewardData& data);
  void ShowLookAdsAddRewardAddNoThanks();
  platform::Node* ShownChest() const;
  platform::Node* PanelContent() const;

  platform::Node* openChestPanel = nullptr;
  platform::Node* rewardContent = nullptr;
  platform::Node* chestRewardItemPrefab = nullptr;
  std::vector<std::string> bgSprites{"chest_card", "chest_card_bonus"};
  std::vector<std::string> rewardSprites{"icon_gold", "icon_money", "icon_fragment"};
  int nowOpenRewardNum = 0;
  platform::Animator* chestAnim = nullptr;
  platform::Text* gotRewardNumText = nullptr;
  platform::Text* onlyRewardNumText = nullptr;
  platform::Node* moreRewardContent = nullptr;
  platform::Node* rewardContent2 = nullptr;
  platform::Node* tapToContinue = nullptr;
  platform::Node* addReward = nullptr;
  platform::Node* noThanks = nullptr;
  platform::Node* iconContent = nullptr;
  platform::Node* chestContent = nullptr;
  platform::Node* moreBg = nullptr;
  std::vector<TreasureHuntRewardData> rewardData;
  int rewardIndex = 0;
  // The bonus pair of the chest on show has been paid; a second callback must not pay again.
  bool bonusCredited = false;
};
