// UiManager, section 4: the reward dialog, the success dialog, the double-income fly-in, the task
// reminder and the room for a banner.

#include "ui/UiManager.h"

#include "core/BaseUtils.h"
#include "core/GameManager.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/AudioManager.h"
#include "ui/BaseUtilsFeedback.h"
#include "ui/GuideManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A second showing replaces the entrance still running, so an earlier entrance cannot finish
// (and unlock "Dismiss") in the middle of the later one.
constexpr const char* RewardEntranceId = "UiManager.RewardEntrance";
constexpr const char* SuccessEntranceId = "UiManager.SuccessEntrance";
constexpr float BannerRoomSeconds = 0.1f;
// Added to the banner's height twice, for the bottom background and for the list's padding, so a
// change here moves both together.
constexpr float BannerMargin = 60;

// Hands the same tween back, so that an ease can be set inside an Insert call.
std::shared_ptr<platform::Tween> Eased(std::shared_ptr<platform::Tween> tween, platform::Ease ease) {
  tween->SetEase(ease);
  return tween;
}

// Accepts null, so the result of a lookup can be passed straight in; null comes back for a missing
// node as well as for a node without a group.
platform::CanvasGroup* GroupOf(platform::Node* node) {
  return node ? node->GetComponent<platform::CanvasGroup>() : nullptr;
}

// Money and fragments are 32-bit counts; a larger reward is capped rather than wrapped.
int ToCount(const BigInt& value) {
  // A double holds every 32-bit int exactly, so the comparison with the two limits is exact. A
  // reward of 3,000,000,000 is logged and becomes 2,147,483,647.
  const double number = value.ToDouble();
  if (number > double(INT_MAX) || number < double(INT_MIN)) {
    platform::LogError("reward {} does not fit a count; capped", value.ToString());
    return number > 0 ? INT_MAX : INT_MIN;
  }
  // Rounds to the nearest count; a plain cast would cut a conversion result such as 2.999 down to
  // 2.
  return int(std::lround(number));
}

// The pop-ups' card (their own panel, so they never float over the dialog that earned them)
// waits at scale 0 and pops in at the start of the entrance.
constexpr const char* CardPath = "Card";

// The number and the message zoom in from larger than they end, but never from beyond the card's
// edges: the card would cut them off on both sides while they shrink.
constexpr float MaxZoom = 3;
float ZoomStart(const platform::Node& node, const platform::Node* card) {
  if (!card || node.Size().x <= 0) return MaxZoom;
  return std::clamp(card->Size().x / node.Size().x, 1.0f, MaxZoom);
}

void HideCard(platform::Node& dialog) {
  if (platform::Node* card = dialog.FindChecked(CardPath)) card->SetLocalScale({0, 0, 0});
}

// Names only the end scale, 1. The start at 0 comes from HideCard, which both dialogs' reset
// methods call before the entrance is built.
void PopInCard(platform::Node& dialog, platform::Sequence& sequence, float seconds) {
  if (platform::Node* card = dialog.FindChecked(CardPath))
    sequence.Insert(0, Eased(platform::DoScale(*card, 1.0f, seconds), platform::Ease::OutBack));
}

// The confetti: the emitter on "Ribbon" and one per colour below it.
void PlayConfetti(platform::Node& ribbon) {
  if (auto* particles = ribbon.GetComponent<platform::ParticleSystem>()) particles->Play();
  // Only direct children are visited, and one without a particle system is passed over.
  for (int i = 0; i < ribbon.ChildCount(); ++i)
    if (auto* particles = ribbon.GetChild(i)->GetComponent<platform::ParticleSystem>()) particles->Play();
}

void PlayGetRewardAudio() {
  if (!GameManager::instance) return;
  if (auto* audio = GameManager::instance->GetComponent<AudioManager>()) audio->PlayGetRewardAudio();
}

}  // namespace

// --- reward dialog -----------------------------------------------------------------------------

void UiManager::ShowGetRewardDialog(const BigInt& rewardNum, bool isShowMessage, SignInRewardType type, bool credit) {
  // The feedback comes before the dialog is looked up, so it is given even when there is no dialog
  // to show.
  BaseUtils::Shake(true);
  PlayGetRewardAudio();
  platform::Node* dialog = getCowMaxRewardDialog;
  platform::Node* lightContent = dialog ? dialog->FindChecked("LightContent") : nullptr;
  platform::Node* num = dialog ? dialog->FindChecked("Num") : nullptr;
  platform::Node* message = dialog ? dialog->FindChecked("Message") : nullptr;
  if (dialog) {
    // A reward celebrates over whatever dialog earned it (the money dialog, a level-up, a task).
    dialog->SetAsLastSibling();
    dialog->SetActive(true);
    if (message) message->SetActive(isShowMessage);
    if (auto* text = num ? num->GetComponent<platform::Text>() : nullptr) text->SetText("+" + BaseUtils::GetWholeAmountText(rewardNum));
    if (auto* text = message ? message->GetComponent<platform::Text>() : nullptr) text->SetTerm("Game_maxCowLevelMessage");
    // Must come before the animation: it sets the small, large and transparent starting values
    // from which the entrance tweens run to their end values.
    SetGetCowMaxRewardDialogNormal();
    // Tests that the nodes exist, not isShowMessage: a message that is switched off still gets its
    // tweens and its place in the timeline.
    if (lightContent && num && message) PlayShowGetRewardAnimation(*lightContent, *num, *message);
  }
  // The reward is credited even when the dialog is missing from the scene: nothing earned is lost.
  const auto index = size_t(type);
  platform::Node* iconNode = lightContent ? lightContent->FindChecked("Icon") : nullptr;
  // The sprite is picked by the enum's numeric value, so the order of rewardSprites has to follow
  // SignInRewardType. A type beyond the end of the list leaves the icon as it is.
  if (auto* icon = iconNode ? iconNode->GetComponent<platform::Image>() : nullptr)
    if (index < rewardSprites.size()) icon->SetSprite(rewardSprites[index]);
  // With credit false the call only shows the reward, and no balance below is touched.
  if (!credit || !GameManager::instance) return;
  // Gold is passed on as the full BigInt, while fragments and money go through ToCount and its
  // cap.
  switch (type) {
    case SignInRewardType::Fragment:
      GameManager::instance->AddGeneFragmentValue(ToCount(rewardNum));
      break;
    case SignInRewardType::Money:
      GameManager::instance->AddMoneyValue(ToCount(rewardNum));
      break;
    case SignInRewardType::Gold:
      GameManager::instance->AddGoldValue(rewardNum);
      break;
  }
}

// Puts the dialog back to the state its entrance starts from, since an earlier showing leaves
// everything opaque and at scale 1. It changes neither the dialog's active state nor a running
// entrance; the animation method kills that one.
void UiManager::SetGetCowMaxRewardDialogNormal() {
  if (!getCowMaxRewardDialog) return;
  if (auto* dimmer = getCowMaxRewardDialog->GetComponent<platform::Image>()) dimmer->SetColor({0, 0, 0, 0});
  HideCard(*getCowMaxRewardDialog);
  if (platform::Node* light = getCowMaxRewardDialog->FindChecked("LightContent")) {
    if (auto* group = GroupOf(light)) group->SetAlpha(0);
    light->SetLocalScale({5, 5, 5});
  }
  const platform::Node* card = getCowMaxRewardDialog->FindChecked(CardPath);
  for (const char* name : {"Num", "Message"})
    if (platform::Node* node = getCowMaxRewardDialog->FindChecked(name)) {
      const float zoom = ZoomStart(*node, card);
      node->SetLocalScale({zoom, zoom, zoom});
      if (auto* group = GroupOf(node)) group->SetAlpha(0);
    }
}

// Three steps of t seconds each: dimmer, card and light together from 0, the number from t, the
// message from 2t. With t at 0.3 the message settles at 0.9 s.
void UiManager::PlayShowGetRewardAnimation(platform::Node& lightContent, platform::Node& num, platform::Node& message) {
  const float t = dialogShowTime;
  // Comes before the new sequence takes the same id; a kill by id after that would hit the new
  // entrance too.
  platform::Tweens().Kill(RewardEntranceId);
  auto sequence = platform::Tweens().MakeSequence();
  sequence->SetId(RewardEntranceId);
  if (auto* dimmer = getCowMaxRewardDialog ? getCowMaxRewardDialog->GetComponent<platform::Image>() : nullptr)
    sequence->Insert(0, Eased(platform::DoFade(*dimmer, dialogFadeValue, t), platform::Ease::Linear));
  if (getCowMaxRewardDialog) PopInCard(*getCowMaxRewardDialog, *sequence, t);
  sequence->Insert(0, Eased(platform::DoScale(lightContent, 1.0f, t), platform::Ease::Linear));
  if (auto* group = GroupOf(&lightContent))
    sequence->Insert(0, Eased(platform::DoFade(*group, 1, t), platform::Ease::Linear));
  sequence->Insert(t, Eased(platform::DoScale(num, 1.0f, t), platform::Ease::OutBack));
  if (auto* group = GroupOf(&num)) sequence->Insert(t, Eased(platform::DoFade(*group, 1, t), platform::Ease::OutBack));
  sequence->Insert(2 * t, Eased(platform::DoScale(message, 1.0f, t), platform::Ease::OutBack));
  if (auto* group = GroupOf(&message))
    sequence->Insert(2 * t, Eased(platform::DoFade(*group, 1, t), platform::Ease::OutBack));
  // The confetti starts at once, outside the sequence, so killing the entrance does not stop it.
  if (platform::Node* ribbon = getCowMaxRewardDialog ? getCowMaxRewardDialog->FindChecked("Ribbon") : nullptr)
    PlayConfetti(*ribbon);
}

// Leaves a running entrance alone; the next showing resets the values and replaces it.
void UiManager::HideGetCowMaxRewardDialog() {
  if (getCowMaxRewardDialog) getCowMaxRewardDialog->SetActive(false);
}

// --- success dialog ----------------------------------------------------------------------------

void UiManager::ShowBuyProduceSuccessAnimation() {
  if (!buyProduceSuccessDialog) return;
  // An earlier showing may have left the end values and an enabled "Dismiss", so the reset has to
  // precede the entrance.
  SetBuyProduceSuccessNormalValue();
  buyProduceSuccessDialog->SetAsLastSibling();  // over the dialog of the purchase
  buyProduceSuccessDialog->SetActive(true);
  PlayBuyProduceSuccessAnimation();
}

void UiManager::SetBuyProduceSuccessNormalValue() {
  if (!buyProduceSuccessDialog) return;
  platform::Node& dialog = *buyProduceSuccessDialog;
  // Locked here and unlocked by the OnComplete in PlayBuyProduceSuccessAnimation, so the button
  // cannot be used midway. The two methods belong together: this reset without the entrance would
  // leave the button locked.
  if (platform::Node* dismiss = dialog.FindChecked("Dismiss"))
    if (auto* button = dismiss->GetComponent<platform::Button>()) button->SetInteractable(false);
  if (auto* dimmer = dialog.GetComponent<platform::Image>()) dimmer->SetColor({0, 0, 0, 0});
  HideCard(dialog);
  if (platform::Node* icon = dialog.FindChecked("Icon")) {
    icon->SetLocalScale({15, 15, 15});
    if (auto* image = icon->GetComponent<platform::Image>()) image->SetColor({1, 1, 1, 0});
  }
  if (auto* group = GroupOf(dialog.FindChecked("Message"))) group->SetAlpha(0);
}

// Dimmer and card run from 0 to 0.3 s, the icon from 0.3 to 0.6, the message from 1.0 to 1.5, and
// then "Dismiss" unlocks. A longer or later tween inserted here also delays the unlocking.
void UiManager::PlayBuyProduceSuccessAnimation() {
  if (!buyProduceSuccessDialog) return;
  platform::Node& dialog = *buyProduceSuccessDialog;
  platform::Tweens().Kill(SuccessEntranceId);
  auto sequence = platform::Tweens().MakeSequence();
  sequence->SetId(SuccessEntranceId);
  // The dimmer keeps the library's default ease; the rest run linear.
  if (auto* dimmer = dialog.GetComponent<platform::Image>())
    sequence->Insert(0, platform::DoFade(*dimmer, dialogFadeValue, 0.3f));
  PopInCard(dialog, *sequence, 0.3f);
  if (platform::Node* icon = dialog.FindChecked("Icon")) {
    sequence->Insert(0.3f, Eased(platform::DoScale(*icon, 1.0f, 0.3f), platform::Ease::Linear));
    if (auto* image = icon->GetComponent<platform::Image>())
      sequence->Insert(0.3f, Eased(platform::DoFade(*image, 1, 0.3f), platform::Ease::Linear));
  }
  if (auto* group = GroupOf(dialog.FindChecked("Message")))
    sequence->Insert(1.0f, Eased(platform::DoFade(*group, 1, 0.5f), platform::Ease::Linear));
  // The callback runs well after this method has returned, and the dialog may be gone by then. It
  // therefore holds a handle and tests it for null; a captured reference could dangle.
  platform::Handle<platform::Node> handle(&dialog);
  sequence->OnComplete([handle] {
    platform::Node* node = handle.Get();
    platform::Node* dismiss = node ? node->Find("Dismiss") : nullptr;
    if (auto* button = dismiss ? dismiss->GetComponent<platform::Button>() : nullptr) button->SetInteractable(true);
  });
}

void UiManager::HideBuyProduceSuccessDialog() {
  if (buyProduceSuccessDialog) buyProduceSuccessDialog->SetActive(false);
}

// --- double-income fly-in ----------------------------------------------------------------------

void UiManager::PlayGetDoubleIncomeAnimation(std::function<void()> onArrived) {
  platform::Node* content = lookAdsGetDoubleIncomeDialog ? lookAdsGetDoubleIncomeDialog->FindChecked("Content") : nullptr;
  if (!content) {
    // Without the fly-in the booster is still granted.
    if (onArrived) onArrived();
    return;
  }
  // The previous flight ended at the chip with scale 0, so position and scale are both put back
  // before each flight.
  content->SetAnchoredPosition({0, 0});
  content->SetLocalScale({5, 5, 5});
  lookAdsGetDoubleIncomeDialog->SetAsLastSibling();  // flies over the dialog that offered the video
  lookAdsGetDoubleIncomeDialog->SetActive(true);
  // The content shrinks from 5 to 1 between 0.3 and 0.65 s, then moves to the target while
  // shrinking to 0 until 1.45 s. That is when onArrived runs, so whatever it grants starts only
  // then.
  auto sequence = platform::Tweens().MakeSequence();
  sequence->Insert(0.3f, Eased(platform::DoScale(*content, 1.0f, 0.35f), platform::Ease::Linear));
  // Read once, so a chip that moves during the flight is not followed. Without a chip the content
  // shrinks away where it stands.
  const platform::Vec3 target = chipTarget ? chipTarget->Position() : content->Position();
  sequence->Insert(0.65f, Eased(platform::DoMove(*content, target, 0.8f), platform::Ease::Linear));
  sequence->Insert(0.65f, Eased(platform::DoScale(*content, 0.0f, 0.8f), platform::Ease::Linear));
  platform::Handle<platform::Node> flyIn(lookAdsGetDoubleIncomeDialog);
  sequence->OnComplete([flyIn, onArrived = std::move(onArrived)] {
    // Called even if the dialog has been destroyed meanwhile; only the hiding needs the node.
    if (onArrived) onArrived();
    if (platform::Node* node = flyIn.Get()) node->SetActive(false);
  });
}

// --- task reminder and banner room ------------------------------------------------------------

void UiManager::ShowTaskRemind() {
  // The guide is prepared whether or not there is a reminder node to show.
  if (GuideManager::instance) GuideManager::instance->InitTaskGuide();
  if (taskRemind) taskRemind->SetActive(true);
}

void UiManager::HideTaskRemind() {
  if (taskRemind) taskRemind->SetActive(false);
}

// Both sizes are set outright, not added to the present ones, so a banner that loads again does
// not make the room grow. A height of 150.7 gives the background a size delta of 210.7 and the
// list a padding of 210, because the padding drops the fraction.
void UiManager::OnBannerAdsLoadedCallback(float height) {
  if (bottomBg)
    platform::DoSizeDelta(*bottomBg, {bottomBg->SizeDelta().x, height + BannerMargin}, BannerRoomSeconds)
        ->SetEase(platform::Ease::Linear);
  if (!levelContentItemContent) return;
  // Replaces the whole padding: the other three sides become 0, whatever the scene had set.
  if (auto* layout = levelContentItemContent->GetComponent<platform::VerticalLayoutGroup>())
    layout->SetPadding({0, 0, 0, float(int(height) + int(BannerMargin))});
}
