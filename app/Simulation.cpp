/*
 * Plays the game headless as the command line asks and writes the run as a CSV series, a milestone
 * table and a chart. RunSimulation parses the options, opens a session through Start, drives it
 * with PlayUntil and calls Finish before it reads the samples. Time of play decides when rows,
 * looks and absences are due, while the wall clock also takes in the time away. An absence closes
 * the session and opens another on the same data folder, so the running totals live in Simulation
 * and not in the session.
 */
#include "app/Simulation.h"

#include "app/BalanceReport.h"
#include "app/Session.h"
#include "app/SimulatedPlayer.h"
#include "core/GameManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Driver.h"
#include "platform/files/AtomicFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

namespace {

// 2026-01-01 00:00:00 UTC: every run's calendar starts here.
constexpr double WallStart = 1767225600.0;
// A player looks at the screen about once a second.
constexpr double LookSeconds = 1.0;
// Seconds of the run's stepped wall clock (game time) between commits of the store.
constexpr float CommitSeconds = 30;

constexpr const char* Usage = R"(usage: pasture simulate [options]

Plays the game headless with a scripted player and prints its progression as CSV.

  --hours H            hours of play to simulate (default 1, at most 1000)
  --strategy NAME      idle | cheapest | best | stars | engaged (default best)
                         idle      buys nothing
                         cheapest  buys the cheapest affordable upgrade, unlock or factory level
                         best      saves for the purchase that adds most income per gold
                         stars     best, and resets a species for a star (a video) once it pays
                         engaged   stars, and uses the rest of the game: videos, tasks, airdrops,
                                   speed buff, chips, fragments and research, cow taps, belt swipes
  --seed N             seed of the game's random generator (default 1)
  --away AT:FOR        after AT hours of play, leave the game for FOR hours of wall clock
                       (may be given several times)
  --sample SECONDS     game seconds between rows of the series (default 60)
  --csv FILE           write the series there instead of to standard output
  --milestones FILE    write the milestone table (Markdown)
  --chart FILE         write a chart of the main curves (SVG)
  --data-dir DIR       keep the game's data folder there (default: a temporary one, removed)
  --assets DIR         take the game's content from DIR (default: where a normal run finds it)
  --help               show this text
)";

// Takes a number only when strtod has used up the whole text, so "5x" and "" fail. The range test
// also stops nan, which fails every comparison, and inf. A refused text may still have changed
// `out`.
bool ParsePositive(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end && *end == '\0' && !text.empty() && out > 0 && out < 1e7;
}

bool WriteTextFile(const std::string& path, const std::string& text, std::ostream& err) {
  if (platform::WriteFileAtomically(path, text)) return true;
  err << "pasture simulate: could not write " << path << "\n";
  return false;
}

}  // namespace

std::optional<std::string> ParseSimulationOptions(const std::vector<std::string>& args,
                                                  SimulationOptions& o) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--hours") {
      auto v = value();
      if (!v || !ParsePositive(*v, o.hours) || o.hours > 1000)
        return "--hours needs a number of hours above 0, at most 1000";
    } else if (arg == "--strategy") {
      auto v = value();
      std::optional<Strategy> s = v ? ParseStrategy(*v) : std::nullopt;
      if (!s) return "--strategy needs idle, cheapest, best, stars or engaged";
      o.strategy = *s;
    } else if (arg == "--seed") {
      auto v = value();
      // For an unsigned type from_chars takes no sign and no leading space, and it reports
      // 4294967296 as out of range. The comparison with the end of the text refuses "12x".
      auto [end, ec] =
          v ? std::from_chars(v->data(), v->data() + v->size(), o.seed) : std::from_chars_result{};
      if (!v || ec != std::errc() || end != v->data() + v->size())
        return "--seed needs a whole number from 0 to 4294967295";
    } else if (arg == "--away") {
      auto v = value();
      // A missing value also gives npos, which ends the test below before it reads `v`. "1:8"
      // becomes 3600 s of play and 28800 s away; "1:" and "1:8:2" fail on their second half.
      const size_t colon = v ? v->find(':') : std::string::npos;
      double at = 0, away = 0;
      if (colon == std::string::npos || !ParsePositive(v->substr(0, colon), at) ||
          !ParsePositive(v->substr(colon + 1), away))
        return "--away needs AT:FOR in hours, e.g. 1:8";
      o.away.push_back({at * 3600, away * 3600});
    } else if (arg == "--sample") {
      auto v = value();
      if (!v || !ParsePositive(*v, o.sampleSeconds)) return "--sample needs a number of seconds above 0";
    } else if (arg == "--csv" || arg == "--milestones" || arg == "--chart" || arg == "--data-dir" ||
               arg == "--assets") {
      auto v = value();
      if (!v || v->empty()) return arg + " needs a path";
      (arg == "--csv"          ? o.csvPath
       : arg == "--milestones" ? o.milestonesPath
       : arg == "--chart"      ? o.chartPath
       : arg == "--assets"     ? o.assetsDir
                               : o.dataDir) = *v;
    } else {
      return "unknown option '" + arg + "' (see pasture simulate --help)";
    }
  }
  // PlayUntil looks only at the next absence in the list, so they must be in order of time,
  // whatever order the command line had.
  std::sort(o.away.begin(), o.away.end(),
            [](const SimulationOptions::Away& a, const SimulationOptions::Away& b) {
              return a.atSeconds < b.atSeconds;
            });
  return std::nullopt;
}

// A data folder of the run's own, removed when the run ends.
struct Simulation::ScratchFolder {
  // mkdtemp writes the unique suffix into the pattern itself. If it fails, `path` stays empty and
  // the destructor removes nothing.
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pasture-simulate-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

// One session of play between two absences.
struct Simulation::Play {
  Options game;
  // Members are destroyed from last to first: the player and then the driver go before the session
  // whose engine they were built on.
  std::unique_ptr<Session> session;
  std::unique_ptr<platform::Driver> driver;
  std::unique_ptr<SimulatedPlayer> player;
};

Simulation::Simulation(const SimulationOptions& options)
    : options_(options), scratch_(std::make_unique<ScratchFolder>()), play_(std::make_unique<Play>()) {
  Options& game = play_->game;
  game.headless = true;
  game.startScene = "Game";
  game.seed = options.seed;
  // `scratch_` is initialized before this body runs, so its path is known. Each session of the run
  // uses this one folder, which carries the farm across an absence.
  game.dataDir = options.dataDir.empty() ? scratch_->path.string() : options.dataDir;
  game.assetsDir = options.assetsDir;
  game.steppedWallClockStart = WallStart;
  game.commitIntervalSeconds = CommitSeconds;
  game.posesEveryFrame = options.posesEveryFrame;
  game.cowsEveryFrame = options.cowsEveryFrame;
  // Every video a player asks for is there, after a short load.
  game.adArgs = {"--ad-fill", "1", "--ad-latency", "2", "--ad-length", "15"};
}

// The totals the listener writes to are declared after `play_`, so without this reset they would
// be destroyed before the game.
Simulation::~Simulation() {
  play_.reset();  // the game goes first: its gold listener writes to this simulation
}

// The constructor is private, so make_unique cannot call it. A failed start destroys the
// simulation on return, and the scratch folder with it.
std::unique_ptr<Simulation> Simulation::Start(const SimulationOptions& options, std::string& error) {
  std::unique_ptr<Simulation> simulation(new Simulation(options));
  if (!UseContentFolder(simulation->play_->game, error) || !simulation->Open(0, error)) return nullptr;
  return simulation;
}

// Closes the session before, if there is one, and starts the next. `wallOffset` counts seconds
// from the start of the calendar: 0 at first, later the play so far plus all time away.
bool Simulation::Open(double wallOffset, std::string& error) {
  Play& play = *play_;
  if (play.player) purchasesBefore_ += play.player->Purchases();
  play.player.reset();
  play.driver.reset();
  play.session.reset();
  running_ = false;
  // The new session's first raise must set a fresh baseline; compared with the old session's
  // total, a higher one would count as earnings.
  lastGold_.reset();
  play.session = Session::Open(play.game, wallOffset, error);
  if (!play.session) return false;
  play.driver = std::make_unique<platform::Driver>(play.session->GetEngine(), play.session->FrameSeconds());
  play.player = std::make_unique<SimulatedPlayer>(options_.strategy, play.session->GetEngine(), *play.driver);
  ListenToGold();
  return true;
}

void Simulation::ListenToGold() {
  GameManager* game = GameManager::instance;
  if (!game) return;
  // The game goes before the simulation does: the listener never outlives what it writes to.
  game->goldChanged.Subscribe([this](const BigInt& total) {
    // The first raise is the stored total read as the scene starts; only later ones are earnings.
    running_ = true;
    // Raises of 100, 130, 50 and 70 leave `earned_` at 50: the first is the baseline, 130 adds 30,
    // the fall to 50 is spending and adds nothing, and 70 adds 20.
    if (lastGold_ && total > *lastGold_) {
      earned_ += total;
      earned_ -= *lastGold_;
    }
    lastGold_ = total;
  });
}

// Unscaled time ignores the game's time scale, so a pause still counts as play. Time away does not
// count, as no session runs then.
double Simulation::Played() const {
  return playedBefore_ +
         (play_->session ? play_->session->GetEngine().GetTime().UnscaledTimeSinceStart() : 0);
}

BalanceSample Simulation::Progress() const {
  BalanceSample s;
  s.seconds = Played();
  GameManager* game = GameManager::instance;
  if (!game || !play_->player) return s;
  const FarmFigures figures = play_->player->Figures();
  s.incomePerSecond = figures.incomePerSecond;
  s.milkPerSecond = figures.milkPerSecond;
  s.salesPerSecond = figures.salesPerSecond;
  s.playerLevel = game->GameLevel();
  s.factoryLevel = figures.factoryLevel;
  s.speciesUnlocked = figures.speciesUnlocked;
  s.stars = figures.stars;
  s.purchases = purchasesBefore_ + play_->player->Purchases();
  return s;
}

BalanceSample Simulation::Sample() {
  BalanceSample s = Progress();
  GameManager* game = GameManager::instance;
  if (!game || !play_->player) return s;
  // The span is in seconds of play, so hours away do not stretch it. A row at the same moment as
  // the one before gets no earnings, since its span would be zero.
  if (s.seconds > sampledAt_) s.SetEarned(earned_ - earnedAtSample_, s.seconds - sampledAt_);
  earnedAtSample_ = earned_;
  sampledAt_ = s.seconds;
  s.gold = game->GoldNum().ToString();
  s.milk = game->MilkNum().ToString();
  s.money = game->GetMoneyValue();
  s.fragments = game->GeneFragmentValue();
  const double now = play_->session->GetEngine().GetWallClock().Now();
  for (const DoubledData& booster : game->GameData().doubledData)
    s.boostersActive += double(booster.expireDate) >= now ? 1 : 0;
  return s;
}

// The next row, look and absence are kept in members, so each call goes on where the last one
// stopped. A time already reached returns at once.
bool Simulation::PlayUntil(double seconds, std::string& error) {
  const double until = std::min(seconds, options_.hours * 3600);
  Play& play = *play_;
  while (play.session && Played() < until) {
    // An absence due at the very end is not taken: with --hours 1 and --away 1:8 the loop stops at
    // 3600 s before this can hold.
    if (nextAway_ < options_.away.size() && Played() >= options_.away[nextAway_].atSeconds) {
      // This must come before Open, which closes the session that Played reads. With --away 1:8
      // the next session starts about 3600 + 28800 = 32400 s into the calendar.
      playedBefore_ = Played();
      awayTotal_ += options_.away[nextAway_++].forSeconds;
      if (!Open(playedBefore_ + awayTotal_, error)) {
        error = "the game did not start again: " + error;
        return false;
      }
    }
    if (!running_) {  // the scene is still coming up: nothing to read or tap yet
      play.driver->Step();
      continue;
    }
    if (Played() >= nextSample_) {
      samples_.push_back(Sample());
      // Counting from the due time keeps the rows on a steady grid. If one look runs past several
      // due times, the next rounds add one row each until they catch up.
      nextSample_ += options_.sampleSeconds;
    }
    if (Played() >= nextLook_) {
      play.player->Act();
      milestones_.Note(Progress());
      // Played is read again after Act, so the pause between looks starts when the look has ended,
      // however long it took.
      nextLook_ = Played() + LookSeconds;
    } else {
      play.driver->Step();
    }
  }
  return true;
}

// The last row is read while the game is still open. A second call finds no session and does
// nothing.
void Simulation::Finish() {
  if (!play_->session) return;
  samples_.push_back(Sample());
  milestones_.Note(samples_.back());
  play_->player.reset();
  play_->driver.reset();
  play_->session.reset();  // closes the game: the store commits
}

namespace {

// Plays the run through; on a terminal, says every half second how far it is.
bool PlayThrough(Simulation& simulation, std::ostream& err, bool showProgress, std::string& error) {
  const double total = simulation.Hours() * 3600;
  if (!showProgress) return simulation.PlayUntil(total, error);
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  Clock::time_point shown = start - std::chrono::seconds(1);  // the first span shows at once
  // Spans do not change the game (a run played in spans is the run played through).
  constexpr double SpanSeconds = 60;
  for (double until = SpanSeconds; simulation.Played() < total; until += SpanSeconds) {
    if (!simulation.PlayUntil(until, error)) return false;
    const Clock::time_point now = Clock::now();
    if (now - shown < std::chrono::milliseconds(500)) continue;
    shown = now;
    const double real = std::chrono::duration<double>(now - start).count();
    // With 2 h of 10 h played in 20 s, the speed is 7200 / 20 = 360 and the rest takes 28800 / 360
    // = 80 s, shown as 1m 20s. The lower bounds prevent a division by zero.
    const double speed = simulation.Played() / std::max(real, 1e-9);
    const long long left = std::llround((total - simulation.Played()) / std::max(speed, 1e-9));
    err << fmt::format("\r{:.1f} h of {:g} h played, {:.0f}x real time, {}m {:02}s left   ",
                       simulation.Played() / 3600, simulation.Hours(), speed, left / 60, left % 60)
        << std::flush;
  }
  err << "\r" << std::string(72, ' ') << "\r" << std::flush;
  return true;
}

}  // namespace

int RunSimulation(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  bool showProgress) {
  SimulationOptions o;
  if (std::optional<std::string> error = ParseSimulationOptions(args, o)) {
    err << "pasture simulate: " << *error << "\n";
    return 2;
  }
  if (o.help) {
    out << Usage;
    return 0;
  }
  std::string error;
  // A run pauses and resumes the game at every video: those lines would bury what matters.
  const platform::LogLevel logLevelBefore = platform::SetStderrLogLevel(platform::LogLevel::Warning);
  std::unique_ptr<Simulation> simulation = Simulation::Start(o, error);
  const bool played = simulation && PlayThrough(*simulation, err, showProgress, error);
  // Finish adds at least one row, which the summary below relies on. It runs before the log level
  // is restored, so routine lines from closing the game stay quiet too.
  if (played) simulation->Finish();
  platform::SetStderrLogLevel(logLevelBefore);
  if (!played) {
    err << "pasture simulate: " << error << "\n";
    return 2;
  }
  const std::vector<BalanceSample>& samples = simulation->Samples();
  const BalanceSample& last = samples.back();

  const std::string title =
      fmt::format("{:g} h of play, strategy {}, seed {}", o.hours, StrategyName(o.strategy), o.seed);
  std::ostringstream csv;
  WriteBalanceCsv(samples, csv);
  // Each write stands to the left of `&& written`, so one failed file does not stop the next from
  // being tried. A single failure gives exit code 1.
  bool written = true;
  if (o.csvPath.empty())
    out << csv.str();
  else
    written = WriteTextFile(o.csvPath, csv.str(), err) && written;
  if (!o.milestonesPath.empty()) {
    std::ostringstream table;
    WriteBalanceMilestones(simulation->Milestones(), title, table);
    written = WriteTextFile(o.milestonesPath, table.str(), err) && written;
  }
  if (!o.chartPath.empty()) {
    std::ostringstream chart;
    WriteBalanceChart(samples, title, chart);
    written = WriteTextFile(o.chartPath, chart.str(), err) && written;
  }
  err << fmt::format("simulated {}: player level {}, factory level {}, {} species, {} purchases\n", title,
                     last.playerLevel, last.factoryLevel, last.speciesUnlocked, last.purchases);
  return written ? 0 : 1;
}
