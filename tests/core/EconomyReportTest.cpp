/*
 * Runs the economy report in-process with command-line style arguments and checks its exit code,
 * CSV output and error text. RunReport captures both streams, ParseTables turns the output into
 * records keyed by column name, and OnlyTable adds the checks for a successful run that prints one
 * table. Tests then pick a row by its key columns and compare cells as text, so number formatting
 * is checked along with the values. The helpers report problems with non-fatal checks and still
 * return something, so tests that index into a result first assert its size or use at().
 */
#include "core/EconomyReport.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The code starts at -1, which no test expects, so a result that was never filled in cannot pass
// for a finished run.
struct Output {
  int code = -1;
  std::string out;
  std::string err;
};

Output RunReport(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  Output result;
  result.code = RunEconomyReport(args, out, err);
  result.out = out.str();
  result.err = err.str();
  return result;
}

using Record = std::map<std::string, std::string>;

// The header is kept as the raw line so that column names and order can be compared in one go;
// columns is the same line split, and supplies the keys of each row.
struct Table {
  std::string header;
  std::vector<std::string> columns;
  std::vector<Record> rows;
};

// One CSV line; a quoted field may hold commas and doubled quotes.
std::vector<std::string> SplitFields(const std::string& line) {
  // Starts with one empty field and adds another at each separator, so "a,,b" gives three fields
  // and "a," gives two, the last one empty.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    // Has to be tested before the single quote below. Inside quotes, "" stands for one quote
    // character; handled as two single quotes it would toggle twice and vanish. The field "a""b"
    // therefore reads as a"b.
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      // The quote itself is not stored; it only switches whether a comma separates fields.
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// Tables are separated by one empty line. Fails the test on a ragged row or a stray space.
std::vector<Table> ParseTables(const std::string& text) {
  std::vector<Table> tables;
  std::istringstream in(text);
  std::string line;
  bool startTable = true;
  while (std::getline(in, line)) {
    if (line.empty()) {
      // Only sets a flag, so an empty line at the end of the text does not create an empty table.
      startTable = true;
      continue;
    }
    EXPECT_EQ(line.find(' '), std::string::npos) << line;
    std::vector<std::string> fields = SplitFields(line);
    if (startTable) {
      tables.push_back({line, fields, {}});
      startTable = false;
      continue;
    }
    // There is a table to refer to, because startTable begins as true and the first non-empty line
    // therefore always adds one.
    Table& table = tables.back();
    EXPECT_EQ(fields.size(), table.columns.size()) << line;
    Record record;
    // Bounded by both sizes: a ragged row has already been reported above and must not index past
    // the shorter list.
    for (std::size_t i = 0; i < fields.size() && i < table.columns.size(); ++i)
      record[table.columns[i]] = fields[i];
    table.rows.push_back(record);
  }
  // getline hides whether the last line was terminated, so this looks at the raw text.
  EXPECT_TRUE(text.empty() || text.back() == '\n');
  return tables;
}

Table OnlyTable(const std::vector<std::string>& args) {
  Output result = RunReport(args);
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  std::vector<Table> tables = ParseTables(result.out);
  EXPECT_EQ(tables.size(), 1u);
  // With no table parsed, the empty Table makes a caller's rows.at(0) throw instead of reading out
  // of bounds.
  return tables.empty() ? Table{} : tables.front();
}

// The row whose `key` columns hold the given values; empty when there is none.
Record RowWhere(const Table& table, const Record& key) {
  for (const Record& row : table.rows) {
    bool match = true;
    // count comes before at, so a key column the table lacks means no match rather than an
    // exception. The first matching row wins.
    for (const auto& [column, value] : key) match = match && row.count(column) && row.at(column) == value;
    if (match) return row;
  }
  ADD_FAILURE() << "no row with the key " << ::testing::PrintToString(key);
  return {};
}

// Headers are compared as whole lines, so renaming, moving or adding a column fails the tests
// until these strings change too.
const std::string CowsHeader =
    "stage,level,stars,milking_time,capacity,capacity_text,capacity_per_second,capacity_per_second_text,"
    "upgrade_price,upgrade_price_text,unlock_price,unlock_price_text";
const std::string FactoryHeader = "level,price,price_text,capacity,capacity_text,speed,bottle_interval";
const std::string PlayerHeader = "level,reward,reward_text,need_experience,need_experience_text";

TEST(EconomyReportTest, EachTableHasItsHeader) {
  EXPECT_EQ(OnlyTable({"--table", "cows"}).header, CowsHeader);
  EXPECT_EQ(OnlyTable({"--table", "factory"}).header, FactoryHeader);
  EXPECT_EQ(OnlyTable({"--table", "player"}).header, PlayerHeader);
}

TEST(EconomyReportTest, AllPrintsTheThreeTablesInOrder) {
  // No arguments at all must mean the same as asking for every table.
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--table", "all"}}) {
    Output result = RunReport(args);
    ASSERT_EQ(result.code, 0) << result.err;
    std::vector<Table> tables = ParseTables(result.out);
    // Fatal, because the lines below index up to tables[2].
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0].header, CowsHeader);
    EXPECT_EQ(tables[1].header, FactoryHeader);
    EXPECT_EQ(tables[2].header, PlayerHeader);
    // Defaults: stages 1-5, levels 1-20, stars 0.
    EXPECT_EQ(tables[0].rows.size(), 5u * 20u);
    EXPECT_EQ(tables[1].rows.size(), 20u);
    EXPECT_EQ(tables[2].rows.size(), 20u);
  }
}

TEST(EconomyReportTest, FactoryRowsCarryTheWorkedValues) {
  // The range runs to 101 because the speed case for level 101 below needs that row.
  Table table = OnlyTable({"--table", "factory", "--levels", "1-101"});
  ASSERT_EQ(table.rows.size(), 101u);
  struct Case {
    const char* level;
    const char* price;
    const char* priceText;
  };
  // The listed prices grow tenfold every ten levels: 120 at level 1, 1200 at 11 and 12000 at 21.
  // The text switches to K at exactly 1000.
  for (const Case& c : {Case{"1", "120", "120"},
                        {"2", "150", "150"},
                        {"3", "180", "180"},
                        {"4", "240", "240"},
                        {"5", "350", "350"},
                        {"10", "1000", "1K"},
                        {"11", "1200", "1.2K"},
                        {"12", "1500", "1.5K"},
                        {"20", "10000", "10K"},
                        {"21", "12000", "12K"},
                        {"22", "15000", "15K"}}) {
    // RowWhere returns a copy, so looking up an absent column with [] adds an empty string to the
    // copy only, and the comparison then fails.
    Record row = RowWhere(table, {{"level", c.level}});
    EXPECT_EQ(row["price"], c.price) << "level " << c.level;
    EXPECT_EQ(row["price_text"], c.priceText) << "level " << c.level;
  }
  for (auto [level, capacity] : {std::pair{"1", "4"}, {"2", "6"}, {"10", "40"}, {"20", "400"}}) {
    Record row = RowWhere(table, {{"level", level}});
    EXPECT_EQ(row["capacity"], capacity) << "level " << level;
    EXPECT_EQ(row["capacity_text"], capacity) << "level " << level;
  }
  // Seconds between bottles: 1.2 s at speed 1, 0.6 s at speed 2.
  for (auto [level, speed, interval] :
       {std::tuple{"1", "1", "1.2"}, {"11", "1.1", "1.090909"}, {"101", "2", "0.6"}}) {
    Record row = RowWhere(table, {{"level", level}});
    EXPECT_EQ(row["speed"], speed) << "level " << level;
    // The interval is 1.2 divided by the speed: 1.2 / 1.1 is cut to 1.090909, while 1.2 / 2 prints
    // as 0.6 without trailing zeros.
    EXPECT_EQ(row["bottle_interval"], interval) << "level " << level;
  }
}

TEST(EconomyReportTest, PlayerRowsCarryTheWorkedValues) {
  Table table = OnlyTable({"--table", "player", "--levels", "1-12"});
  ASSERT_EQ(table.rows.size(), 12u);
  // Levels 1 to 5 fit 200 * level * level, so level 3 gives 1800. Level 6 already breaks away from
  // that, with 12000 instead of 7200, so both sides of the change are listed.
  for (auto [level, reward, text] : {std::tuple{"1", "200", "200"},
                                     {"2", "800", "800"},
                                     {"3", "1800", "1.8K"},
                                     {"4", "3200", "3.2K"},
                                     {"5", "5000", "5K"},
                                     {"6", "12000", "12K"},
                                     {"7", "28000", "28K"},
                                     {"10", "100000", "100K"},
                                     {"11", "220000", "220K"},
                                     {"12", "480000", "480K"}}) {
    Record row = RowWhere(table, {{"level", level}});
    EXPECT_EQ(row["reward"], reward) << "level " << level;
    EXPECT_EQ(row["reward_text"], text) << "level " << level;
  }
  for (auto [level, experience, text] : {std::tuple{"1", "200", "200"},
                                         {"2", "2800", "2.8K"},
                                         {"3", "11200", "11.2K"},
                                         {"5", "44800", "44.8K"},
                                         {"6", "70000", "70K"},
                                         {"11", "1400000", "1.4M"}}) {
    Record row = RowWhere(table, {{"level", level}});
    EXPECT_EQ(row["need_experience"], experience) << "level " << level;
    EXPECT_EQ(row["need_experience_text"], text) << "level " << level;
  }
}

TEST(EconomyReportTest, CowRowsCarryTheWorkedValues) {
  Table table = OnlyTable({"--table", "cows", "--stages", "1-4", "--levels", "1-50", "--stars", "0-3"});
  // One row for each combination of 4 stages, 50 levels and the 4 star counts 0 to 3, which makes
  // 800.
  ASSERT_EQ(table.rows.size(), 4u * 50u * 4u);
  // The column is part of the case, so a single list can check any cell of the table.
  struct Case {
    const char* stage;
    const char* level;
    const char* stars;
    const char* column;
    const char* value;
  };
  for (const Case& c : {
           Case{"1", "1", "0", "capacity", "23"},          {"1", "5", "0", "capacity", "35"},
           {"2", "10", "1", "capacity", "1000"},           {"2", "10", "1", "capacity_text", "1K"},
           {"3", "50", "3", "capacity", "136000"},         {"3", "50", "3", "capacity_text", "136K"},
           {"1", "1", "0", "milking_time", "4.854369"},    {"1", "50", "0", "milking_time", "2"},
           {"1", "1", "0", "capacity_per_second", "4"},    {"1", "5", "0", "capacity_per_second", "16"},
           {"2", "10", "1", "capacity_per_second", "780"}, {"1", "1", "0", "upgrade_price", "40"},
           {"1", "2", "0", "upgrade_price", "80"},         {"2", "1", "0", "upgrade_price", "800"},
           {"3", "10", "0", "upgrade_price", "120000"},    {"3", "10", "0", "upgrade_price_text", "120K"},
           {"1", "7", "2", "unlock_price", "200"},         {"2", "7", "2", "unlock_price", "4000"},
           {"2", "7", "2", "unlock_price_text", "4K"},     {"3", "7", "2", "unlock_price", "60000"},
           {"4", "7", "2", "unlock_price", "800000"},      {"4", "7", "2", "unlock_price_text", "800K"},
       }) {
    Record row = RowWhere(table, {{"stage", c.stage}, {"level", c.level}, {"stars", c.stars}});
    EXPECT_EQ(row[c.column], c.value)
        << c.column << " of (" << c.stage << "," << c.level << "," << c.stars << ")";
  }
}

TEST(EconomyReportTest, SpeedBuffHalvesTheMilkingTime) {
  // One stage, one level and the default star count leave a single row, so at(0) is the cow in
  // question.
  Record plain = OnlyTable({"--table", "cows", "--stages", "1", "--levels", "1"}).rows.at(0);
  Record buffed = OnlyTable({"--table", "cows", "--stages", "1", "--levels", "1", "--speed-buff"}).rows.at(0);
  EXPECT_EQ(plain["milking_time"], "4.854369");
  EXPECT_EQ(buffed["milking_time"], "2.427185");
  // The truncated divisor 2427 makes it 9, not twice 4.
  EXPECT_EQ(plain["capacity_per_second"], "4");
  // Capacity is 23 in both rows: 23 * 1000 / 4854 is about 4.7 and 23 * 1000 / 2427 about 9.5, and
  // each loses its fraction.
  EXPECT_EQ(buffed["capacity_per_second"], "9");
  EXPECT_EQ(buffed["capacity"], plain["capacity"]);
}

TEST(EconomyReportTest, RangesPickTheRows) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> levels;
  };
  // A step counts from the first level, and the last level appears only if a step lands on it:
  // 5-9:3 gives 5 and 8, since 11 is past the end.
  for (const Case& c : {Case{{"--levels", "1-101:50"}, {"1", "51", "101"}},
                        {{"--levels", "7"}, {"7"}},
                        {{"--levels", "5-9:3"}, {"5", "8"}},
                        {{"--levels", "1000000"}, {"1000000"}}}) {
    // The factory table has one row per level, so its level column shows exactly which levels the
    // range picked.
    std::vector<std::string> args = {"--table", "factory"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::vector<std::string> levels;
    // The loop binds to a member of the returned Table, which keeps that temporary alive until the
    // loop ends.
    for (const Record& row : OnlyTable(args).rows) levels.push_back(row.at("level"));
    EXPECT_EQ(levels, c.levels) << c.args.back();
  }
  std::vector<std::string> keys;
  for (const Record& row :
       OnlyTable({"--table", "cows", "--stages", "2-3", "--levels", "4", "--stars", "1-2"}).rows)
    keys.push_back(row.at("stage") + "/" + row.at("level") + "/" + row.at("stars"));
  // Stars change fastest and stage slowest.
  EXPECT_EQ(keys, (std::vector<std::string>{"2/4/1", "2/4/2", "3/4/1", "3/4/2"}));
}

TEST(EconomyReportTest, AmountsBeyondTheLastUnitStayExact) {
  // Level 941 is 94 steps of ten levels above level 1, whose price is 12 * 10^1, so the price is
  // 12 * 10^(1 + 94).
  Record row = OnlyTable({"--table", "factory", "--levels", "941"}).rows.at(0);
  // 12 × 10^95: the unit stops at ZZ.
  EXPECT_EQ(row["price"], "12" + std::string(95, '0'));
  // 12 * 10^95 is 1200000 * 10^90, so once the units run out the number in front simply grows.
  EXPECT_EQ(row["price_text"], "1200000ZZ");
}

TEST(EconomyReportTest, BadOptionsExitTwoWithAMessage) {
  // Covers unknown options, missing values and malformed or out-of-bounds ranges. Levels and
  // stages start at 1, stages take no step, and level 1000001 is refused although 1000000 is
  // accepted above. The twenty-digit level does not fit in 64 bits and must be refused, not
  // wrapped into range.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--bogus"},
           {"--table"},
           {"--table", "cow"},
           {"--levels"},
           {"--levels", "0-3"},
           {"--levels", "5-2"},
           {"--levels", "1-3:0"},
           {"--levels", "1-3:"},
           {"--levels", "a-b"},
           {"--levels", "1-2-3"},
           {"--levels", "1-1000001"},
           {"--levels", "1-99999999999999999999"},
           {"--stages", "0"},
           {"--stages", "1-3:2"},
           {"--stages", "1-10001"},
           {"--stars", "-1"},
           {"--stars", " 1"},
       }) {
    Output result = RunReport(args);
    std::string shown = ::testing::PrintToString(args);
    EXPECT_EQ(result.code, 2) << shown;
    // Nothing may be printed before the options have been accepted, so a rejected run leaves no
    // partial table.
    EXPECT_EQ(result.out, "") << shown;
    // The first argument is the option at fault in each case, and the message has to name it.
    EXPECT_NE(result.err.find(args.front()), std::string::npos) << shown << ": " << result.err;
  }
}

TEST(EconomyReportTest, AFailedWriteIsNotReportedAsSuccess) {
  std::ostringstream out;
  std::ostringstream err;
  // Set before the run, so even the first write fails.
  out.setstate(std::ios::badbit);
  // Exit code 1 keeps a failed write apart from the 2 for bad options. With the default five
  // stages this asks for five million cow rows, so a run that went on formatting after the failure
  // would be slow.
  EXPECT_EQ(RunEconomyReport({"--levels", "1-1000000"}, out, err), 1);
  EXPECT_NE(err.str(), "");
}

TEST(EconomyReportTest, HelpExplainsTheOptions) {
  Output result = RunReport({"--help"});
  EXPECT_EQ(result.code, 0);
  // Requested help is normal output, so it goes to the output stream and leaves the error stream
  // empty.
  EXPECT_EQ(result.err, "");
  // Only the presence of each option and table name is checked, which leaves the wording of the
  // help free to change.
  for (const char* option :
       {"--table", "--levels", "--stages", "--stars", "--speed-buff", "cows", "factory", "player"})
    EXPECT_NE(result.out.find(option), std::string::npos) << option;
}

}  // namespace
