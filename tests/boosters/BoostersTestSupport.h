#pragma once
// The game scene with a chosen bag, boosters and money, as a previous run left them in the save
// file and the store; paths of the booster and shop views; the rewarded video through the
// scripted ad SDK.

#include "boosters/ChipManager.h"
#include "boosters/ShopManager.h"
#include "core/BaseUtils.h"
#include "core/GameDataUtils.h"
#include "core/GameManager.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/harness/EngineHarness.h"
#include "tests/harness/VideoSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace boosters_testing {

inline const std::string BoosterDialog = "Canvas/Dialogs/BoosterDialog";
inline const std::string Inventory = BoosterDialog + "/Content/Inventory/Viewport/Content";
inline const std::string BoosterView = BoosterDialog + "/Content/BoosterContent";
inline const std::string Doubled = BoosterDialog + "/Content/Doubled";
inline const std::string TimeBg = "Canvas/Factory/BoosterStrip/TimeBg";
inline const std::string Strip = "Canvas/Factory/BoosterStrip/ChipContent";
inline const std::string UseDialog = "Canvas/Dialogs/UseBoostDialog";
inline const std::string VideoDialog = "Canvas/Dialogs/VideoBoosterDialog";
inline const std::string ShopPanel = "Canvas/Panels/ShopPanel";
inline const std::string ShopList = ShopPanel + "/Content/List/Viewport/Content";
inline const std::string ConfirmDialog = "Canvas/Dialogs/ConfirmPurchaseDialog";
inline const std::string SuccessDialog = "Canvas/Dialogs/BuyProduceSuccessDialog";
inline const std::string GetMoneyDialog = "Canvas/Dialogs/GetMoneyDialog";

inline BagItemData Chip(int multiple, std::int64_t duration, int num = 1) {
  const int icon = multiple == 4 ? 2 : multiple == 10 ? 3 : multiple == 50 ? 5 : 0;
  return {"chip", BagItemType::Chip, multiple, duration, num, icon};
}

// The sprite of the Image on `node` ("" without one).
inline std::string SpriteOf(const platform::Node& node) {
  auto* image = node.GetComponent<platform::Image>();
  return image ? image->Sprite() : "";
}

inline std::string TextOf(const platform::Node& node) {
  auto* text = node.GetComponent<platform::Text>();
  return text ? text->GetDisplayedText() : "";
}

class BoosterScene : public testing::Test {
 protected:
  BoosterScene() : game(harness::GameOptions()) {}

  // A player with `bag`, `boosters` and `money`; the design data stands for the rest.
  void StartWith(std::vector<BagItemData> bag, std::vector<DoubledData> boosters = {}, int money = 0) {
    GameData data = GameDataUtils::LoadDesignGameData();
    data.bagData = std::move(bag);
    data.doubledData = std::move(boosters);
    ASSERT_TRUE(GameDataUtils::SaveGameData(data));
    game.Prefs().SetInt("moneyNum", money);
    ASSERT_TRUE(game.LoadScene("Game"));
    game.Step();
  }

  std::int64_t Now() const { return BaseUtils::GetTimeStamp(true); }
  ChipManager& Chips() const { return *GameManager::instance->GetComponent<ChipManager>(); }
  ShopManager& Shop() const { return *GameManager::instance->GetComponent<ShopManager>(); }
  std::vector<BagItemData>& Bag() const { return GameManager::instance->GameData().bagData; }
  std::vector<DoubledData>& Boosters() const { return GameManager::instance->GameData().doubledData; }
  std::filesystem::path SavePath() const { return game.DataFolder() / "game_SaveData" / "gameData.text"; }

  // Children of the node at `path` that are active.
  int ShownChildren(const std::string& path) const {
    platform::Node* node = game.Find(path);
    int shown = 0;
    for (int i = 0; node && i < node->ChildCount(); ++i) shown += node->GetChild(i)->ActiveSelf() ? 1 : 0;
    return shown;
  }
  // Bag entry `position` of the bag view (its children share one name).
  platform::Node& BagEntry(int position) const { return *game.Find(Inventory)->GetChild(position + 1); }

  void OpenBoosterDialog() {
    game.Tap("Canvas/BottomBg/BottomBar/BoosterBtn");
    game.Wait(0.5);
  }
  // Taps bag entry `position` in the open booster dialog and "Use" in the dialog it opens.
  void UseChip(int position) {
    game.Drive().Tap(*BagEntry(position).Find("BtnBg"));
    game.Wait(0.5);
    ASSERT_TRUE(game.ActiveAt(UseDialog));
    game.Tap(UseDialog + "/Content/Use");
    game.Wait(0.5);
  }

  harness::EngineHarness game;
};

}  // namespace boosters_testing
