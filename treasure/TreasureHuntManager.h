#pragma once
// The daily treasure hunt: started by a rewarded video, it advances in play time towards a row
// of chests of rising quality; each chest reached can be opened (OpenChestManager) and the hunt
// goes on to the next. A video adds hunt time up to the current chest; money buys the rest of
// the way at once. The state lives in the TreasureHuntData record under the preference
// "treasureHunt"; the calendar day of its start decides whether today's hunt is running.
//
// Views (recomputed by RefreshUi): not started today ("Start"), travelling ("Reward" with the
// buttons, cow walking, map scrolling), chest ready ("OpenMessage", the chest shakes), finished
// (every chest masked, no buttons). A chest reached stays ready to open after the day changes
// (the hunt of its day is shown until it is opened), so no chest earned is lost at midnight.
//
// Lifecycle: Start finds the panel's objects, builds the panel's slide-up and the cow's bobbing,
// reads the record and draws it, and registers the two video callbacks; FixedUpdate follows the
// day change (the views are drawn again when the shown hunt stops being the current one) and
// runs the hunt (MapMove).
//
// Properties (scene content):
//   treasureHuntPanel  the slide-up panel: "Content" holds "Cow" (child "Model" with an
//                      Animator), "Bg" (RawImage), "Time" (Text) and "Content", which holds
//                      "Start" and "Reward"; "Reward" holds "ProgressBg/Progress" (filled
//                      Image), "RewardList" (one child per chest: "Title", "Icon", "Mask",
//                      "BtnEffect" and a Button), "Btns" ("LookAds" with the localized child
//                      "Message", "UseMoney" with "Text"), "OpenMessage" and "Finished"
//   times              cumulative hunt seconds at which each chest is reached, increasing
//   boxIconSprites     the chest icon of each chest

#include "core/TreasureHuntData.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Animator;
class Image;
class Node;
class RawImage;
class Sequence;
class Text;
class Tween;
}  // namespace platform

class TreasureHuntManager : public platform::ComponentOf<TreasureHuntManager> {
 public:
  // Where a garbled record is kept for inspection before a new one replaces it.
  static constexpr std::string_view CorruptRecordKey = "treasureHunt.corrupt";
  // Id of the ready chest's endless shake, so the next redraw can stop it.
  static constexpr const char* BoxShakeTweenId = "9999";
  // Anchored y the cow bobs up to and back.
  static constexpr float CowBobY = 260;

  void Start() override;
  void FixedUpdate() override;
  void Load(platform::PropertyReader& reader) override;
  void RemapReferences(const platform::NodeRemap& remap) override;

  // --- panel ---
  void ShowTreasurePanel();
  void HideTreasurePanel();
  platform::Node* TreasureHuntPanel() const { return treasureHuntPanel; }

  // --- controls ---
  // The "Start" view's button: asks for the start video (nothing while none is loaded).
  void StartTreasureHunt();
  // "LookAds": asks for the video that adds hunt time.
  void LookAdsAddTreasureHuntTime();
  // "UseMoney": pays for the rest of the way and opens the chest at once; short of money it
  // opens the not-enough-money dialog and changes nothing else.
  void CostMoneyOpenBox();
  // A chest's button: opens it only when it is the current one, reached, and not yet taken.
  void BoxClickListener(int position);

  // --- video callbacks ---
  // Today's hunt starts from the first chest; an earlier hunt's progress is dropped.
  void StartTreasureHuntCallback();
  // Adds Config::LookAdsAddTreasureHuntTime seconds, never past the current chest.
  void LookAdsAddTreasureHuntTimeCallback();

  // --- rules ---
  // Money to reach the current chest now: one per started OneMoneyInAFewMinutes minutes left.
  std::int64_t GetGoNextChestNeedMoney() const;
  static std::int64_t GoNextChestNeedMoney(std::int64_t secondsLeft);
  // The progress bar's fill for `huntingTime` towards chest `stage` of `times`: the bar has one
  // segment per chest: a tenth for the first, three tenths for the last, a fifth for the others.
  static float ProgressFill(const std::vector<std::int64_t>& times, int stage, std::int64_t huntingTime);
  // The stored hunt was started on today's calendar day.
  bool IsToday() const;
  // The stored hunt is the one to show: today's, or an earlier one whose reached chest waits.
  bool IsCurrentHunt() const;

  // --- state ---
  const TreasureHuntData& Data() const { return treasureHuntData; }
  bool IsMove() const { return isMove; }
  const std::vector<std::int64_t>& Times() const { return times; }

  // Opens chest `level` (OpenChestManager credits its rewards), then moves on to the next chest
  // or ends the day's hunt, and stores the record.
  void ReceiveBox(int level);
  void SaveTreasureHuntData();
  void RefreshUi();
  void SetTreasureHuntProgress();
  void RefreshBox();

 private:
  void FindPanelObjects();
  void InitCowMoveAnimation();
  void InitTreasureHuntData();
  void SetBoxIconAndName(bool onlyTitles);
  void MapMove();
  void SetTreasureHuntTime();
  void ChangeCowAnimator(bool isWalk);
  // The chest being travelled to, within the scene's list (a garbled stage is clamped on read).
  std::int64_t CurrentTarget() const;
  int LastStage() const { return int(times.size()) - 1; }

  platform::Node* treasureHuntPanel = nullptr;
  std::shared_ptr<platform::Sequence> treasureHuntPanelSequence;

  std::vector<std::int64_t> times{300, 900, 1800, 3600, 7200};
  std::vector<std::string> boxIconSprites{"chest_0", "chest_1", "chest_2", "chest_3", "chest_4"};
  bool isMove = false;
  bool shownCurrent_ = false;  // whether the views were last drawn for a current hunt
  float uvX = 0;
  float moveUvX = 0.0015f;
  float cowMoveAnimationTime = 0;
  // Seconds with fraction. Double, not float: at a few hours a float step of 0.02 s rounds by
  // a few per cent, and the hunt would run visibly fast or slow.
  double treasureHuntTime = 0;
  std::shared_ptr<platform::Tween> cowTweener;
  platform::Animator* cowAnimator = nullptr;
  platform::RawImage* bgRawImage = nullptr;
  platform::Node* dialogContent = nullptr;
  platform::Node* startContent = nullptr;
  platform::Node* rewardContent = nullptr;
  platform::Node* rewardList = nullptr;
  platform::Text* timeText = nullptr;
  std::int64_t temporaryTimeInt = 0;
  TreasureHuntData treasureHuntData;
  platform::Image* thProgress = nullptr;
};
