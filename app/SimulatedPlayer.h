#pragma once
// A scripted player for the balance simulator. It looks at the screen as a person does (which
// buttons are shown and enabled, the prices and yields the rows and dialogs show, worked out by
// the game's own formulas from the stored roster) and acts only through taps and key presses on
// the running game, each taking the frames a tap takes. One Act() is one look and at most one
// purchase or claim.
//
// Strategies:
//   idle      never buys anything; claims nothing
//   cheapest  buys the cheapest affordable upgrade, unlock or factory level; claims level-ups
//   best      saves for the purchase that adds the most income per gold spent; claims level-ups
//   stars     as best, and resets a species at its maximum level for a star (a video) once
//             that pays: buying its levels back costs at most ten minutes of the milk the
//             star adds and of the farm's income
//   engaged   as stars, and uses everything else a player would: watches every offered video
//             that pays (doubled level-ups, offline revenue and airdrop prizes, an early
//             unlock while a new species adds income, the booster strip's video), claims
//             finished tasks, taps a falling airdrop crate, takes the speed buff whenever its
//             icon shows, collects the gene-fragment gift and spends fragments on the research
//             that adds most milk per fragment, uses every income chip it holds (the welcome
//             chip first), buys in the shop the income chip that adds most income for its
//             money once it has the money, runs the day's treasure hunt (starts it, watches
//             the videos that bring the next chest, opens each chest and watches its bonus
//             video); while it saves up it swipes the belt when milk piles up and taps the
//             richest row's cows otherwise
// Every strategy closes a dialog it did not ask for with Escape (or its close button) and
// sits out a full-screen ad until it may close it.

#include "core/BigInt.h"
#include "core/CowData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Driver;
class Engine;
class Node;
}  // namespace platform

enum class Strategy { Idle, Cheapest, Best, Stars, Engaged };

// The strategy named on the command line, or nothing.
std::optional<Strategy> ParseStrategy(std::string_view name);
std::string_view StrategyName(Strategy strategy);

// The model figures the player reasons with: what the rows yield and what the factory sells.
struct FarmFigures {
  double milkPerSecond = 0;    // all working cows together
  double salesPerSecond = 0;   // milk the factory can bottle and sell per second
  double incomePerSecond = 0;  // gold per second: the smaller of the two, times the boosters
  int speciesUnlocked = 0;
  int stars = 0;  // of all species together
  int factoryLevel = 1;
};

class SimulatedPlayer {
 public:
  SimulatedPlayer(Strategy strategy, platform::Engine& engine, platform::Driver& driver);

  // Looks at the screen and does at most one thing; returns whether it bought or claimed.
  bool Act();
  // The figures of the farm as it stands.
  FarmFigures Figures() const;
  int Purchases() const { return purchases_; }

 private:
  // VideoUnlock: the next species early, for videos instead of gold.
  enum class Kind { Upgrade, Unlock, Factory, VideoUnlock };
  struct Offer {
    Kind kind = Kind::Upgrade;
    int position = 0;  // species row; unused for the factory
    BigInt price;
    double gain = 0;          // gold per second it adds
    bool affordable = false;  // its button takes a tap and the gold covers the price
  };

  // What the game's formulas say of a species row as the roster stands.
  struct RowModel {
    double milk = 0;         // per second at its level; 0 while locked
    double upgradeMore = 0;  // what its next level adds
    double unlockMilk = 0;   // what it yields once unlocked
    BigInt upgradePrice, unlockPrice;
  };
  // The farm's figures, worked out again only when the roster, the speed buff or the factory
  // level changed: the formulas work in big numbers and a look asks for them for every row.
  struct FarmModel {
    long long rosterRevision = -1;
    bool buffOn = false;
    std::vector<RowModel> rows;
    double milkPerSecond = 0;
    int speciesUnlocked = 0;
    int stars = 0;
    int factoryLevel = 0;
    double salesPerSecond = 0, nextSalesPerSecond = 0;
    BigInt factoryPrice;
  };
  // A row's buttons, below the list's content.
  struct RowPaths {
    std::string upgrade, videoUnlock, unlock;
  };

  // The roster as the game keeps it: stored once anything changed, the design data before.
  const std::optional<CowDatas>& Roster() const;
  const FarmModel& Model() const;
  const RowPaths& RowPathsOf(int position) const;
  std::vector<Offer> Offers() const;
  bool Buy(const Offer& offer);
  bool HandleAds();
  bool HandleOpenDialog();
  bool ClaimLevelUp();
  bool ClaimTasks();
  bool UnlockByVideo(const std::vector<Offer>& offers);
  bool TapFallingCrate();
  // A reset for a star of the species it pays most to reset, if any does.
  bool ResetForStar();
  // One research level bought with fragments, where it adds most milk per fragment.
  bool Research();
  bool UseChips();
  bool VideoBoosterRuns() const;
  // An item of the shop's catalogue: category, place in it, price in money.
  struct ShopChoice {
    int category = 0, position = 0, price = 0;
  };
  // The income chip that adds most income per money with the boosters running now.
  std::optional<ShopChoice> BestChip() const;
  bool BuyChip();
  // One step of the day's treasure hunt: its start, a video towards the next chest, or a chest.
  bool HuntTreasure();
  // Taps through the open chest and takes its bonus by video.
  bool OpenChest();
  // While it saves up: a swipe on the belt or a tap on the richest row, whichever the farm lacks.
  bool SpeedUpByHand();

  platform::Node* Find(std::string_view path) const;
  // Active, interactable and really reached by a tap at its centre (scrolling the species list
  // to it first, with the wheel, when it lies outside the list's window).
  bool Tappable(std::string_view path);
  bool TapIfTappable(std::string_view path);
  // Whether the dialog at `path` is open and its box catches taps (not while it pops in or out).
  bool TakesTaps(std::string_view path) const;
  // Waits until the dialog at `path` is fully open (its buttons act only then).
  bool WaitOpen(std::string_view path);
  // Escape, or the dialog's close button where it does not answer Escape; then waits it out.
  void Close(std::string_view path);
  void WaitClosed(std::string_view path);
  // Waits until the slide-up panel at `path` stands open (or closed); false if it does not.
  bool WaitPanel(std::string_view path, bool open);
  // Escape on an open panel, then waits until it stands closed.
  void ClosePanel(std::string_view path);
  // Wheels the scroll list at `list` until `node` lies well inside its window.
  bool ScrollIntoView(platform::Node& node, std::string_view list);

  // How long a player waits for something to appear or go before giving up on it.
  static constexpr double PatienceSeconds = 3;

  Strategy strategy_;
  platform::Engine& engine_;
  platform::Driver& driver_;
  int purchases_ = 0;
  mutable std::optional<CowDatas> roster_;
  mutable std::optional<std::string> rosterText_;  // what roster_ was read from, while stored
  mutable long long rosterRevision_ = 0;           // counts the changes of roster_
  mutable FarmModel model_;
  mutable std::vector<RowPaths> rowPaths_;
};
