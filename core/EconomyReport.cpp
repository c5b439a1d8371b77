/*
 * Turns command-line words into CSV tables of the ValueUtils economy formulas. RunEconomyReport
 * has the words parsed into a ReportOptions, which the table writers then read. A writer prints
 * its header, steps through its ranges with Walk and builds one Row per combination, whose fields
 * go out through WriteField. Parse errors travel back as a complaint string and become an exit
 * code in RunEconomyReport, before anything is written to the output.
 */
#include "core/EconomyReport.h"

#include "core/BaseUtils.h"
#include "core/BigInt.h"
#include "core/Config.h"
#include "core/ValueUtils.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

namespace {

enum class Table { Cows, Factory, Player, All };

// An inclusive range walked from `first` in steps of `step`; 64-bit so that the last step past
// `last` cannot overflow.
struct Range {
  std::int64_t first = 1;
  std::int64_t last = 1;
  std::int64_t step = 1;
};

// The upper limits keep each amount to a few hundred thousand digits: a stage of 10^9 alone
// would ask for a number of a gigabyte.
constexpr std::int64_t MaxStage = 10000;
constexpr std::int64_t MaxStars = 10000;
constexpr std::int64_t MaxLevel = 1000000;

// The values here are the defaults that UsageText describes. An option overwrites its field, so
// when a range or a table is given twice the last one counts.
struct ReportOptions {
  Table table = Table::All;
  Range stages{1, 5, 1};
  Range levels{1, 20, 1};
  Range stars{0, 0, 1};
  ValueUtils::SpeedBuff buff = ValueUtils::SpeedBuff::Off;
  bool help = false;
};

// The limits and defaults in this text are typed out, not taken from MaxLevel, MaxStage, MaxStars
// or ReportOptions, so a change to those has to be repeated here. The range complaints do build
// their limits from the constants.
constexpr std::string_view UsageText = R"(usage: pasture economy [options]

Prints the economy formulas as CSV tables. Every amount comes twice: as a decimal integer and,
in the "_text" column beside it, as the game shows it (1.23K, 1.5B, ...). Times and speeds are
written as the game writes a float.

  --table NAME        cows, factory, player or all (default all: the three tables in this
                      order, each with its header row, separated by one empty line)
  --levels A-B[:STEP] levels from A to B in steps of STEP (default 1-20:1); species levels
                      for cows, factory levels for factory, player levels for player;
                      1 <= A <= B <= 1000000
  --stages A-B        species stages for cows (default 1-5); 1 <= A <= B <= 10000
  --stars A-B         species stars for cows (default 0-0); 0 <= A <= B <= 10000
  --speed-buff        cows as while the speed buff runs (milking time halved)
  --help              show this text

A range may also be one number (--stages 3 is 3-3).

Tables and columns:
  cows     stage,level,stars,milking_time,capacity,capacity_text,capacity_per_second,
           capacity_per_second_text,upgrade_price,upgrade_price_text,unlock_price,
           unlock_price_text
           milking_time: seconds per cycle of one cow; capacity: milk of one cow per cycle;
           capacity_per_second: milk per second of the whole row; upgrade_price: gold to
           raise the species from this level; unlock_price: gold to unlock the species
  factory  level,price,price_text,capacity,capacity_text,speed,bottle_interval
           price: gold to upgrade from this level; capacity: gold value of one bottle;
           bottle_interval: seconds between bottles
  player   level,reward,reward_text,need_experience,need_experience_text
           reward: gold for leaving this level; need_experience: experience to leave it

Exit codes: 0 done, 1 the output could not be written, 2 a bad option.
)";

// The column order must match the call chain in WriteCows, where an Amount fills two columns and
// the other calls one: 4 single fields and 4 amounts make these 12 names.
constexpr std::string_view CowsHeader =
    "stage,level,stars,milking_time,capacity,capacity_text,capacity_per_second,capacity_per_second_text,"
    "upgrade_price,upgrade_price_text,unlock_price,unlock_price_text";
constexpr std::string_view FactoryHeader =
    "level,price,price_text,capacity,capacity_text,speed,bottle_interval";
constexpr std::string_view PlayerHeader = "level,reward,reward_text,need_experience,need_experience_text";

// --- Command line ------------------------------------------------------------------------------

std::optional<std::int64_t> ParseWhole(std::string_view text) {
  std::int64_t value = 0;
  // Demanding a digit first refuses negative numbers, since from_chars accepts a leading minus for
  // a signed type.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "12x" yields 12 with `end` at the x;
  // comparing `end` with the end of the text rejects it. A number too big for 64 bits is reported
  // through `ec`.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "A", "A-B" and, when `withStep`, either followed by ":STEP".
std::optional<Range> ParseRange(std::string_view text, std::int64_t least, std::int64_t most, bool withStep) {
  // The step is cut off before the dash is looked for. "1-20:5" gives step 5, then first 1 and
  // last 20, which Walk visits as 1, 6, 11 and 16.
  Range range;
  std::size_t colon = text.find(':');
  if (colon != std::string_view::npos) {
    if (!withStep) return std::nullopt;
    std::optional<std::int64_t> step = ParseWhole(text.substr(colon + 1));
    // A step of 0 would keep Walk on the same value forever.
    if (!step || *step < 1) return std::nullopt;
    range.step = *step;
    text = text.substr(0, colon);
  }
  std::size_t dash = text.find('-');
  // Without a dash the position is npos and substr returns the whole text, so "3" gives 3 for both
  // ends. "-5" leaves an empty first part and "1-2-3" a second part "2-3"; ParseWhole refuses
  // both.
  std::optional<std::int64_t> first = ParseWhole(text.substr(0, dash));
  std::optional<std::int64_t> last =
      dash == std::string_view::npos ? first : ParseWhole(text.substr(dash + 1));
  // Checking least <= first <= last <= most in one chain puts both ends inside the limits, and it
  // also means an accepted range has at least one value.
  if (!first || !last || *first < least || *first > *last || *last > most) return std::nullopt;
  range.first = *first;
  range.last = *last;
  return range;
}

// Returns the complaint about the command line, empty when it is good.
std::string ParseReportOptions(const std::vector<std::string>& args, ReportOptions& options) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Null when the option is the last word; the options that need a value then complain instead
    // of reading past the end of `args`.
    const std::string* value = i + 1 < args.size() ? &args[i + 1] : nullptr;
    // On success stores the range and moves `i` past the value, so that the loop does not take it
    // for an option. On failure `out` and `i` stay as they were: "--stars 5-2" returns "--stars
    // needs A-B with 0 <= A <= B <= 10000".
    auto range = [&](Range& out, std::int64_t least, std::int64_t most, bool withStep,
                     std::string_view form) -> std::string {
      std::optional<Range> parsed = value ? ParseRange(*value, least, most, withStep) : std::nullopt;
      if (!parsed) {
        return arg + " needs " + std::string(form) + " with " + std::to_string(least) +
               " <= A <= B <= " + std::to_string(most);
      }
      out = *parsed;
      ++i;
      return {};
    };
    std::string complaint;
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after --help, so a bad option later in the line still ends in a complaint
      // and not in the help text.
      options.help = true;
    } else if (arg == "--speed-buff") {
      options.buff = ValueUtils::SpeedBuff::On;
    } else if (arg == "--table") {
      if (value && *value == "cows") {
        options.table = Table::Cows;
      } else if (value && *value == "factory") {
        options.table = Table::Factory;
      } else if (value && *value == "player") {
        options.table = Table::Player;
      } else if (value && *value == "all") {
        options.table = Table::All;
      } else {
        return "--table needs one of cows, factory, player, all";
      }
      // Reached only when the value matched a table name, so there is a word to skip.
      ++i;
    } else if (arg == "--levels") {
      complaint = range(options.levels, 1, MaxLevel, true, "A-B or A-B:STEP (STEP 1 or more)");
    } else if (arg == "--stages") {
      complaint = range(options.stages, 1, MaxStage, false, "A-B");
    } else if (arg == "--stars") {
      complaint = range(options.stars, 0, MaxStars, false, "A-B");
    } else {
      complaint = "unknown option " + arg;
    }
    // The first complaint ends the parse. `options` may be half filled by then, so the caller must
    // not use it.
    if (!complaint.empty()) return complaint;
  }
  return {};
}

// --- CSV ---------------------------------------------------------------------------------------

// Amount texts and float texts never hold a comma, a quote or a line break today; quoting keeps
// the table readable should a format ever grow one.
void WriteField(std::ostream& out, std::string_view field) {
  if (field.find_first_of(",\"\n\r") == std::string_view::npos) {
    out << field;
    return;
  }
  out << '"';
  for (char c : field) {
    // A quote inside a quoted field is written twice: a"b becomes "a""b".
    if (c == '"') out << '"';
    out << c;
  }
  out << '"';
}

// Writes the fields of one row comma-separated; End closes the line.
class Row {
 public:
  // Meant to live for one statement: the field calls return the row so that they can be chained,
  // and End comes last, or the next row would continue on the same line.
  explicit Row(std::ostream& out) : out_(out) {}

  Row& Whole(std::int64_t value) { return Field(std::to_string(value)); }
  Row& Float(float value) { return Field(BaseUtils::GeneralNumberText(value)); }
  // The exact amount, then the amount as the game shows it.
  Row& Amount(const BigInt& value) {
    Field(value.ToString());
    return Field(BaseUtils::GetLargeNumbersWithUnits(value));
  }
  void End() { out_ << '\n'; }

 private:
  Row& Field(std::string_view text) {
    // The comma goes before each field but the first, which leaves none at the end of the line.
    // The flag belongs to the Row, so a new line needs a new Row.
    if (!first_) out_ << ',';
    first_ = false;
    WriteField(out_, text);
    return *this;
  }

  std::ostream& out_;
  bool first_ = true;
};

// --- Tables ------------------------------------------------------------------------------------

// Calls `visit` with each value of the range (the limits of the options keep them within int).
// Stops once `out` fails, so a huge range does not run on after the reader has gone.
template <typename Visit>
void Walk(const Range& range, const std::ostream& out, Visit visit) {
  // `last` is visited only when a step lands on it: 1-10:4 gives 1, 5 and 9. In nested walks a
  // failed stream ends the outer loops too, as each tests `out` before its next value.
  for (std::int64_t value = range.first; value <= range.last && out; value += range.step)
    visit(static_cast<int>(value));
}

// Stars change fastest, then levels, then stages. The default ranges give 5 * 20 * 1 = 100 rows.
void WriteCows(std::ostream& out, const ReportOptions& options) {
  out << CowsHeader << '\n';
  Walk(options.stages, out, [&](int stage) {
    // The unlock price depends on the stage alone, so it is worked out once and repeated in each
    // row of that stage.
    BigInt unlockPrice = ValueUtils::GetUnlockCowMoney(stage);
    Walk(options.levels, out, [&](int level) {
      Walk(options.stars, out, [&](int stars) {
        Row(out)
            .Whole(stage)
            .Whole(level)
            .Whole(stars)
            .Float(ValueUtils::GetCowMilkingTime(level, options.buff))
            .Amount(ValueUtils::GetProductionCapacity(stage, level, stars))
            .Amount(ValueUtils::GetCowProductionCapacityPerSecond(stage, level, stars, options.buff))
            .Amount(ValueUtils::GetCowUpgradeMoneyForStageAndLevel(stage, level))
            .Amount(unlockPrice)
            .End();
      });
    });
  });
}

// Of the ranges only --levels matters here, read as factory levels. With --table all the same
// level range serves all three tables.
void WriteFactory(std::ostream& out, const ReportOptions& options) {
  out << FactoryHeader << '\n';
  Walk(options.levels, out, [&](int level) {
    // Kept in a variable because it is both a column and the divisor of the bottle time: a speed
    // of 2 halves the interval.
    float speed = ValueUtils::GetFactorySpeed(level);
    Row(out)
        .Whole(level)
        .Amount(ValueUtils::GetUpgradeFactoryNeedMoney(level))
        .Amount(ValueUtils::GetFactoryCapacityForLevel(level))
        .Float(speed)
        .Float(Config::CreateBottleNormalTime / speed)
        .End();
  });
}

void WritePlayer(std::ostream& out, const ReportOptions& options) {
  out << PlayerHeader << '\n';
  Walk(options.levels, out, [&](int level) {
    Row(out)
        .Whole(level)
        .Amount(ValueUtils::GetLevelUpgradeRewardGoldNum(level))
        .Amount(ValueUtils::GetLevelUpgradeNeedExperience(level))
        .End();
  });
}

}  // namespace

int RunEconomyReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ReportOptions options;
  std::string complaint = ParseReportOptions(args, options);
  if (!complaint.empty()) {
    err << "pasture economy: " << complaint << " (see pasture economy --help)\n";
    return 2;
  }
  if (options.help) {
    out << UsageText;
    return 0;
  }
  bool all = options.table == Table::All;
  if (all || options.table == Table::Cows) WriteCows(out, options);
  // The empty lines belong to the combined output only; a single table is printed without any.
  if (all) out << '\n';
  if (all || options.table == Table::Factory) WriteFactory(out, options);
  if (all) out << '\n';
  if (all || options.table == Table::Player) WritePlayer(out, options);
  // Rows may still sit in the stream's buffer, and a full disk or closed pipe may show only when
  // they are pushed out, so the flush has to come before the stream is tested.
  out.flush();
  if (!out) {
    err << "pasture economy: the tables could not be written\n";
    return 1;
  }
  return 0;
}
