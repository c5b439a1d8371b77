#include "app/Simulation.h"

#include "app/BalanceReport.h"
#include "app/Session.h"
#include "app/SimulatedPlayer.h"
#include "core/GameManager.h"
#include "platform/engine/Driver.h"
#include "platform/files/AtomicFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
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

struct Away {
  double atSeconds = 0;   // of play
  double forSeconds = 0;  // of wall clock
};

struct SimulationOptions {
  double hours = 1;
  Strategy strategy = Strategy::Best;
  std::uint32_t seed = 1;
  std::vector<Away> away;
  double sampleSeconds = 60;
  std::string csvPath, milestonesPath, chartPath, dataDir;
  bool help = false;
};

constexpr const char* Usage = R"(usage: pasture simulate [options]

Plays the game headless with a scripted player and prints its progression as CSV.

  --hours H            hours of play to simulate (default 1, at most 1000)
  --strategy NAME      idle | cheapest | best | engaged (default best)
                         idle      buys nothing
                         cheapest  buys the cheapest affordable upgrade, unlock or factory level
                         best      saves for the purchase that adds most income per gold
                         engaged   best, and watches every offered video and claims every task
  --seed N             seed of the game's random generator (default 1)
  --away AT:FOR        after AT hours of play, leave the game for FOR hours of wall clock
                       (may be given several times)
  --sample SECONDS     game seconds between rows of the series (default 60)
  --csv FILE           write the series there instead of to standard output
  --milestones FILE    write the milestone table (Markdown)
  --chart FILE         write a chart of the main curves (SVG)
  --data-dir DIR       keep the game's data folder there (default: a temporary one, removed)
  --help               show this text
)";

bool ParsePositive(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end && *end == '\0' && !text.empty() && out > 0 && out < 1e7;
}

std::optional<std::string> Parse(const std::vector<std::string>& args, SimulationOptions& o) {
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
      if (!v || !ParsePositive(*v, o.hours) || o.hours > 1000) return "--hours needs a number of hours above 0, at most 1000";
    } else if (arg == "--strategy") {
      auto v = value();
      std::optional<Strategy> s = v ? ParseStrategy(*v) : std::nullopt;
      if (!s) return "--strategy needs idle, cheapest, best or engaged";
      o.strategy = *s;
    } else if (arg == "--seed") {
      auto v = value();
      auto [end, ec] = v ? std::from_chars(v->data(), v->data() + v->size(), o.seed) : std::from_chars_result{};
      if (!v || ec != std::errc() || end != v->data() + v->size()) return "--seed needs a whole number from 0 to 4294967295";
    } else if (arg == "--away") {
      auto v = value();
      const size_t colon = v ? v->find(':') : std::string::npos;
      double at = 0, away = 0;
      if (colon == std::string::npos || !ParsePositive(v->substr(0, colon), at) ||
          !ParsePositive(v->substr(colon + 1), away))
        return "--away needs AT:FOR in hours, e.g. 1:8";
      o.away.push_back({at * 3600, away * 3600});
    } else if (arg == "--sample") {
      auto v = value();
      if (!v || !ParsePositive(*v, o.sampleSeconds)) return "--sample needs a number of seconds above 0";
    } else if (arg == "--csv" || arg == "--milestones" || arg == "--chart" || arg == "--data-dir") {
      auto v = value();
      if (!v || v->empty()) return arg + " needs a path";
      (arg == "--csv" ? o.csvPath : arg == "--milestones" ? o.milestonesPath : arg == "--chart" ? o.chartPath : o.dataDir) = *v;
    } else {
      return "unknown option '" + arg + "' (see pasture simulate --help)";
    }
  }
  std::sort(o.away.begin(), o.away.end(), [](const Away& a, const Away& b) { return a.atSeconds < b.atSeconds; });
  return std::nullopt;
}

// A data folder of the run's own, removed when the run ends.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pasture-simulate-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// One session of play between two absences.
struct Play {
  std::unique_ptr<Session> session;
  std::unique_ptr<platform::Driver> driver;
  std::unique_ptr<SimulatedPlayer> player;
};

bool Open(const Options& game, double wallOffset, Strategy strategy, Play& play, std::string& error) {
  play = {};
  play.session = Session::Open(game, wallOffset, error);
  if (!play.session) return false;
  play.driver = std::make_unique<platform::Driver>(play.session->GetEngine(), play.session->FrameSeconds());
  play.player = std::make_unique<SimulatedPlayer>(strategy, play.session->GetEngine(), *play.driver);
  return true;
}

BalanceSample Sample(double seconds, const Play& play) {
  BalanceSample s;
  s.seconds = seconds;
  GameManager* game = GameManager::instance;
  if (!game) return s;
  const FarmFigures figures = play.player->Figures();
  s.gold = game->GoldNum().ToString();
  s.milk = game->MilkNum().ToString();
  s.incomePerSecond = figures.incomePerSecond;
  s.milkPerSecond = figures.milkPerSecond;
  s.salesPerSecond = figures.salesPerSecond;
  s.playerLevel = game->GameLevel();
  s.factoryLevel = figures.factoryLevel;
  s.speciesUnlocked = figures.speciesUnlocked;
  s.money = game->GetMoneyValue();
  s.fragments = game->GeneFragmentValue();
  const double now = play.session->GetEngine().GetWallClock().Now();
  for (const DoubledData& booster : game->GameData().doubledData)
    s.boostersActive += double(booster.expireDate) >= now ? 1 : 0;
  s.purchases = play.player->Purchases();
  return s;
}

bool WriteTextFile(const std::string& path, const std::string& text, std::ostream& err) {
  if (platform::WriteFileAtomically(path, text)) return true;
  err << "pasture simulate: could not write " << path << "\n";
  return false;
}

}  // namespace

int RunSimulation(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  SimulationOptions o;
  if (std::optional<std::string> error = Parse(args, o)) {
    err << "pasture simulate: " << *error << "\n";
    return 2;
  }
  if (o.help) {
    out << Usage;
    return 0;
  }
  ScratchFolder scratch;
  Options game;
  game.headless = true;
  game.startScene = "Game";
  game.seed = o.seed;
  game.dataDir = o.dataDir.empty() ? scratch.Path().string() : o.dataDir;
  game.steppedWallClockStart = WallStart;
  // Every video a player asks for is there, after a short load.
  game.adArgs = {"--ad-fill", "1", "--ad-latency", "2", "--ad-length", "15"};

  Play play;
  std::string error;
  double playedBefore = 0, awayTotal = 0;
  if (!Open(game, 0, o.strategy, play, error)) {
    err << "pasture simulate: " << error << "\n";
    return 2;
  }
  auto played = [&] { return playedBefore + play.session->GetEngine().GetTime().UnscaledTimeSinceStart(); };

  const double total = o.hours * 3600;
  std::vector<BalanceSample> samples;
  BalanceMilestones milestones;
  size_t nextAway = 0;
  double nextSample = 0, nextLook = 0;
  while (played() < total) {
    if (nextAway < o.away.size() && played() >= o.away[nextAway].atSeconds) {
      playedBefore = played();
      awayTotal += o.away[nextAway++].forSeconds;
      if (!Open(game, playedBefore + awayTotal, o.strategy, play, error)) {
        err << "pasture simulate: the game did not start again: " << error << "\n";
        return 2;
      }
    }
    if (played() >= nextSample) {
      samples.push_back(Sample(played(), play));
      nextSample += o.sampleSeconds;
    }
    if (played() >= nextLook) {
      play.player->Act();
      milestones.Note(Sample(played(), play));
      nextLook = played() + LookSeconds;
    } else {
      play.driver->Step();
    }
  }
  samples.push_back(Sample(played(), play));
  milestones.Note(samples.back());
  const BalanceSample last = samples.back();
  play = {};  // closes the game: the store commits

  const std::string title = fmt::format("{:g} h of play, strategy {}, seed {}", o.hours, StrategyName(o.strategy), o.seed);
  std::ostringstream csv;
  WriteBalanceCsv(samples, csv);
  bool written = true;
  if (o.csvPath.empty()) out << csv.str();
  else written = WriteTextFile(o.csvPath, csv.str(), err) && written;
  if (!o.milestonesPath.empty()) {
    std::ostringstream table;
    WriteBalanceMilestones(milestones, title, table);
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
