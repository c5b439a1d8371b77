#include "app/SimulatedPlayer.h"

#include "ads/LookAdsView.h"
#include "core/Config.h"
#include "core/CowData.h"
#include "core/GameManager.h"
#include "core/JsonUtils.h"
#include "core/Key.h"
#include "core/PlayerPrefsUtils.h"
#include "core/ValueUtils.h"
#include "factory/MilkFactoryManager.h"
#include "factory/SpeedUpTouch.h"
#include "farm/CowClick.h"
#include "farm/CowManager.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/Services.h"
#include "platform/engine/Driver.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiTree.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace {

constexpr std::string_view RowList = "Canvas/Field/FarmField/Scroll/Content";
// Below a row, "Row<position>".
constexpr std::string_view UpgradeOpener = "TitleBg/UpgradeContent/Upgrade";
constexpr std::string_view UnlockOpener = "TitleBg/Unlock";
constexpr std::string_view VideoUnlockButton = "Unlock/UnlockMessage/Unlock";
constexpr std::string_view SpeciesList = "Canvas/Field/FarmField/Scroll";
constexpr std::string_view Dialogs = "Canvas/Dialogs";
constexpr std::string_view FactoryButton = "Canvas/Factory/MilkFactory/FactoryUpgradeBtn";
constexpr std::string_view LevelUpButton = "Canvas/TopBg/LevelMessage/UpgradeLevelBtn";
constexpr std::string_view LevelUpDialog = "Canvas/Dialogs/LevelUpgradeDialog";
constexpr std::string_view TaskButton = "Canvas/BottomBg/BottomBar/TaskBtn";
constexpr std::string_view TaskDialog = "Canvas/Dialogs/TaskDialog";
constexpr std::string_view FallingCrates = "Canvas/Engagement/AirdropContent";
constexpr std::string_view SpeedBuffIcon = "Canvas/Engagement/BuffIcon";
constexpr std::string_view Factory = "Canvas/Factory";
constexpr std::string_view ResetOpener = "TitleBg/Reset/Bg";
constexpr std::string_view ResetDialog = "Canvas/Dialogs/CowResetDialog";
constexpr std::string_view FragmentGift = "Canvas/Engagement/OnlineGift/Box";
constexpr std::string_view VideoBoosterButton = "Canvas/Factory/BoosterStrip/VideoBtn";
// A reset for a star pays when buying the species' levels back costs at most this many seconds
// of the milk the star adds (the star doubles its yield) and of the farm's income.
constexpr double ResetPaybackSeconds = 600;
// Milk in stock worth this many seconds of bottling means the factory, not the cows, limits sales.
constexpr double PiledUpSeconds = 60;
// A belt swipe sells more only from milk in stock: worth it from this many seconds of bottling.
constexpr double SwipeBacklogSeconds = 5;
// A full-screen ad is sat out for at most this long (a broken close button must not hang a run).
constexpr double LongestAdSeconds = 120;

std::string RowPath(int position, std::string_view child) {
  return fmt::format("{}/Row{}/{}", RowList, position, child);
}

// `node` is `ancestor` or lies below it.
bool IsInside(const platform::Node& node, const platform::Node& ancestor) {
  for (const platform::Node* n = &node; n; n = n->Parent())
    if (n == &ancestor) return true;
  return false;
}

// Bottle size times speed, divided by the time a bottle takes at normal speed. For example, 100
// per bottle at speed 2 with a normal time of 4 seconds sells 50 per second.
double SalesPerSecond(int factoryLevel) {
  const double perBottle = ValueUtils::GetFactoryCapacityForLevel(factoryLevel).ToDouble();
  return perBottle * ValueUtils::GetFactorySpeed(factoryLevel) / Config::CreateBottleNormalTime;
}

}  // namespace

std::optional<Strategy> ParseStrategy(std::string_view name) {
  for (Strategy s : {Strategy::Idle, Strategy::Cheapest, Strategy::Best, Strategy::Stars, Strategy::Engaged})
    if (StrategyName(s) == name) return s;
  return std::nullopt;
}

std::string_view StrategyName(Strategy strategy) {
  switch (strategy) {
    case Strategy::Idle:
      return "idle";
    case Strategy::Cheapest:
      return "cheapest";
    case Strategy::Best:
      return "best";
    case Strategy::Stars:
      return "stars";
    case Strategy::Engaged:
      return "engaged";
  }
  return "";
}

SimulatedPlayer::SimulatedPlayer(Strategy strategy, platform::Engine& engine, platform::Driver& driver)
    : strategy_(strategy), engine_(engine), driver_(driver) {}

// --- looking -----------------------------------------------------------------------------------

const std::optional<CowDatas>& SimulatedPlayer::Roster() const {
  // Parsed again only when the stored text changed: a look asks for it often and the text is large.
  if (!platform::Prefs().HasKey(Key::CowData)) {
    rosterText_.reset();
    std::optional<CowDatas> design = GameManager::instance
                                         ? std::optional<CowDatas>(GameManager::instance->TaskData().cowDatas)
                                         : std::nullopt;
    if (design != roster_) roster_ = std::move(design), ++rosterRevision_;
    return roster_;
  }
  std::string text = PlayerPrefsUtils::GetString(Key::CowData);
  if (text != rosterText_) {
    // The game stores its roster whole at every change, so the roster it holds is the one just
    // stored: taken as it is rather than parsed back from the text after every purchase.
    const CowManager* cows = GameManager::instance ? GameManager::instance->GetComponent<CowManager>() : nullptr;
    roster_ = cows ? std::optional<CowDatas>(cows->Roster()) : JsonUtils::FromJson<CowDatas>(text, Key::CowData);
    rosterText_ = std::move(text);
    ++rosterRevision_;
  }
  return roster_;
}

const SimulatedPlayer::FarmModel& SimulatedPlayer::Model() const {
  GameManager* game = GameManager::instance;
  const std::optional<CowDatas>& roster = Roster();
  const ValueUtils::SpeedBuff buff = ValueUtils::SpeedBuffAt(game ? game->GameData().buffTime : 0);
  const bool buffOn = buff == ValueUtils::SpeedBuff::On;
  const int factoryLevel = std::max(1, PlayerPrefsUtils::GetInt(Key::FactoryLevel, 1));
  FarmModel& m = model_;
  if (m.rosterRevision != rosterRevision_ || m.buffOn != buffOn) {
    m.rosterRevision = rosterRevision_;
    m.buffOn = buffOn;
    m.rows.clear();
    m.milkPerSecond = 0;
    m.speciesUnlocked = 0;
    m.stars = 0;
    const std::vector<CowData> none;
    for (const CowData& data : roster ? roster->cowDatas : none) {
      RowModel row;
      auto milk = [&](int level) {
        return ValueUtils::GetCowProductionCapacityPerSecond(data.stage, level, data.stars, buff).ToDouble();
      };
      row.milk = data.unlock ? milk(data.level) : 0;
      row.upgradeMore = data.unlock && data.level < data.maxLevel ? milk(data.level + 1) - row.milk : 0;
      row.unlockMilk = data.unlock ? 0 : milk(1);
      row.upgradePrice = ValueUtils::GetCowUpgradeMoneyForStageAndLevel(data.stage, data.level);
      row.unlockPrice = ValueUtils::GetUnlockCowMoney(data.stage);
      m.milkPerSecond += row.milk;
      m.speciesUnlocked += data.unlock ? 1 : 0;
      m.stars += data.stars;
      m.rows.push_back(std::move(row));
    }
  }
  if (m.factoryLevel != factoryLevel) {
    m.factoryLevel = factoryLevel;
    m.salesPerSecond = SalesPerSecond(factoryLevel);
    m.nextSalesPerSecond = SalesPerSecond(factoryLevel + 1);
    m.factoryPrice = ValueUtils::GetUpgradeFactoryNeedMoney(factoryLevel);
  }
  return m;
}

FarmFigures SimulatedPlayer::Figures() const {
  FarmFigures figures;
  GameManager* game = GameManager::instance;
  if (!game) return figures;
  const FarmModel& m = Model();
  figures.speciesUnlocked = m.speciesUnlocked;
  figures.stars = m.stars;
  figures.milkPerSecond = m.milkPerSecond;
  figures.factoryLevel = m.factoryLevel;
  figures.salesPerSecond = m.salesPerSecond;
  const MilkFactoryManager* factory = game->GetComponent<MilkFactoryManager>();
  const double boosters = factory ? factory->IncomeMultiple() : 1;
  figures.incomePerSecond = std::min(figures.milkPerSecond, figures.salesPerSecond) * boosters;
  return figures;
}

std::vector<SimulatedPlayer::Offer> SimulatedPlayer::Offers() const {
  std::vector<Offer> offers;
  GameManager* game = GameManager::instance;
  const std::optional<CowDatas>& roster = Roster();
  if (!game || !roster) return offers;
  platform::Node* rows = Find(RowList);
  const FarmModel& m = Model();
  // With milk piled up the factory can sell all it bottles, whatever the cows yield.
  const bool piledUp = game->MilkNum().ToDouble() > PiledUpSeconds * m.salesPerSecond;
  auto income = [&](double milk, double sales) { return piledUp ? sales : std::min(milk, sales); };
  const double base = income(m.milkPerSecond, m.salesPerSecond);
  // The row buttons open their dialog whatever the gold; a player reads the price they show.
  const BigInt& gold = game->GoldNum();
  auto offer = [&](Kind kind, int position, const BigInt& price, double gain, platform::Node* node) {
    const platform::Button* button =
        node && node->ActiveInHierarchy() ? node->GetComponent<platform::Button>() : nullptr;
    if (button)
      offers.push_back({kind, position, price, gain, button->IsInteractableInHierarchy() && gold >= price});
  };

  for (int i = 0; rows && i < int(roster->cowDatas.size()); ++i) {
    const CowData& data = roster->cowDatas[i];
    const RowModel& row = m.rows[i];
    const RowPaths& paths = RowPathsOf(i);
    if (data.unlock && data.level < data.maxLevel)
      offer(Kind::Upgrade, i, row.upgradePrice,
            income(m.milkPerSecond + row.upgradeMore, m.salesPerSecond) - base, rows->Find(paths.upgrade));
    if (!data.unlock) {
      const double gain = income(m.milkPerSecond + row.unlockMilk, m.salesPerSecond) - base;
      offer(Kind::VideoUnlock, i, BigInt(0), gain, rows->Find(paths.videoUnlock));
      offer(Kind::Unlock, i, row.unlockPrice, gain, rows->Find(paths.unlock));
    }
  }
  offer(Kind::Factory, 0, m.factoryPrice, income(m.milkPerSecond, m.nextSalesPerSecond) - base,
        Find(FactoryButton));
  return offers;
}

const SimulatedPlayer::RowPaths& SimulatedPlayer::RowPathsOf(int position) const {
  while (int(rowPaths_.size()) <= position) {
    const size_t row = rowPaths_.size();
    rowPaths_.push_back({fmt::format("Row{}/{}", row, UpgradeOpener),
                         fmt::format("Row{}/{}", row, VideoUnlockButton),
                         fmt::format("Row{}/{}", row, UnlockOpener)});
  }
  return rowPaths_[position];
}

platform::Node* SimulatedPlayer::Find(std::string_view path) const {
  return driver_.Find(path);
}

bool SimulatedPlayer::ScrollIntoView(platform::Node& node, std::string_view listPath) {
  platform::Node* list = Find(listPath);
  if (!list || !IsInside(node, *list)) return false;
  const platform::Rect window = platform::WorldBounds(*list);
  for (int turn = 0; turn < 100; ++turn) {
    engine_.WriteDuePoses();  // the rows stand where a player sees them
    const float y = platform::NodeCentre(node).y;
    const float margin = 100;
    if (y > window.y + margin && y < window.y + window.height - margin) return true;
    // Wheel away from the player moves the list down, showing rows above.
    const float notches = y >= window.y + window.height - margin ? 1.0f : -1.0f;
    engine_.GetInput().QueueScroll({platform::NodeCentre(*list), {0, notches}});
    driver_.Step();
  }
  return false;
}

bool SimulatedPlayer::Tappable(std::string_view path) {
  platform::Node* node = Find(path);
  if (!node || !node->ActiveInHierarchy()) return false;
  const platform::Button* button = node->GetComponent<platform::Button>();
  if (!button || !button->IsInteractableInHierarchy()) return false;
  auto reached = [&] {
    engine_.WriteDuePoses();
    platform::Node* hit = engine_.Events().Raycast(platform::NodeCentre(*node));
    return hit && IsInside(*hit, *node);
  };
  if (reached()) return true;
  if (!ScrollIntoView(*node, SpeciesList)) return false;
  // Something floats over the list there (a gift box, a falling crate): move the row from under it.
  for (float notches : {0.5f, 0.5f, 0.5f, -2.0f, -0.5f, -0.5f}) {
    if (reached()) return true;
    engine_.GetInput().QueueScroll({platform::NodeCentre(*Find(SpeciesList)), {0, notches}});
    driver_.Step();
  }
  return reached();
}

bool SimulatedPlayer::TapIfTappable(std::string_view path) {
  if (!Tappable(path)) return false;
  // Looked up by path again, because Tappable may have stepped frames since it found the node.
  driver_.Tap(*Find(path));
  return true;
}

bool SimulatedPlayer::WaitOpen(std::string_view path) {
  // Open once its box catches a tap (it does not while it pops in).
  for (double waited = 0; waited < PatienceSeconds; waited += driver_.FrameSeconds()) {
    if (TakesTaps(path)) return true;
    driver_.Step();
  }
  return false;
}

void SimulatedPlayer::Close(std::string_view path) {
  engine_.GetInput().QueueKeyDown("Escape");
  driver_.Step();
  // A dialog that does not answer Escape is closed by the button a player sees for it.
  if (TakesTaps(path)) {
    for (const char* button :
         {"Content/Close", "Content/CloseBtn", "Close", "CloseBtn", "Collect", "Dismiss"})
      if (TapIfTappable(std::string(path) + "/" + button)) break;
  }
  WaitClosed(path);
}

bool SimulatedPlayer::TakesTaps(std::string_view path) const {
  platform::Node* dialog = Find(path);
  if (!dialog || !dialog->ActiveInHierarchy()) return false;
  platform::Node* content = dialog->Find("Content");
  engine_.WriteDuePoses();
  platform::Node* hit = engine_.Events().Raycast(platform::NodeCentre(content ? *content : *dialog));
  return hit && IsInside(*hit, content ? *content : *dialog);
}

// Returns without a result, so a caller cannot tell a closed dialog from one still open after
// PatienceSeconds.
void SimulatedPlayer::WaitClosed(std::string_view path) {
  for (double waited = 0; waited < PatienceSeconds; waited += driver_.FrameSeconds()) {
    platform::Node* dialog = Find(path);
    if (!dialog || !dialog->ActiveInHierarchy()) return;
    driver_.Step();
  }
}

// --- acting ------------------------------------------------------------------------------------

bool SimulatedPlayer::Act() {
  if (HandleAds()) return false;
  if (HandleOpenDialog()) return true;
  if (strategy_ == Strategy::Idle) return false;
  if (ClaimLevelUp()) return true;
  std::vector<Offer> offers = Offers();
  const bool engaged = strategy_ == Strategy::Engaged;
  // A falling crate is gone in seconds: it comes first.
  if (engaged && (TapFallingCrate() || ClaimTasks() || TapIfTappable(SpeedBuffIcon) || UseChips() ||
                  TapIfTappable(FragmentGift) || Research() || UnlockByVideo(offers)))
    return true;
  if ((engaged || strategy_ == Strategy::Stars) && ResetForStar()) return true;
  // Its video adds five minutes of double income; watched again only once they ran out, so
  // the videos leave time for play. The dialog it opens is taken on the next look.
  if (engaged && !VideoBoosterRuns() && TapIfTappable(VideoBoosterButton)) return true;
  // The day's hunt and the shop keep: they wait until nothing above asks for a tap.
  if (engaged && (HuntTreasure() || BuyChip())) return true;
  std::erase_if(offers, [](const Offer& o) { return o.kind == Kind::VideoUnlock; });
  const Offer* choice = nullptr;
  if (strategy_ == Strategy::Cheapest) {
    for (const Offer& o : offers)
      if (o.affordable && (!choice || o.price < choice->price)) choice = &o;
  } else {
    // The best return on gold, affordable or not: a patient player saves for it.
    double best = 0;
    for (const Offer& o : offers) {
      const double price = std::max(1.0, o.price.ToDouble());
      if (o.gain > 0 && o.gain / price > best) best = o.gain / price, choice = &o;
    }
    if (!choice) {  // nothing adds income right now: the cheapest step keeps the farm growing
      for (const Offer& o : offers)
        if (o.affordable && (!choice || o.price < choice->price)) choice = &o;
    }
    if (choice && !choice->affordable) return strategy_ == Strategy::Engaged && SpeedUpByHand();
  }
  return choice && Buy(*choice);
}

// Opens the offer's dialog, waits until it takes taps and presses its confirm button. True means
// that the button was tapped; if it could not be, the dialog is closed again and nothing is
// counted.
bool SimulatedPlayer::Buy(const Offer& offer) {
  std::string opener, dialog, confirm;
  switch (offer.kind) {
    case Kind::Upgrade:
      opener = RowPath(offer.position, UpgradeOpener);
      dialog = "Canvas/Dialogs/CowUpgradeDialog";
      confirm = "Content/Upgrade";
      break;
    case Kind::Unlock:
      opener = RowPath(offer.position, UnlockOpener);
      dialog = "Canvas/Dialogs/UnlockCowDialog";
      confirm = "Content/Unlock";
      break;
    case Kind::Factory:
      opener = std::string(FactoryButton);
      dialog = "Canvas/Dialogs/FactoryUpgradeDialog";
      confirm = "Content/Upgrade";
      break;
    case Kind::VideoUnlock:
      return false;  // paid in videos: UnlockByVideo
  }
  if (!TapIfTappable(opener) || !WaitOpen(dialog)) return false;
  const bool bought = TapIfTappable(dialog + "/" + confirm);
  if (bought) ++purchases_;
  HandleAds();  // an interstitial may come between a purchase and its effect
  // The upgrade dialogs stay open for another purchase; the unlock one gives way to its success.
  if (platform::Node* open = Find(dialog); open && open->ActiveInHierarchy()) Close(dialog);
  return bought;
}

bool SimulatedPlayer::HandleAds() {
  platform::AdOverlay* overlay = engine_.GetAds().Overlay();
  if (!overlay || !overlay->Snapshot().visible) return false;
  for (double waited = 0; waited < LongestAdSeconds && overlay->Snapshot().visible;
       waited += driver_.FrameSeconds()) {
    // A rewarded video pays only when watched to its end; an interstitial goes as soon as it may.
    const platform::OverlayState ad = overlay->Snapshot();
    if (ad.canClose && (ad.kind != platform::AdFormat::Rewarded || ad.secondsLeft <= 0))
      overlay->PressClose();
    driver_.Step();
  }
  return true;
}

bool SimulatedPlayer::HandleOpenDialog() {
  platform::Node* dialogs = Find(Dialogs);
  if (!dialogs) return false;
  platform::Node* top = nullptr;
  // Keeps the last active child, taken as the topmost dialog; any below it are left for later
  // looks.
  for (int i = 0; i < dialogs->ChildCount(); ++i) {
    platform::Node* child = dialogs->GetChild(i);
    if (child->ActiveInHierarchy()) top = child;
  }
  if (!top) return false;
  const std::string path = std::string(Dialogs) + "/" + top->Name();
  if (!WaitOpen(path)) return false;
  // An engaged player takes the video offer of any dialog the game opened on its own (doubled
  // offline revenue, airdrop prizes, ...).
  if (strategy_ == Strategy::Engaged) {
    std::vector<LookAdsView*> videos;
    top->GetComponentsInChildren(videos);
    for (LookAdsView* video : videos) {
      platform::Node* node = video->GetNode();
      // The first video button that can be pressed is used, and the others in the dialog are left
      // alone. With none, the dialog is closed like any other.
      if (node->ActiveInHierarchy() && node->GetComponent<platform::Button>() &&
          node->GetComponent<platform::Button>()->IsInteractableInHierarchy()) {
        driver_.Tap(*node);
        HandleAds();
        WaitClosed(path);
        return true;
      }
    }
  }
  Close(path);
  return true;
}

bool SimulatedPlayer::ClaimLevelUp() {
  if (!TapIfTappable(LevelUpButton) || !WaitOpen(LevelUpDialog)) return false;
  const std::string dialog(LevelUpDialog);
  // The Close button is pressed by the other strategies, and by an engaged player when the LookAd
  // button cannot be tapped.
  if (!(strategy_ == Strategy::Engaged && TapIfTappable(dialog + "/Content/LookAd")))
    TapIfTappable(dialog + "/Content/Close");
  HandleAds();
  WaitClosed(dialog);
  return true;
}

bool SimulatedPlayer::ClaimTasks() {
  platform::Node* remind = Find(std::string(TaskButton) + "/Remind");
  // The reminder mark on the task button shows whether opening the dialog is worthwhile; without
  // it no frames are spent there.
  if (!remind || !remind->ActiveInHierarchy()) return false;
  if (!TapIfTappable(TaskButton) || !WaitOpen(TaskDialog)) return false;
  bool claimed = false;
  // Tries rows 0 to 3 and can claim several in one look, with a short wait after each for the list
  // to settle.
  for (int row = 0; row < 4; ++row) {
    const std::string claim = fmt::format("{}/Content/Content/ListContent/Row{}/Claim", TaskDialog, row);
    if (TapIfTappable(claim)) {
      claimed = true;
      driver_.Wait(0.2);
    }
  }
  Close(TaskDialog);
  return claimed;
}

bool SimulatedPlayer::UnlockByVideo(const std::vector<Offer>& offers) {
  for (const Offer& o : offers) {
    // A gain of 0, as when the factory already limits sales, is not worth a video. The first row
    // in roster order that passes and can be tapped is taken, one per look.
    if (o.kind != Kind::VideoUnlock || o.gain <= 0 || !TapIfTappable(RowPath(o.position, VideoUnlockButton)))
      continue;
    HandleAds();
    return true;
  }
  return false;
}

bool SimulatedPlayer::TapFallingCrate() {
  platform::Node* crates = Find(FallingCrates);
  for (int i = 0; crates && i < crates->ChildCount(); ++i) {
    platform::Node* crate = crates->GetChild(i);
    const platform::Button* button =
        crate->ActiveInHierarchy() ? crate->GetComponent<platform::Button>() : nullptr;
    if (!button || !button->IsInteractableInHierarchy()) continue;
    // Where the crate falls behind a dialog or off the screen, a tap does not reach it.
    platform::Node* hit = engine_.Events().Raycast(platform::NodeCentre(*crate));
    if (!hit || !IsInside(*hit, *crate)) continue;
    driver_.Tap(*crate);
    return true;  // its dialog opens; the next look takes the doubled prize
  }
  return false;
}

bool SimulatedPlayer::SpeedUpByHand() {
  GameManager* game = GameManager::instance;
  if (!game) return false;
  const FarmModel& m = Model();
  // With milk piled up the belt is the limit: a swipe speeds it up. Otherwise a tap on the row
  // that yields most moves its cows' cycles on.
  if (game->MilkNum().ToDouble() > SwipeBacklogSeconds * m.salesPerSecond) {
    std::vector<SpeedUpTouch*> belts;
    if (platform::Node* factory = Find(Factory)) factory->GetComponentsInChildren(belts);
    if (belts.empty() || !belts.front()->GetNode()->ActiveInHierarchy()) return false;
    driver_.Swipe(*belts.front()->GetNode(), {2 * SpeedUpTouch::SwipeDistance, 0});
    return true;
  }
  int best = -1;
  for (int i = 0; i < int(m.rows.size()); ++i)
    if (m.rows[i].milk > 0 && (best < 0 || m.rows[i].milk > m.rows[best].milk)) best = i;
  platform::Node* row = best >= 0 ? Find(fmt::format("{}/Row{}", RowList, best)) : nullptr;
  std::vector<CowClick*> areas;
  if (row) row->GetComponentsInChildren(areas);
  if (areas.empty()) return false;
  platform::Node& area = *areas.front()->GetNode();
  if (!ScrollIntoView(area, SpeciesList)) return false;
  platform::Node* hit = engine_.Events().Raycast(platform::NodeCentre(area));
  if (!hit || !IsInside(*hit, area)) return false;
  driver_.Tap(area);
  return true;
}

bool SimulatedPlayer::ResetForStar() {
  const std::optional<CowDatas>& roster = Roster();
  if (!roster) return false;
  const FarmModel& m = Model();
  const double income = Figures().incomePerSecond;
  for (int i = 0; i < int(roster->cowDatas.size()); ++i) {
    const CowData& data = roster->cowDatas[i];
    if (!data.unlock || data.level < data.maxLevel || data.stars >= data.maxStars) continue;
    // Levels 1 to maxLevel - 1 cost (stage x 4) x 10^stage x level each.
    const double levelsBack = ValueUtils::GetCowUpgradeMoneyForStageAndLevel(data.stage, 1).ToDouble() *
                              (double(data.maxLevel) * (data.maxLevel - 1) / 2);
    if (levelsBack > ResetPaybackSeconds * std::min(m.rows[i].milk, income)) continue;
    if (!TapIfTappable(RowPath(i, ResetOpener)) || !WaitOpen(ResetDialog)) return false;
    const bool watched = TapIfTappable(std::string(ResetDialog) + "/Content/Reset");
    HandleAds();
    if (platform::Node* open = Find(ResetDialog); open && open->ActiveInHierarchy()) Close(ResetDialog);
    return watched;
  }
  return false;
}

bool SimulatedPlayer::WaitPanel(std::string_view path, bool open) {
  // A panel slides; it is open once its close button stands still where a tap reaches it, and
  // closed once that button stands still out of reach.
  const std::string close = std::string(path) + "/Content/Close";
  float lastY = std::numeric_limits<float>::quiet_NaN();
  for (double waited = 0; waited < PatienceSeconds; waited += driver_.FrameSeconds()) {
    platform::Node* button = Find(close);
    if (!button) return false;
    const float y = platform::NodeCentre(*button).y;
    platform::Node* hit = engine_.Events().Raycast(platform::NodeCentre(*button));
    if (y == lastY && (hit && IsInside(*hit, *button)) == open) return true;
    lastY = y;
    driver_.Step();
  }
  return false;
}

void SimulatedPlayer::ClosePanel(std::string_view path) {
  if (!WaitPanel(path, true)) return;  // not open
  engine_.GetInput().QueueKeyDown("Escape");
  driver_.Step();
  WaitPanel(path, false);
}
