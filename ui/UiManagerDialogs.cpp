// UiManager, section 3: the dialog and panel framework and the top bar's two states.

#include "ui/UiManager.h"

#include "ads/AdsManager.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/BaseUtilsFeedback.h"

namespace {

// The top bar's counters change width together; a new state replaces one still running.
constexpr const char* TopBarTweenId = "UiManager.TopBar";
constexpr float TopBarSeconds = 0.2f;
constexpr float NarrowCounterWidth = 240;
constexpr float WideCounterWidth = 283;
constexpr float NarrowGoldX = -112;
constexpr float WideGoldX = -60;

std::shared_ptr<platform::Tween> Eased(std::shared_ptr<platform::Tween> tween, platform::Ease ease) {
  tween->SetEase(ease);
  return tween;
}

// A dialog's box takes input only once it has fully popped in, and loses it the moment it starts
// closing: a second tap on a button that has just acted lands on the dimmer instead, so no
// button runs twice (or runs at all) while the box moves. The dimmer keeps catching the rays.
void SetContentTakesInput(platform::Node& dialog, bool takesInput) {
  platform::Node* content = dialog.Find("Content");
  if (!content) return;
  auto* group = content->GetComponent<platform::CanvasGroup>();
  if (!group) group = content->AddComponent<platform::CanvasGroup>();
  group->SetBlocksRaycasts(takesInput);
}

platform::Image* DimmerOf(platform::Node& dialog) {
  auto* image = dialog.GetComponent<platform::Image>();
  if (!image) platform::LogError("dialog {}: no Image on its root to dim the screen", dialog.Path());
  return image;
}

}  // namespace

// --- dialogs ---------------------------------------------------------------------------------

void UiManager::InitDialogNormalValue(platform::Node& dialog) {
  if (platform::Image* dimmer = DimmerOf(dialog)) dimmer->SetColor({0, 0, 0, 0});
  if (platform::Node* content = dialog.FindChecked("Content")) content->SetLocalScale({0, 0, 0});
}

void UiManager::InitDialogAnimation(platform::Node& dialog, std::shared_ptr<platform::Sequence>& sequence,
                                    std::function<void()> callback) {
  InitDialogNormalValue(dialog);
  if (!sequence) sequence = platform::Tweens().MakeSequence();
  if (platform::Image* dimmer = DimmerOf(dialog))
    sequence->Insert(0, Eased(platform::DoFade(*dimmer, dialogFadeValue, dialogShowTime), platform::Ease::Linear));
  if (platform::Node* content = dialog.FindChecked("Content"))
    sequence->Insert(0, Eased(platform::DoScale(*content, 1.0f, dialogShowTime), platform::Ease::OutBack));
  platform::Handle<platform::Node> handle(&dialog);
  SetContentTakesInput(dialog, false);
  sequence->InsertCallback(dialogShowTime, [handle] {
    if (platform::Node* node = handle.Get()) SetContentTakesInput(*node, true);
  });
  sequence->SetAutoKill(false);
  sequence->Pause();
  DialogClose close{platform::Handle<platform::Node>(&dialog), std::move(callback)};
  sequence->OnRewind([this, close] { RunCloseStep(close); });
  dialogCloses_[sequence.get()] = std::move(close);
}

void UiManager::RunCloseStep(const DialogClose& close) {
  if (platform::Node* dialog = close.dialog.Get()) dialog->SetActive(false);
  if (close.callback) close.callback();
}

void UiManager::ShowDialog(platform::Node& panel, const std::shared_ptr<platform::Sequence>& sequence) {
  BaseUtils::Shake(true);
  panel.SetActive(true);
  if (!sequence) return;
  // Closed and reopened before the playhead moved back: still fully open, and the callback that
  // gives the box its input would not fire again.
  if (sequence->Elapsed() >= dialogShowTime && dialogCloses_.count(sequence.get()))
    SetContentTakesInput(panel, true);
  sequence->PlayForward();
}

void UiManager::HideDialog(const std::shared_ptr<platform::Sequence>& sequence) {
  BaseUtils::Shake(true);
  if (!sequence) return;
  auto found = dialogCloses_.find(sequence.get());
  platform::Node* dialog = found != dialogCloses_.end() ? found->second.dialog.Get() : nullptr;
  if (dialog) SetContentTakesInput(*dialog, false);
  const bool atStart = sequence->Elapsed() == 0;
  sequence->PlayBackwards();
  // Opened and closed before the sequence moved: it is already at its start, so the rewind
  // step would never fire and the dialog would stay up with nothing to close it.
  if (atStart && dialog && dialog->ActiveSelf()) RunCloseStep(found->second);
}

// --- bottom panels ---------------------------------------------------------------------------

void UiManager::InitBottomPanelAnimation(platform::Node& panel, std::shared_ptr<platform::Sequence>& sequence,
                                         bool /*isHidePanel*/) {
  auto slide =
      std::make_shared<BottomPanelSlide>(BottomPanelSlide{platform::Handle<platform::Node>(&panel), 0});
  PlaceBottomPanel(*slide);
  bottomPanelSlides_.push_back(slide);
  if (!sequence) sequence = platform::Tweens().MakeSequence();
  auto tween = platform::Tweens().To<float>([slide] { return slide->shown; },
                                            [slide](float shown) {
                                              slide->shown = shown;
                                              PlaceBottomPanel(*slide);
                                            },
                                            1.0f, dialogShowTime);
  tween->SetTarget(&panel);
  sequence->Insert(0, Eased(tween, platform::Ease::OutSine));
  sequence->SetAutoKill(false);
  sequence->Pause();
}

void UiManager::PlaceBottomPanel(const BottomPanelSlide& slide) {
  platform::Node* panel = slide.panel.Get();
  if (!panel) return;
  const float height = panel->Parent() ? panel->Parent()->Size().y : 0.0f;
  const platform::Vec2 place{0, -(1 - slide.shown) * height};
  if (panel->AnchoredPosition() != place) panel->SetAnchoredPosition(place);
}

void UiManager::ShowBottomPanel(platform::Node& panel, const std::shared_ptr<platform::Sequence>& sequence,
                                bool isChangeLevelMessage) {
  BaseUtils::Shake(true);
  panel.SetActive(true);
  if (sequence) sequence->PlayForward();
  if (isChangeLevelMessage) {
    HideLevelMessage();
    TopUiShowFragmentBg();
  }
}

void UiManager::HideBottomPanel(const std::shared_ptr<platform::Sequence>& sequence, bool isChangeLevelMessage) {
  BaseUtils::Shake(true);
  if (sequence) sequence->PlayBackwards();
  if (isChangeLevelMessage) {
    ShowLevelMessage();
    TopUiHideFragmentBg();
  }
}

// --- top bar ---------------------------------------------------------------------------------

void UiManager::HideLevelMessage() {
  platform::Node* message = uiCanvas ? uiCanvas->FindChecked("TopBg/LevelMessage") : nullptr;
  if (!message) return;
  platform::TweenManager& tweens = platform::Tweens();
  tweens.KillTarget(message);
  if (auto* group = message->GetComponent<platform::CanvasGroup>()) {
    tweens.KillTarget(group);
    platform::Handle<platform::Node> handle(message);
    platform::DoFade(*group, 0, dialogShowTime)->SetEase(platform::Ease::Linear).OnComplete([handle] {
      if (platform::Node* node = handle.Get()) node->SetActive(false);
    });
  }
  const platform::Vec3 scale = message->LocalScale();
  platform::DoScale(*message, {0, scale.y, scale.z}, dialogShowTime)->SetEase(platform::Ease::Linear);
}

void UiManager::ShowLevelMessage() {
  platform::Node* message = uiCanvas ? uiCanvas->FindChecked("TopBg/LevelMessage") : nullptr;
  if (!message) return;
  platform::TweenManager& tweens = platform::Tweens();
  tweens.KillTarget(message);
  message->SetActive(true);
  if (auto* group = message->GetComponent<platform::CanvasGroup>()) {
    tweens.KillTarget(group);
    platform::DoFade(*group, 1, dialogShowTime)->SetEase(platform::Ease::Linear);
  }
  const platform::Vec3 scale = message->LocalScale();
  platform::DoScale(*message, {1, scale.y, scale.z}, dialogShowTime)->SetEase(platform::Ease::Linear);
}

void UiManager::TopUiShowFragmentBg() { TweenTopBar(NarrowCounterWidth, NarrowGoldX, 1); }

void UiManager::TopUiHideFragmentBg() { TweenTopBar(WideCounterWidth, WideGoldX, 0); }

// One state of the top bar: the money and gold counters at `counterWidth`, gold at `goldX`, the
// fragment counter unfolded to `fragmentScaleX`. A new request replaces one still running.
void UiManager::TweenTopBar(float counterWidth, float goldX, float fragmentScaleX) {
  platform::Tweens().Kill(TopBarTweenId);
  platform::Node* money = uiCanvas ? uiCanvas->FindChecked("TopBg/MoneyBg") : nullptr;
  platform::Node* gold = uiCanvas ? uiCanvas->FindChecked("TopBg/GoldBg") : nullptr;
  platform::Node* fragment = uiCanvas ? uiCanvas->FindChecked("TopBg/FragmentBg") : nullptr;
  auto sequence = platform::Tweens().MakeSequence();
  sequence->SetId(TopBarTweenId);
  auto linear = [](std::shared_ptr<platform::Tween> tween) { return Eased(std::move(tween), platform::Ease::Linear); };
  if (money) sequence->Insert(0, linear(platform::DoSizeDelta(*money, {counterWidth, money->SizeDelta().y}, TopBarSeconds)));
  if (gold) {
    sequence->Insert(0, linear(platform::DoSizeDelta(*gold, {counterWidth, gold->SizeDelta().y}, TopBarSeconds)));
    sequence->Insert(0, linear(platform::DoAnchorPosX(*gold, goldX, TopBarSeconds)));
  }
  if (fragment) sequence->Insert(0, linear(platform::DoScale(*fragment, {fragmentScaleX, 1, 1}, TopBarSeconds)));
}

// --- settings and not-enough-money dialogs ----------------------------------------------------

void UiManager::ShowSettingDialog() {
  if (!settingDialog) return;
  // The settings dialog is the one dialog that names a closing step; it has nothing to do.
  if (!settingDialogSequence) InitDialogAnimation(*settingDialog, settingDialogSequence, [] {});
  ShowDialog(*settingDialog, settingDialogSequence);
}

void UiManager::HideSettingDialog() { HideDialog(settingDialogSequence); }

void UiManager::ShowGetMoneyDialog() {
  if (!getMoneyDialog) return;
  if (!getMoneyDialogSequence) InitDialogAnimation(*getMoneyDialog, getMoneyDialogSequence);
  getMoneyDialog->SetAsLastSibling();  // it opens over the dialog that found the money short
  ShowDialog(*getMoneyDialog, getMoneyDialogSequence);
}

void UiManager::HideGetMoneyDialog() { HideDialog(getMoneyDialogSequence); }

void UiManager::LookAdsGetMoney() {
  // With no video loaded the button does nothing at all, not even its tap feedback.
  if (!AdsManager::instance || !AdsManager::instance->IsLoaded()) return;
  BaseUtils::Shake(true);
  AdsManager::instance->ShowRewardedAd(RewardAdType::GetMoney);
}

void UiManager::LookAdsGetMoneyCallback() {
  HideGetMoneyDialog();
  ShowGetRewardDialog(Config::LookAdsGetMoneyNum, false, SignInRewardType::Money);
}
