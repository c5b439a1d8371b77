// What the engaged player does beyond the farm's rows: research, income chips, the shop and
// the daily treasure hunt. Like the rest of the player it acts only through taps, the wheel
// and keys on what the screen shows.

#include "ads/AdsManager.h"
#include "app/SimulatedPlayer.h"
#include "core/CowData.h"
#include "core/GameManager.h"
#include "core/TaskData.h"
#include "platform/engine/Driver.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "treasure/OpenChestManager.h"
#include "treasure/TreasureHuntManager.h"

#include <fmt/format.h>

namespace {

constexpr std::string_view BookButton = "Canvas/BottomBg/BottomBar/BookBtn";
constexpr std::string_view BookPanel = "Canvas/Panels/IllustratedBookPanel";
constexpr std::string_view BookList = "Canvas/Panels/IllustratedBookPanel/Content/List";
constexpr std::string_view BookEntries = "Canvas/Panels/IllustratedBookPanel/Content/List/Viewport/Content";
constexpr std::string_view ResearchPanel = "Canvas/Panels/GeneticResearchPanel";
// By skill index: speed, production.
constexpr std::string_view SkillButtons[] = {"Content/SkillsContent/SpeedSkill/Icon",
                                             "Content/SkillsContent/ProductionSkill/Icon"};
constexpr std::string_view BoosterButton = "Canvas/BottomBg/BottomBar/BoosterBtn";
constexpr std::string_view BoosterDialog = "Canvas/Dialogs/BoosterDialog";
// Its first child offers more chips; the bag's chips follow.
constexpr std::string_view Inventory = "Canvas/Dialogs/BoosterDialog/Content/Inventory/Viewport/Content";
constexpr std::string_view UseChipDialog = "Canvas/Dialogs/UseBoostDialog";
constexpr std::string_view ShopButton = "Canvas/BottomBg/BottomBar/ShopBtn";
constexpr std::string_view ShopPanel = "Canvas/Panels/ShopPanel";
constexpr std::string_view ShopList = "Canvas/Panels/ShopPanel/Content/List";
// A title and then the grid of its items for each category of the catalogue.
constexpr std::string_view ShopEntries = "Canvas/Panels/ShopPanel/Content/List/Viewport/Content";
constexpr std::string_view ConfirmPurchaseDialog = "Canvas/Dialogs/ConfirmPurchaseDialog";
constexpr std::string_view PurchaseSuccessDialog = "Canvas/Dialogs/BuyProduceSuccessDialog";
constexpr std::string_view TreasureButton = "Canvas/BottomBg/BottomBar/TreasureBtn";
constexpr std::string_view HuntPanel = "Canvas/Panels/TreasureHuntPanel";
constexpr std::string_view HuntStart = "Canvas/Panels/TreasureHuntPanel/Content/Content/Start/StartBtn";
constexpr std::string_view HuntChests = "Canvas/Panels/TreasureHuntPanel/Content/Content/Reward/RewardList";
constexpr std::string_view HuntTimeVideo =
    "Canvas/Panels/TreasureHuntPanel/Content/Content/Reward/Btns/LookAds";
constexpr std::string_view ChestPanel = "Canvas/Dialogs/OpenChestPanel";
constexpr std::string_view ChestTap = "Canvas/Dialogs/OpenChestPanel/Content/TapToContinue";
constexpr std::string_view ChestBonusVideo = "Canvas/Dialogs/OpenChestPanel/Content/AddReward";
// Taps that reveal a chest's three rewards, and the one after them that shows the bonus pair.
constexpr int ChestTaps = 4;

}  // namespace

bool SimulatedPlayer::Research() {
  GameManager* game = GameManager::instance;
  const std::optional<CowDatas>& roster = Roster();
  if (!game || !roster) return false;
  const FarmModel& m = Model();
  const int fragments = game->GeneFragmentValue();
  int species = -1, skill = -1;
  double best = 0;
  for (int i = 0; i < int(roster->cowDatas.size()); ++i) {
    const CowData& data = roster->cowDatas[i];
    const std::vector<CowGeneticResearchSkillItem>& skills = data.cowGeneticResearch.skills;
    for (int k = 0; data.unlock && k < int(skills.size()) && k < 2; ++k) {
      const CowGeneticResearchSkillItem& item = skills[k];
      const int need = data.stage * (5 * item.level + 5);
      if (item.level >= item.maxLevel || need > fragments) continue;
      // Both skills scale the row's milk by 1 + increase x level.
      const double more = m.rows[i].milk * item.increase / (1 + item.increase * item.level);
      if (more / need > best) best = more / need, species = i, skill = k;
    }
  }
  if (species < 0 || !TapIfTappable(BookButton) || !WaitPanel(BookPanel, true)) return false;
  platform::Node* entries = Find(BookEntries);
  platform::Node* entry = entries && species < entries->ChildCount() ? entries->GetChild(species) : nullptr;
  bool bought = false;
  if (entry && ScrollIntoView(*entry, BookList)) {
    driver_.Tap(*entry);
    if (WaitPanel(ResearchPanel, true)) {
      bought = TapIfTappable(std::string(ResearchPanel) + "/" + std::string(SkillButtons[skill]));
      ClosePanel(ResearchPanel);
    }
  }
  ClosePanel(BookPanel);
  return bought;
}

bool SimulatedPlayer::VideoBoosterRuns() const {
  GameManager* game = GameManager::instance;
  if (!game) return false;
  const double now = engine_.GetWallClock().Now();
  for (const DoubledData& booster : game->GameData().doubledData)
    if (booster.isAds && double(booster.expireDate) >= now) return true;
  return false;
}

bool SimulatedPlayer::UseChips() {
  GameManager* game = GameManager::instance;
  if (!game || game->GameData().bagData.empty()) return false;
  if (!TapIfTappable(BoosterButton) || !WaitOpen(BoosterDialog)) return false;
  platform::Node* inventory = Find(Inventory);
  bool used = false;
  if (inventory && inventory->ChildCount() > 1) {
    const std::string chip = fmt::format("{}/{}/BtnBg", Inventory, inventory->GetChild(1)->Name());
    if (TapIfTappable(chip) && WaitOpen(UseChipDialog))
      used = TapIfTappable(std::string(UseChipDialog) + "/Content/Use");
    WaitClosed(UseChipDialog);
  }
  if (platform::Node* open = Find(BoosterDialog); open && open->ActiveInHierarchy()) Close(BoosterDialog);
  return used;
}

std::optional<SimulatedPlayer::ShopChoice> SimulatedPlayer::BestChip() const {
  GameManager* game = GameManager::instance;
  if (!game) return std::nullopt;
  const double now = engine_.GetWallClock().Now();
  std::optional<ShopChoice> choice;
  double best = 0;
  const std::vector<ShopClassificationData>& shop = game->TaskData().shopDatas;
  for (int i = 0; i < int(shop.size()); ++i) {
    for (int j = 0; j < int(shop[i].shopList.size()); ++j) {
      const ShopItemData& item = shop[i].shopList[j];
      if (item.type != ProductTypes::Chip || item.multiple <= 1 || item.duration <= 0 || item.costMoney <= 0)
        continue;
      // Running boosters multiply, so a chip adds (multiple - 1) times the income the others
      // give for as long as it runs; a running chip of its own multiple is lengthened by it
      // instead of multiplied.
      double others = 1;
      for (const DoubledData& booster : game->GameData().doubledData)
        if (double(booster.expireDate) >= now && (booster.isAds || booster.multiple != item.multiple))
          others *= booster.multiple;
      const double gain = (item.multiple - 1) * others * double(item.duration) / item.costMoney;
      if (gain > best) best = gain, choice = ShopChoice{i, j, item.costMoney};
    }
  }
  return choice;
}

bool SimulatedPlayer::BuyChip() {
  // Fragment packs are not bought: a research level adds a few per cent to one species for
  // good, which a chip's multiple outweighs for weeks (docs/balance.md).
  GameManager* game = GameManager::instance;
  const std::optional<ShopChoice> chip = BestChip();
  // It saves up for the chip that adds most income for its money.
  if (!game || !chip || game->GetMoneyValue() < chip->price) return false;
  if (!TapIfTappable(ShopButton) || !WaitPanel(ShopPanel, true)) return false;
  platform::Node* entries = Find(ShopEntries);
  const int gridIndex = 2 * chip->category + 1;
  platform::Node* grid =
      entries && gridIndex < entries->ChildCount() ? entries->GetChild(gridIndex) : nullptr;
  platform::Node* item =
      grid && chip->position < grid->ChildCount() ? grid->GetChild(chip->position) : nullptr;
  platform::Node* price = item ? item->Find("MoneyBg") : nullptr;
  bool bought = false;
  if (price && ScrollIntoView(*price, ShopList)) {
    driver_.Tap(*price);
    if (WaitOpen(ConfirmPurchaseDialog))
      bought = TapIfTappable(std::string(ConfirmPurchaseDialog) + "/Content/Yes");
    for (std::string_view dialog : {ConfirmPurchaseDialog, PurchaseSuccessDialog})
      if (platform::Node* open = Find(dialog); open && open->ActiveInHierarchy() && WaitOpen(dialog))
        Close(dialog);
  }
  ClosePanel(ShopPanel);
  return bought;
}

bool SimulatedPlayer::HuntTreasure() {
  GameManager* game = GameManager::instance;
  const TreasureHuntManager* hunt = game ? game->GetComponent<TreasureHuntManager>() : nullptr;
  if (!hunt || hunt->Times().empty()) return false;
  const TreasureHuntData data = hunt->Data();
  const bool running = hunt->IsCurrentHunt();
  if (running && data.isReceivedBox) return false;  // the day's chests are all taken
  const bool chestReady = running && data.stage < int(hunt->Times().size()) &&
                          data.treasureHuntingTime >= hunt->Times()[data.stage];
  // The start and a faster way to the next chest each take a video.
  const AdsManager* ads = AdsManager::instance;
  if (!chestReady && !(ads && ads->IsLoaded())) return false;
  if (!TapIfTappable(TreasureButton) || !WaitPanel(HuntPanel, true)) return false;
  bool acted = false;
  if (!running) {
    acted = TapIfTappable(HuntStart);
    HandleAds();
  } else if (chestReady) {
    acted = TapIfTappable(fmt::format("{}/Chest{}", HuntChests, data.stage)) && OpenChest();
  } else {
    acted = TapIfTappable(HuntTimeVideo);
    HandleAds();
  }
  ClosePanel(HuntPanel);
  return acted;
}

bool SimulatedPlayer::OpenChest() {
  // The chest's own rewards are banked as it opens; the taps show them, and the last shows the
  // bonus pair that its video pays.
  if (!WaitOpen(ChestPanel)) return false;
  for (int tap = 0; tap < ChestTaps; ++tap) {
    TapIfTappable(ChestTap);
    driver_.Wait(OpenChestManager::CardSeconds);
  }
  // The offer fades in after the bonus cards have flown out.
  for (double waited = 0; waited < PatienceSeconds; waited += driver_.FrameSeconds()) {
    if (TapIfTappable(ChestBonusVideo)) {
      HandleAds();
      driver_.Wait(OpenChestManager::BonusCloseSeconds);
      break;
    }
    driver_.Step();
  }
  if (platform::Node* open = Find(ChestPanel); open && open->ActiveInHierarchy()) Close(ChestPanel);
  return true;
}
