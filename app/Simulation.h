#pragma once
// `pasture simulate`: plays the real game headless, as fast as the CPU allows, with a scripted
// player (app/SimulatedPlayer.h) for a given time of play, and writes its progression: a CSV time
// series, a milestone table and a chart. The wall clock runs with the frames from a fixed start,
// so a run is reproducible for its options and seed; away periods close the game and move the
// wall clock on before it starts again (offline revenue, sign-in days, boosters expiring).

#include "app/BalanceReport.h"
#include "app/SimulatedPlayer.h"
#include "core/BigInt.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SimulationOptions {
  struct Away {
    double atSeconds = 0;   // of play
    double forSeconds = 0;  // of wall clock
  };
  double hours = 1;
  Strategy strategy = Strategy::Best;
  std::uint32_t seed = 1;
  std::vector<Away> away;  // in the order they come
  double sampleSeconds = 60;
  std::string csvPath, milestonesPath, chartPath;
  std::string dataDir;    // empty: a temporary folder of the run's own, removed with it
  std::string assetsDir;  // empty: the content a normal run finds
  // Not a command-line option: every frame writes the animator poses, as a drawn run does (a
  // check that skipping them changes no outcome).
  bool posesEveryFrame = false;
  // Not a command-line option: every working cow is stepped every frame (a check that letting
  // them sleep between events changes no outcome).
  bool cowsEveryFrame = false;
  bool help = false;
};

// Reads the options of `pasture simulate ARGS`; returns what is wrong with them, if anything.
std::optional<std::string> ParseSimulationOptions(const std::vector<std::string>& args,
                                                  SimulationOptions& options);

// One run of play, advanced in steps (the command plays it through; a benchmark times spans).
class Simulation {
 public:
  // Null with `error` set when the game does not start.
  static std::unique_ptr<Simulation> Start(const SimulationOptions& options, std::string& error);
  ~Simulation();

  // Plays on until `seconds` of play in all, or the options' hours, whichever comes first;
  // false with `error` set when the game does not start again after an absence.
  bool PlayUntil(double seconds, std::string& error);
  double Played() const;
  double Hours() const { return options_.hours; }
  // Takes the last sample and closes the game (the store commits); the run ends with it.
  void Finish();

  const std::vector<BalanceSample>& Samples() const { return samples_; }
  const BalanceMilestones& Milestones() const { return milestones_; }

 private:
  struct Play;
  struct ScratchFolder;
  explicit Simulation(const SimulationOptions& options);
  bool Open(double wallOffset, std::string& error);
  // Hears the gold total of the game just opened: its first raise says the game scene runs.
  void ListenToGold();
  BalanceSample Sample();
  // The figures without the amounts in decimal: what the milestones take, at every look.
  BalanceSample Progress() const;

  SimulationOptions options_;
  std::unique_ptr<ScratchFolder> scratch_;
  std::unique_ptr<Play> play_;  // after the folder: the game closes before its data folder goes
  double playedBefore_ = 0, awayTotal_ = 0;
  int purchasesBefore_ = 0;  // of the sessions before the last absence
  bool running_ = false;     // the open session's game scene has started
  std::optional<BigInt> lastGold_;
  BigInt earned_;  // gold gained in all (spending not deducted), beyond any double in a late game
  BigInt earnedAtSample_;
  double sampledAt_ = 0;  // at the last row
  size_t nextAway_ = 0;
  double nextSample_ = 0, nextLook_ = 0;
  std::vector<BalanceSample> samples_;
  BalanceMilestones milestones_;
};

// Runs `pasture simulate ARGS`; returns the process exit code (0, or 2 for a bad command line
// or a game that does not start). With `showProgress` (standard error is a terminal) a line on
// `err` tells how far the run is; routine log lines stay off standard error during the run.
int RunSimulation(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  bool showProgress = false);
