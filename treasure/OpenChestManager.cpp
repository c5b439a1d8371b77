/*
 * Runs a chest opening from roll to payout, with the rewards credited before a single card is
 * shown. ShowOpenChestPanel rolls the rewards, credits the chest's own, resets the panel and
 * slides it in. Each tap then goes through TapToContinue, where nowOpenRewardNum decides between
 * revealing the next card, bringing out the bonus pair and ignoring the tap. The bonus pair is
 * paid only from the ad callback that Start registers, which also schedules the closing. The cards
 * read the same rewardData that the crediting used, so the reveal is display only and changes no
 * balance. Start has to run first, since the reset and the reveal use the nodes it looks up.
 */
#include "treasure/OpenChestManager.h"

#include "ads/AdsManager.h"
#include "core/BaseUtils.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "core/Tally.h"
#include "core/ValueUtils.h"
#include "factory/MilkFactoryManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "treasure/PanelLookup.h"
#include "ui/AudioManager.h"
#include "ui/BaseUtilsFeedback.h"
#include "ui/UiManager.h"

#include <array>
#include <string>

using treasure::ComponentAt;
using treasure::ChildAt;

namespace {

// Reward ranges by type (rows: gold multiplier, money, fragments) and chest quality (columns);
// each range is [low, high).
struct Range {
  int low, high;
};
// The row is picked by the numeric value of SignInRewardType and the column by ChestLevel, so
// reordering either enum means reordering this table. For example, money from a Rare chest reads
// row 1, column 2, {3, 9}, and gives 3 to 8.
constexpr std::array<std::array<Range, ChestLevelCount>, 3> RewardRanges{{
    {{{40, 60}, {50, 70}, {60, 80}, {70, 90}, {80, 100}}},
    {{{1, 3}, {2, 6}, {3, 9}, {4, 12}, {5, 15}}},
    {{{5, 10}, {10, 20}, {15, 30}, {20, 40}, {25, 50}}},
}};

// Must equal the number of rows in RewardRanges: the type is drawn from 0 up to, but not
// including, this number and then indexes the table.
constexpr int RewardTypeCount = 3;

void SetActive(platform::Node* node, bool active) {
  if (node) node->SetActive(active);
}

void SetGroupAlpha(platform::Node* node, float alpha) {
  if (auto* group = node ? node->GetComponent<platform::CanvasGroup>() : nullptr) group->SetAlpha(alpha);
}

// Hands the same tween back, so the call can sit inside an Insert or Append, or have a delay
// chained to it.
std::shared_ptr<platform::Tween> Linear(std::shared_ptr<platform::Tween> tween) {
  tween->SetEase(platform::Ease::Linear);
  return tween;
}

// The node is activated before Play because the stars are kept inactive until they are wanted.
void PlayStars(platform::Node* stars) {
  if (!stars) return;
  stars->SetActive(true);
  if (auto* particles = stars->GetComponent<platform::ParticleSystem>()) particles->Play();
}

// Brings a card out: to `to`, full size, its mask faded; starting `delay` seconds from now.
void FlyOut(platform::Node& card, platform::Vec2 to, float delay) {
  // The tweens share one delay and one duration, so position, scale and mask finish together at
  // `delay` + CardSeconds. CreateMoreReward relies on that to time what follows.
  platform::DoAnchorPos(card, to, OpenChestManager::CardSeconds)->SetDelay(delay);
  platform::DoScale(card, 1.0f, OpenChestManager::CardSeconds)->SetDelay(delay);
  if (auto* mask = ComponentAt<platform::Image>(&card, "Content/Mask"))
    platform::DoFade(*mask, 0, OpenChestManager::CardSeconds)->SetEase(platform::Ease::InSine).SetDelay(delay);
}

}  // namespace

// --- lifecycle -----------------------------------------------------------------------------------

void OpenChestManager::Load(platform::PropertyReader& reader) {
  reader.ReadNode("openChestPanel", openChestPanel);
  reader.ReadNode("rewardContent", rewardContent);
  reader.ReadNode("chestRewardItemPrefab", chestRewardItemPrefab);
  reader.Read("bgSprites", bgSprites);
  reader.Read("rewardSprites", rewardSprites);
}

// Only the three nodes read in Load are remapped here; the other node and component pointers are
// looked up from them in Start.
void OpenChestManager::RemapReferences(const platform::NodeRemap& remap) {
  platform::RemapNodes(remap, openChestPanel, rewardContent, chestRewardItemPrefab);
}

void OpenChestManager::Start() {
  iconContent = ChildAt(rewardContent, "IconContent");
  chestContent = ChildAt(iconContent, "Chests");
  // The first chest is only a starting value, so that ShownChest has an answer; setting a chest up
  // replaces it with the animator of the chosen quality.
  if (platform::Node* first = chestContent ? chestContent->GetChild(0) : nullptr)
    chestAnim = first->GetComponent<platform::Animator>();
  gotRewardNumText = ComponentAt<platform::Text>(iconContent, "Message");
  onlyRewardNumText = ComponentAt<platform::Text>(iconContent, "RewardNumBg/Text");
  moreRewardContent = ChildAt(rewardContent, "MoreReward");
  rewardContent2 = ChildAt(rewardContent, "Reward");
  // The tap area, the two buttons and MoreBg are siblings of rewardContent, not children, so they
  // are looked up from its parent.
  platform::Node* panelPart = rewardContent ? rewardContent->Parent() : nullptr;
  tapToContinue = ChildAt(panelPart, "TapToContinue");
  addReward = ChildAt(panelPart, "AddReward");
  noThanks = ChildAt(panelPart, "NoThanks");
  moreBg = ChildAt(panelPart, "MoreBg");
  // The callback is registered only if the ads manager already exists when Start runs. Without it
  // the bonus pair can still be shown but is not paid.
  if (AdsManager::instance)
    AdsManager::instance->SetRewardCallback(RewardAdType::OpenChestAddMoreReward, this,
                                            [this] { LookAdsAddMoreRewardCallback(); });
}

// --- panel ---------------------------------------------------------------------------------------

void OpenChestManager::ShowOpenChestPanel(ChestLevel level) {
  Tally::Add(Tallied::ChestsOpened, BigInt(1));
  // The reset has to come before the animation: it puts the content one canvas height down and
  // makes the dimmer transparent, and the slide starts from there.
  SetOpenChestAnimationValueNormal(level);
  PlayShowOpenChestPanelAnimation();
}

void OpenChestManager::HideOpenChestPanel() {
  SetActive(openChestPanel, false);
  DestroyLastItem();
}

void OpenChestManager::PlayShowOpenChestPanelAnimation() {
  if (!openChestPanel || !UiManager::instance) return;
  const float seconds = UiManager::instance->DialogShowTime();
  // Both tweens are inserted at time 0, so the dimmer darkens to 0.9 while the content slides up
  // to y 0, over the same duration.
  auto sequence = platform::Tweens().MakeSequence();
  if (auto* dimmer = openChestPanel->GetComponent<platform::Image>())
    sequence->Insert(0, Linear(platform::DoFade(*dimmer, 0.9f, seconds)));
  if (platform::Node* content = PanelContent()) sequence->Insert(0, Linear(platform::DoAnchorPosY(*content, 0, seconds)));
}

void OpenChestManager::DestroyLastItem() {
  for (platform::Node* holder : {rewardContent2, moreRewardContent}) {
    if (!holder) continue;
    for (const auto& card : holder->Children()) card->Destroy();
  }
}

platform::Node* OpenChestManager::PanelContent() const { return ChildAt(openChestPanel, "Content"); }

platform::Node* OpenChestManager::ShownChest() const { return chestAnim ? chestAnim->GetNode() : nullptr; }

// --- setting a chest up --------------------------------------------------------------------------

void OpenChestManager::SetOpenChestAnimationValueNormal(ChestLevel level) {
  // Rolling also credits the chest's own rewards, so they are kept even if the panel is closed
  // before any card is revealed.
  RandomReward(level);
  const int index = int(level);
  const int chests = chestContent ? chestContent->ChildCount() : 0;
  // The loop runs through all the chests, without stopping at the match, because the others must
  // be switched off too.
  for (int i = 0; i < chests; ++i) {
    platform::Node* chest = chestContent->GetChild(i);
    chest->SetActive(i == index);
    if (i != index) continue;
    chestAnim = chest->GetComponent<platform::Animator>();
    // A panel closed amid a squash would otherwise show the next chest squashed.
    platform::Tweens().KillTarget(chest);
    chest->SetLocalScale(platform::Vec3::One());
  }
  if (auto* title = ComponentAt<platform::Text>(iconContent, "Title"))
    title->SetText(platform::I18n().Translate("ChestName_" + std::to_string(index)));
  if (platform::Node* content = PanelContent()) {
    // With no canvas to measure, the content is placed at y 0. PlayShowOpenChestPanelAnimation
    // does nothing without a UiManager, so the content then has to be in its final place already.
    const platform::Node* canvas = UiManager::instance ? UiManager::instance->UiCanvas() : nullptr;
    content->SetAnchoredPosition({0, canvas ? -canvas->Size().y : 0});
  }
  if (auto* dimmer = openChestPanel ? openChestPanel->GetComponent<platform::Image>() : nullptr)
    dimmer->SetColor({0, 0, 0, 0});
  SetGroupAlpha(moreBg, 0);
  if (gotRewardNumText) gotRewardNumText->GetNode()->SetActive(false);
  SetActive(ChildAt(iconContent, "Stars"), false);
  SetActive(tapToContinue, true);
  SetActive(addReward, false);
  SetActive(noThanks, false);
  if (onlyRewardNumText) onlyRewardNumText->SetText(std::to_string(Config::ChestRewardNum));
  nowOpenRewardNum = Config::ChestRewardNum;
  // Comes after the loop above, so that it closes the chest now on show and not the previous one.
  if (chestAnim) chestAnim->SetBool("open", false);
  // Activated last, once the texts, buttons and chest have been reset, so nothing of the previous
  // opening shows.
  SetActive(openChestPanel, true);
}

void OpenChestManager::RandomReward(ChestLevel level) {
  rewardData.clear();
  rewardIndex = 0;
  bonusCredited = false;
  // Two more than the chest's own count are rolled up front. With a count of 3, entries 0 to 2 are
  // credited at once and entries 3 and 4 wait as the bonus pair.
  for (int i = 0; i < Config::ChestRewardNum + 2; ++i) {
    const auto type = SignInRewardType(platform::Rng().Range(0, RewardTypeCount));
    rewardData.push_back({type, GetRewardNum(type, level)});
  }
  GetThreeReward();
}

int OpenChestManager::GetRewardNum(SignInRewardType type, ChestLevel level) {
  const Range range = RewardRanges[std::size_t(type)][std::size_t(level)];
  return platform::Rng().Range(range.low, range.high);
}

BigInt OpenChestManager::BottleValue() {
  const MilkFactoryManager* factory =
      GameManager::instance ? GameManager::instance->GetComponent<MilkFactoryManager>() : nullptr;
  // Without a factory, gold is valued at the capacity of a level 1 factory, so a gold reward can
  // still be priced.
  return factory ? factory->GetFactoryNowValue() : ValueUtils::GetFactoryCapacityForLevel(1);
}

void OpenChestManager::Credit(const TreasureHuntRewardData& reward) {
  GameManager* game = GameManager::instance;
  if (!game) return;
  switch (reward.type) {
    case SignInRewardType::Fragment:
      game->AddGeneFragmentValue(reward.num);
      break;
    case SignInRewardType::Money:
      game->AddMoneyValue(reward.num);
      break;
    case SignInRewardType::Gold:
      // A gold roll is a multiplier, not an amount: a roll of 45 pays 45 times the bottle value at
      // the moment of crediting. The roll becomes a BigInt first, so the product is not limited to
      // the range of int.
      game->AddGoldValue(BigInt(reward.num) * BottleValue());
      break;
  }
}

void OpenChestManager::GetThreeReward() {
  for (int i = 0; i < Config::ChestRewardNum && i < int(rewardData.size()); ++i) Credit(rewardData[i]);
}

void OpenChestManager::GetTheLastTwoReward() {
  // The indices are fixed, so they match the last two rolls only while Config::ChestRewardNum is
  // 3. The size check skips an entry that was not rolled.
  for (int i : {4, 3})
    if (i < int(rewardData.size())) Credit(rewardData[i]);
}

// --- the reveal ----------------------------------------------------------------------------------

void OpenChestManager::TapToContinue() {
  // The count is negative once the bonus pair is out, and further taps then do nothing. From 3,
  // three taps bring it to 0 and the fourth to -1.
  if (nowOpenRewardNum < 0) return;
  BaseUtils::Shake(true);
  if (nowOpenRewardNum == 0)
    CreateMoreReward();
  else
    CreateHadRewardPlayAnimation();
}

void OpenChestManager::CreateHadRewardPlayAnimation() {
  platform::Node* chest = ShownChest();
  if (chest) {
    // A quick second tap can arrive during the 0.3 s squash. Ending the running one first keeps
    // two sequences from driving the same scale.
    platform::Tweens().KillTarget(chest);
    auto squash = platform::Tweens().MakeSequence();
    squash->Append(Linear(platform::DoScale(*chest, platform::Vec3{0.9f, 1.1f, 1}, 0.15f)));
    squash->Append(Linear(platform::DoScale(*chest, platform::Vec3::One(), 0.15f)));
    // The target is what lets KillTarget find this sequence, both on the next tap and when the
    // next chest is set up.
    squash->SetTarget(chest);
  }
  PlayStars(ChildAt(iconContent, "Stars"));
  // Taken before the count drops, so it is the zero-based place of this card: 0, 1 and 2 give x of
  // -300, 0 and 300 in FlyOut below.
  const int revealed = Config::ChestRewardNum - nowOpenRewardNum;
  platform::Node* card =
      rewardContent2 && rewardIndex < int(rewardData.size()) ? CreateCard(*rewardContent2, rewardData[rewardIndex]) : nullptr;
  // Both counters move even when no card could be created, so the taps still lead on to the bonus
  // pair.
  nowOpenRewardNum -= 1;
  rewardIndex += 1;
  if (chestAnim) chestAnim->SetBool("open", true);
  if (gotRewardNumText) {
    // Uses the count after the decrement: on the first tap of three the message says 1 and the
    // badge below says 2 left.
    gotRewardNumText->SetParameter("num", std::to_string(Config::ChestRewardNum - nowOpenRewardNum));
    gotRewardNumText->GetNode()->SetActive(true);
  }
  if (onlyRewardNumText) onlyRewardNumText->SetText(std::to_string(nowOpenRewardNum));
  if (card) FlyOut(*card, {float(revealed - 1) * RewardCardX, 0}, 0);
}

platform::Node* OpenChestManager::CreateCard(platform::Node& holder, const TreasureHuntRewardData& data) {
  if (!chestRewardItemPrefab) return nullptr;
  platform::Node* card = platform::Instantiate(*chestRewardItemPrefab, &holder);
  // The card starts at the chest's position with zero scale, so that FlyOut makes it seem to come
  // out of the chest. The position is set after parenting because the holder is a different node
  // from the chest's parent.
  if (platform::Node* chest = ShownChest()) card->SetPosition(chest->Position());
  card->SetLocalScale({0, 0, 0});
  SetRewardItemData(*card, data);
  return card;
}

void OpenChestManager::SetRewardItemData(platform::Node& item, const TreasureHuntRewardData& data) {
  platform::Node* content = ChildAt(&item, "Content");
  const int type = int(data.type);
  if (auto* icon = ComponentAt<platform::Image>(content, "Icon"); icon && type < int(rewardSprites.size()))
    icon->SetSprite(rewardSprites[type]);
  // Indexed by SignInRewardType, in the same order as the rows of RewardRanges and as
  // rewardSprites.
  static constexpr const char* Titles[] = {"Game_Gold", "Game_Money", "Gene_Title"};
  if (auto* title = ComponentAt<platform::Text>(content, "Title")) title->SetTerm(Titles[type]);
  // Gold is shown at the factory level of this moment, like every other gold figure on screen.
  const std::string amount = data.type == SignInRewardType::Gold
                                 ? BaseUtils::GetLargeNumbersWithUnits(BigInt(data.num) * BottleValue())
                                 : std::to_string(data.num);
  if (auto* num = ComponentAt<platform::Text>(content, "Num")) num->SetText("+" + amount);
}

// --- the bonus pair ------------------------------------------------------------------------------

void OpenChestManager::CreateMoreReward() {
  // Drops the count to -1 before the early return, so taps stop here even if the pair cannot be
  // shown. The ad callback also takes a negative count as the sign that the bonus stage was
  // reached.
  nowOpenRewardNum -= 1;
  if (!moreRewardContent || rewardData.size() < 5) return;
  const float halfWidth = UiManager::instance ? UiManager::instance->CanvasWidth() / 2 : 540;
  platform::Node* left = CreateCard(*moreRewardContent, rewardData[3]);
  platform::Node* right = CreateCard(*moreRewardContent, rewardData[4]);
  for (platform::Node* card : {left, right}) {
    if (!card) continue;
    if (auto* background = ComponentAt<platform::Image>(card, "Content"); background && bgSprites.size() > 1)
      background->SetSprite(bgSprites[1]);
    // Moves the starting points half a canvas to either side of the chest, so the pair flies in
    // from the left and the right.
    const platform::Vec2 at = card->AnchoredPosition();
    card->SetAnchoredPosition({at.x + (card == left ? -halfWidth : halfWidth), at.y});
  }
  if (left) FlyOut(*left, {-BonusCardX, 0}, 0);
  // The right card waits for the left one: left from 0 to 0.35 s, right from 0.35 to 0.7 s. The
  // interval of 2 * CardSeconds below ends at that same moment and brings in the buttons.
  if (right) FlyOut(*right, {BonusCardX, 0}, CardSeconds);
  auto done = platform::Tweens().MakeSequence();
  done->AppendInterval(2 * CardSeconds);
  done->AppendCallback([this] { ShowLookAdsAddRewardAddNoThanks(); });
  done->SetTarget(moreRewardContent);
}

void OpenChestManager::ShowLookAdsAddRewardAddNoThanks() {
  SetActive(tapToContinue, false);
  if (addReward) {
    SetGroupAlpha(addReward, 0);
    // The button shrinks from five times its size to normal while it fades in.
    addReward->SetLocalScale({5, 5, 5});
    addReward->SetActive(true);
    if (auto* group = addReward->GetComponent<platform::CanvasGroup>()) Linear(platform::DoFade(*group, 1, CardSeconds));
    Linear(platform::DoScale(*addReward, 1.0f, CardSeconds));
  }
  if (auto* group = moreBg ? moreBg->GetComponent<platform::CanvasGroup>() : nullptr)
    Linear(platform::DoFade(*group, 1, 0.6f));
  if (noThanks) {
    SetGroupAlpha(noThanks, 0);
    noThanks->SetActive(true);
    // The fade starts after two seconds and ends at 2.35 s, well after the video offer has
    // appeared.
    if (auto* group = noThanks->GetComponent<platform::CanvasGroup>())
      Linear(platform::DoFade(*group, 1, CardSeconds))->SetDelay(2);
  }
}

void OpenChestManager::LookAdsAddMoreReward() {
  AdsManager* ads = AdsManager::instance;
  // Nothing is credited here; payment waits for the callback registered in Start.
  if (!ads || !ads->IsLoaded()) return;
  ads->ShowRewardedAd(RewardAdType::OpenChestAddMoreReward);
}

void OpenChestManager::LookAdsAddMoreRewardCallback() {
  // Refuses a callback that comes before the bonus stage, including one arriving after a new chest
  // has reset the count, as well as a second one for the same chest.
  if (nowOpenRewardNum >= 0 || bonusCredited) return;
  bonusCredited = true;
  GetTheLastTwoReward();
  if (gotRewardNumText) gotRewardNumText->SetParameter("num", std::to_string(Config::ChestRewardNum + 2));
  const int cards = moreRewardContent ? moreRewardContent->ChildCount() : 0;
  for (int i = 0; i < cards; ++i) {
    platform::Node* card = moreRewardContent->GetChild(i);
    PlayStars(ChildAt(card, "Stars"));
    if (platform::Node* content = ChildAt(card, "Content")) {
      if (auto* background = content->GetComponent<platform::Image>(); background && !bgSprites.empty())
        background->SetSprite(bgSprites[0]);
      // Only the content is scaled from zero, not the card itself, so the stars beside it play at
      // full size while the new background pops in.
      content->SetLocalScale({0, 0, 0});
      Linear(platform::DoScale(*content, 1.0f, 0.5f));
    }
  }
  SetGroupAlpha(moreBg, 0);
  // Both buttons go at once, so during the wait before closing neither can be pressed.
  SetActive(addReward, false);
  SetActive(noThanks, false);
  auto close = platform::Tweens().MakeSequence();
  close->AppendInterval(BonusCloseSeconds);
  // The sound plays as the panel closes, not when the bonus is credited. Hiding also destroys the
  // cards, which is why it waits until they have been seen.
  close->AppendCallback([this] {
    if (auto* audio = GetNode()->GetComponent<AudioManager>()) audio->PlayGetRewardAudio();
    HideOpenChestPanel();
  });
  close->SetTarget(rewardContent);
}
