#pragma once
// The interface shell's manager: the top bar's counters and experience bar, every modal dialog
// and slide-up panel with its open and close animation, and the reward presentations.
//
// Sections of this header:
//   1. lifecycle and scene references       ui/UiManager.cpp
//   2. top bar counters, experience bar      ui/UiManager.cpp
//   3. dialog and panel framework, top bar, settings and not-enough-money dialogs
//                                            ui/UiManagerDialogs.cpp
//   4. reward presentation                   ui/UiManagerRewards.cpp
//   5. player level                          ui/UiManagerLevel.cpp
//
// How a feature adds its dialog (the feature's folder owns it; this shell only animates it, so
// the shell never includes a feature):
//   - the scene: a prefab whose root covers the screen with an Image (the dimmer) and holds a
//     child "Content" (the box that pops in); instanced under Canvas/Dialogs, inactive;
//   - the feature's manager: the dialog node as a property (Load, RemapReferences), a
//     std::shared_ptr<platform::Sequence> (empty until the first opening), and Show/Hide
//     operations, registered for controls in the feature's content file;
//   - Show<Name>: `if (!seq) ui->InitDialogAnimation(*dialog, seq);` then the feature's filling
//     step, then `ui->ShowDialog(*dialog, seq);`. Hide<Name>: `ui->HideDialog(seq);` (also safe
//     when never opened: only the click feedback happens). The dialog deactivates itself once
//     closed.
//
// Properties (scene content):
//   uiCanvas        the interface canvas node; its "TopBg/..." children form the top bar
//   milkText, goldText, moneyText, fragmentText   the top bar's counters (Text)
//   levelProgress   the experience bar: children "Text" (localized, parameter "level") and
//                   "Progress" (filled Image)
//   upgradeLevelBtn the level-up button shown in the bar's place once the experience suffices
//   dialogShowTime  seconds of every dialog, panel and level-message tween; default 0.3
//   dialogFadeValue dimmer alpha of an open dialog, 0..1; default 0.6
//   getCowMaxRewardDialog   reward dialog: "Card" (its panel, popping in), "LightContent"
//                   (CanvasGroup; child "Icon" Image), "Num" and "Message" (Text + CanvasGroup),
//                   "Ribbon" (confetti: a ParticleSystem, and one more per colour as children)
//   rewardSprites   reward icons by SignInRewardType: gold, money, gene fragments
//   buyProduceSuccessDialog success dialog: "Card" (its panel, popping in), "Icon" (Image),
//                   "Message" (CanvasGroup), "Dismiss" (Button)
//   getMoneyDialog  the not-enough-money dialog (its video button calls UiManager.LookAdsGetMoney)
//   settingDialog   the settings dialog (its content is kept by SettingManager)
//   lookAdsGetDoubleIncomeDialog  the double-income fly-in; child "Content"
//   chipTarget      where the fly-in ends (the booster button)
//   taskRemind      the task reminder badge
//   bottomBg        the bottom bar (its height makes room for a banner)
//   levelContentItemContent  the species list's content node (padded above a banner)
//   levelUpgradeDialog  the level-up dialog: "Content/Money", "Content/LookAd" (+"/Text"),
//                   "Content/UseMoney" (+"/Text", "/Message/Message"), "Content/Close" (Buttons)
//   signInContent   the sign-in entry: children "SignIn" (the entry) and "Lock" (its locked look)

#include "core/BigInt.h"
#include "core/RecordEnums.h"
#include "core/Signal.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {
class Node;
class Sequence;
class Text;
}  // namespace platform

class UiManager : public platform::ComponentOf<UiManager> {
 public:
  static UiManager* instance;
  // Seconds the experience bar takes to reach a new value.
  static constexpr float LevelProgressSeconds = 0.3f;

  // ============================================================================================
  // 1. Lifecycle and scene references
  // ============================================================================================
  void Awake() override;
  void Start() override;
  // Writes the milk counter's text once per frame at most (see RefreshMilkValue).
  void LateUpdate() override;
  void OnDestroy() override;
  void Load(platform::PropertyReader& reader) override;
  void RemapReferences(const platform::NodeRemap& remap) override;

  platform::Node* UiCanvas() const { return uiCanvas; }
  // Width of the interface canvas in canvas units (0 without one).
  float CanvasWidth() const;
  platform::Node* SettingDialog() const { return settingDialog; }
  platform::Node* GetCowMaxRewardDialog() const { return getCowMaxRewardDialog; }
  platform::Node* BuyProduceSuccessDialog() const { return buyProduceSuccessDialog; }
  platform::Node* GetMoneyDialog() const { return getMoneyDialog; }
  platform::Node* TaskRemind() const { return taskRemind; }

  // ============================================================================================
  // 2. Top bar counters and experience bar (they follow GameManager's signals from Awake on)
  // ============================================================================================
  // The milk total changes with every yield, several times a frame on a full field: the counter
  // keeps the latest total and formats it in this frame's LateUpdate.
  void RefreshMilkValue(const BigInt& milkValue);
  void RefreshGoldValue(const BigInt& goldValue);
  void RefreshMoneyValue(int moneyValue);
  void RefreshGeneFragmentValue(int num);
  // Features whose views follow the fragment count (the genetic research panel) register here;
  // RefreshGeneFragmentValue calls them in registration order, skipping those whose owner is gone.
  void AddGeneFragmentRefresher(const platform::Trackable* owner, std::function<void(int)> refresh);

  // The level-up button replaces the bar once the experience reaches the requirement.
  void RefreshExperienceValue(const BigInt& experienceValue);
  void RefreshLevelProgress(const BigInt& experienceValue);
  // The bar's fill for `experience` of `need`, computed so the float division stays in range.
  static float LevelProgressValue(const BigInt& experience, const BigInt& need);

  // ============================================================================================
  // 3. Dialog and panel framework
  // ============================================================================================
  float DialogShowTime() const { return dialogShowTime; }
  float DialogFadeValue() const { return dialogFadeValue; }

  // Builds the open/close animation of `dialog` into `sequence` (created here when empty; the
  // caller keeps it for the rest of the run): dimmer to dialogFadeValue and "Content" popping
  // to full size, both over dialogShowTime. The sequence starts paused and survives its end.
  // Once it has run back to its start the dialog is deactivated and then `callback` runs.
  // "Content" takes pointer input only while fully open: from the end of the opening until
  // HideDialog, so no button of a dialog that is opening or closing runs.
  void InitDialogAnimation(platform::Node& dialog, std::shared_ptr<platform::Sequence>& sequence,
                           std::function<void()> callback = {});
  // The closed look: transparent black dimmer, "Content" at scale 0.
  static void InitDialogNormalValue(platform::Node& dialog);
  // Click feedback, activates `panel`, plays `sequence` forwards from where it stands.
  void ShowDialog(platform::Node& panel, const std::shared_ptr<platform::Sequence>& sequence);
  // Click feedback, plays `sequence` backwards from where it stands. A sequence still at its
  // start (opened this very frame) takes its closing step at once; a missing one is ignored.
  void HideDialog(const std::shared_ptr<platform::Sequence>& sequence);

  // Slide-up panels wait just below the screen (the height of their parent) and slide to 0.
  // `isHidePanel` has no effect; panels stay active below the screen when closed. Where a panel
  // stands follows its parent's height as the window changes shape, so a closed one stays out
  // of sight at every size.
  void InitBottomPanelAnimation(platform::Node& panel, std::shared_ptr<platform::Sequence>& sequence,
                                bool isHidePanel);
  // Click feedback, activates and slides up; with isChangeLevelMessage the top bar switches to
  // its fragment state (level message folded, fragment counter shown).
  void ShowBottomPanel(platform::Node& panel, const std::shared_ptr<platform::Sequence>& sequence,
                       bool isChangeLevelMessage);
  void HideBottomPanel(const std::shared_ptr<platform::Sequence>& sequence, bool isChangeLevelMessage);

  // Top bar states. Each call replaces a change still running, so the last call wins.
  void ShowLevelMessage();
  void HideLevelMessage();
  // Money and gold counters narrow to 240 and the fragment counter unfolds between them.
  void TopUiShowFragmentBg();
  // Money and gold counters back to 283 and the fragment counter folded.
  void TopUiHideFragmentBg();

  // --- settings dialog (content kept by SettingManager) ---
  void ShowSettingDialog();
  void HideSettingDialog();

  // --- not-enough-money dialog ---
  void ShowGetMoneyDialog();
  void HideGetMoneyDialog();
  // Its video button: does nothing at all while no rewarded video is loaded.
  void LookAdsGetMoney();
  // The video closed with its reward earned: the dialog closes and the reward dialog shows and
  // credits the money.
  void LookAdsGetMoneyCallback();

  // ============================================================================================
  // 4. Reward presentation
  // ============================================================================================
  // Shows "+rewardNum" with the currency's icon and credits it at once through GameManager; the
  // counters change while the entrance plays. Money and fragments are taken as 32-bit amounts.
  // `credit` false: the caller credited the reward when it was earned; the dialog only shows it.
  void ShowGetRewardDialog(const BigInt& rewardNum, bool isShowMessage, SignInRewardType type, bool credit = true);
  void SetGetCowMaxRewardDialogNormal();
  // The entrance: light, then the number, then the message, each over dialogShowTime.
  void PlayShowGetRewardAnimation(platform::Node& lightContent, platform::Node& num, platform::Node& message);
  // Deactivates the reward dialog at once (bound to a control).
  void HideGetCowMaxRewardDialog();

  // Resets, activates and plays the success dialog's entrance; "Dismiss" is locked until the
  // entrance has finished (1.5 s). The features fill the dialog before calling it.
  void ShowBuyProduceSuccessAnimation();
  void SetBuyProduceSuccessNormalValue();
  void PlayBuyProduceSuccessAnimation();
  // Deactivates the success dialog at once (bound to "Dismiss").
  void HideBuyProduceSuccessDialog();

  // The double-income fly-in: the badge pops in mid-screen and flies to the booster button,
  // where `onArrived` runs, 1.45 s later. It only shows the booster, which the booster feature
  // has granted already.
  void PlayGetDoubleIncomeAnimation(std::function<void()> onArrived = {});

  // The task reminder badge; showing it also starts the task guide.
  void ShowTaskRemind();
  void HideTaskRemind();

  // Makes room for a banner `height` canvas units high at the bottom of the screen.
  void OnBannerAdsLoadedCallback(float height);

  // ============================================================================================
  // 5. Player level
  // ============================================================================================

  // --- player level (ui/UiManagerLevel.cpp) ---
  // First frame: the level from the store into GameManager, then the sign-in entry's look.
  void InitData();
  // The sign-in entry ("SignIn" under signInContent) shows from level 5, "Lock" below it.
  void InitLevelData();
  // Credits `value` gold, raises the level, clears the experience against the new requirement
  // and closes the level-up dialog; reaching level 5 unlocks the sign-in entry. Does nothing
  // unless the level is earned (GameManager::LevelUpEarned). Last, GameManager's levelReached
  // signal tells the new level (the species list refreshes its unlock conditions then).
  void UpgradeGameLevel(const BigInt& value);
  // The level-up dialog, filled at every opening (bound to the level-up button).
  void ShowLevelUpgradeDialog();
  void HideLevelUpgradeDialog();
  // Fills the level-up dialog with this level's reward R: "Money" R, "LookAd/Text" +2R,
  // "UseMoney/Text" +3R, the money price, and rebinds "Close" (plain R), "LookAd" (2R for a
  // video) and "UseMoney" (3R for money), so it can be filled again at every opening.
  void InitLevelUpgradeDialogData();
  // Holds `value` and asks for the level-up video; the reward waits for its callback.
  void LookAdsUpgradeLevel(const BigInt& value);
  // The level-up video closed with its reward earned: levels up with the held reward.
  void LookAdsUpgradeLevelCallback();
  // Short of the money price: opens the not-enough-money dialog and changes nothing else.
  // Otherwise spends the price and levels up with `value`.
  void UseMoneyThreeReward(const BigInt& value);
  platform::Node* LevelUpgradeDialog() const { return levelUpgradeDialog; }

 private:
  // Writes the milk counter when its total changed since it was last written.
  void ShowMilkValue();
  void TweenTopBar(float counterWidth, float goldX, float fragmentScaleX);
  // Sequences built by InitDialogAnimation and their closing steps, for HideDialog's
  // same-frame close (the tween library does not rewind a sequence that never moved).
  struct DialogClose {
    platform::Handle<platform::Node> dialog;
    std::function<void()> callback;
  };
  void RunCloseStep(const DialogClose& close);
  // A bottom panel and how far it is up: 0 below the screen, 1 fully open. Its anchored Y is
  // worked out from this and the parent's height of the moment, never kept in parent units.
  struct BottomPanelSlide {
    platform::Handle<platform::Node> panel;
    float shown = 0;
  };
  static void PlaceBottomPanel(const BottomPanelSlide& slide);

  // --- 1, 2 ---
  platform::Node* uiCanvas = nullptr;
  platform::Text* milkText = nullptr;
  platform::Text* goldText = nullptr;
  // The counters' last texts, kept for their storage: the milk counter changes with every yield.
  BigInt milkShown;
  bool milkTextStale = false;
  std::string milkValueText;
  std::string goldValueText;
  platform::Text* moneyText = nullptr;
  platform::Text* fragmentText = nullptr;
  platform::Node* levelProgress = nullptr;
  platform::Node* upgradeLevelBtn = nullptr;

  // --- 3 ---
  float dialogShowTime = 0.3f;
  float dialogFadeValue = 0.6f;
  std::unordered_map<const platform::Sequence*, DialogClose> dialogCloses_;
  std::vector<std::shared_ptr<BottomPanelSlide>> bottomPanelSlides_;
  platform::Node* settingDialog = nullptr;
  std::shared_ptr<platform::Sequence> settingDialogSequence;
  platform::Node* getMoneyDialog = nullptr;
  std::shared_ptr<platform::Sequence> getMoneyDialogSequence;

  // --- 4 ---
  platform::Node* getCowMaxRewardDialog = nullptr;
  std::vector<std::string> rewardSprites{"icon_gold", "icon_money", "icon_fragment"};
  platform::Node* buyProduceSuccessDialog = nullptr;
  platform::Node* lookAdsGetDoubleIncomeDialog = nullptr;
  platform::Node* chipTarget = nullptr;
  platform::Node* taskRemind = nullptr;
  platform::Node* bottomBg = nullptr;
  platform::Node* levelContentItemContent = nullptr;
  Signal<int> geneFragmentRefreshers_;

  // --- 5 ---
  platform::Node* signInContent = nullptr;
  platform::Node* levelUpgradeDialog = nullptr;
  std::shared_ptr<platform::Sequence> levelUpgradeSequence;
  // The level-up reward held while its rewarded video plays.
  BigInt lookAdsAddValue;
};
