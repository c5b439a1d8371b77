#pragma once
// The game scene for the treasure hunt: a stored hunt record as an earlier run left it, the cows
// off the field (their milk and gold would blur the balances), the hunt panel opened, rewarded
// videos watched through the scripted ad SDK, and the log lines caught.

#include "core/GameManager.h"
#include "core/JsonUtils.h"
#include "core/TreasureHuntData.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "tests/harness/EngineHarness.h"
#include "tests/harness/VideoSteps.h"
#include "treasure/OpenChestManager.h"
#include "treasure/TreasureHuntManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

inline void PrintTo(const TreasureHuntData& d, std::ostream* out) {
  *out << "{start " << d.startTreasureHuntTime << ", hunted " << d.treasureHuntingTime << ", stage " << d.stage
       << (d.isReceivedBox ? ", finished}" : "}");
}

namespace treasure_testing {

inline const std::string Panel = "Canvas/Panels/TreasureHuntPanel";
inline const std::string StartView = Panel + "/Content/Content/Start";
inline const std::string StartBtn = StartView + "/StartBtn";
inline const std::string RewardView = Panel + "/Content/Content/Reward";
inline const std::string Btns = RewardView + "/Btns";
inline const std::string LookAds = Btns + "/LookAds";
inline const std::string UseMoney = Btns + "/UseMoney";
inline const std::string OpenMessage = RewardView + "/OpenMessage";
inline const std::string ChestPanel = "Canvas/Dialogs/OpenChestPanel";
inline const std::string ChestPanelContent = ChestPanel + "/Content";
inline const std::string TapArea = ChestPanelContent + "/TapToContinue";
inline const std::string AddReward = ChestPanelContent + "/AddReward";
inline const std::string NoThanks = ChestPanelContent + "/NoThanks";
inline const std::string IconContent = ChestPanelContent + "/RewardContent/IconContent";
inline const std::string RevealedCards = ChestPanelContent + "/RewardContent/Reward";
inline const std::string BonusCards = ChestPanelContent + "/RewardContent/MoreReward";
inline const std::string MoneyDialog = "Canvas/Dialogs/GetMoneyDialog";

inline std::string Chest(int i) { return RewardView + "/RewardList/Chest" + std::to_string(i); }

// The chest times of the game scene.
inline const std::vector<std::int64_t> Times{300, 900, 1800, 3600, 7200};

struct Balances {
  BigInt gold;
  int money = 0;
  int fragments = 0;
  bool operator==(const Balances&) const = default;
};

class TreasureScene : public testing::Test {
 protected:
  explicit TreasureScene(float frameSeconds = 1.0f / 60.0f) : game(Options(frameSeconds)) {
    platform::SetLogSink([this](platform::LogLevel level, std::string_view line) {
      if (level != platform::LogLevel::Info) logged.emplace_back(line);
    });
  }
  ~TreasureScene() override { platform::SetLogSink({}); }

  static harness::HarnessOptions Options(float frameSeconds) {
    harness::HarnessOptions options = harness::GameOptions();
    options.frameSeconds = frameSeconds;
    return options;
  }

  std::int64_t Now() { return std::int64_t(game.Wall().Now()); }

  // A record started `startAgo` seconds before now.
  TreasureHuntData Record(std::int64_t startAgo, std::int64_t hunted, int stage, bool received = false) {
    return {Now() - startAgo, hunted, stage, received};
  }
  void Store(const TreasureHuntData& record) { Store(JsonUtils::ToJson(record)); }
  void Store(const std::string& text) { game.Prefs().SetString("treasureHunt", text); }

  // Starts the scene on what is stored and opens the hunt panel.
  void StartGame() {
    ASSERT_TRUE(game.LoadScene("Game"));
    Settle();
    ASSERT_NE(GameManager::instance, nullptr);
    OpenPanel();
  }
  void Settle() {
    game.Find("Canvas/Field")->SetActive(false);
    game.Step();
  }
  void OpenPanel() {
    game.Tap("Canvas/BottomBg/BottomBar/TreasureBtn");
    game.Wait(0.5);
  }
  void Restart() {
    game.Restart();
    Settle();
    OpenPanel();
  }

  TreasureHuntManager& Hunt() { return *GameManager::instance->GetComponent<TreasureHuntManager>(); }
  OpenChestManager& Chests() { return *GameManager::instance->GetComponent<OpenChestManager>(); }
  TreasureHuntData StoredRecord() {
    return JsonUtils::FromJson<TreasureHuntData>(game.Prefs().GetString("treasureHunt", ""), "test").value_or(TreasureHuntData{});
  }
  Balances CurrentBalances() const {
    const GameManager& g = *GameManager::instance;
    return {g.GoldNum(), g.GetMoneyValue(), g.GeneFragmentValue()};
  }

  // --- rewarded videos ---
  // Taps `control`, which asks for a video, and watches it to the end.
  void WatchVideoFrom(const std::string& control) {
    harness::LoadRewardedVideo(game);
    game.Tap(control);
    ASSERT_TRUE(game.Ads().WatchShownAd(true)) << control << " showed no video";
    harness::SettleAds(game);
  }
  void StartHuntWithVideo() { WatchVideoFrom(StartBtn); }

  bool Active(const std::string& path) { return game.ActiveAt(path); }

  harness::EngineHarness game;
  std::vector<std::string> logged;
};

}  // namespace treasure_testing
