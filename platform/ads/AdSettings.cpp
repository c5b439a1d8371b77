/*
 * Turns the text of a settings file and the words of a command line into values for the local ad
 * network and its ad units. Both routes write into a struct that already holds usable values, so a
 * rejected entry is logged and the earlier value stands. File members pass through MemberReader,
 * while command-line numbers pass through a table that pairs an option word with its range and
 * field. The two routes share the same ranges, so a number out of bounds in one is out of bounds
 * in the other. For the command line to win over the file, ParseAdOptions has to run on the struct
 * the file was read into.
 */
#include "platform/ads/AdSettings.h"

#include "platform/ads/AdUnitDefaults.h"
#include "platform/core/Log.h"
#include "platform/files/AtomicFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <locale>
#include <optional>
#include <sstream>
#include <string_view>

namespace platform {
namespace {

using Json = nlohmann::json;

struct Range {
  double min;
  double max;
};
constexpr Range FillRange{0.0, 1.0};
constexpr Range SecondsRange{0.0, LocalAdNetworkSettings::MaxSeconds};

// Both ends are inside, so a rate of exactly 0 or 1 passes; NaN and the infinities do not.
bool InRange(double value, Range range) {
  return std::isfinite(value) && value >= range.min && value <= range.max;
}

// Reads settings members one by one so a single bad member costs only itself.
class MemberReader {
 public:
  explicit MemberReader(const std::filesystem::path& file) : file_(file.string()) {}

  // `out` must hold the default on entry: it is left untouched when the member is absent or bad,
  // and it is the value the log message reports.
  void Number(const Json& object, const char* key, Range range, double& out) const {
    const Json* value = Find(object, key);
    if (!value) return;
    // The type test comes first because get<double>() throws on text or a boolean. Whole numbers
    // count as numbers, so both 1 and 1.0 are accepted.
    if (value->is_number() && InRange(value->get<double>(), range)) {
      out = value->get<double>();
      return;
    }
    LogError("ad settings {}: \"{}\" must be a number from {} to {}; using {}", file_, key, range.min, range.max,
             out);
  }

  void Flag(const Json& object, const char* key, bool& out) const {
    const Json* value = Find(object, key);
    if (!value) return;
    if (value->is_boolean()) {
      out = value->get<bool>();
      return;
    }
    LogError("ad settings {}: \"{}\" must be true or false; using {}", file_, key, out);
  }

  void Seed(const Json& object, const char* key, std::uint32_t& out) const {
    const Json* value = Find(object, key);
    if (!value) return;
    // A number written with a fraction part is refused even when it is whole: 7 is taken, 7.0 is
    // not.
    if (value->is_number_integer() && !value->is_number_float()) {
      // Unsigned and signed JSON integers both land here; compare in the wider signed form.
      bool fits = value->is_number_unsigned()
                      ? value->get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max()
                      : value->get<std::int64_t>() >= 0 &&
                            value->get<std::int64_t>() <= std::numeric_limits<std::uint32_t>::max();
      if (fits) {
        // The range test has ruled out negatives and anything above 32 bits, so neither conversion
        // changes the value: 4294967295 arrives intact, while 4294967296 and -1 never get here.
        out = static_cast<std::uint32_t>(value->get<std::uint64_t>());
        return;
      }
    }
    LogError("ad settings {}: \"{}\" must be a whole number from 0 to {}; using {}", file_, key,
             std::numeric_limits<std::uint32_t>::max(), out);
  }

  // `path` only prefixes the key in the message, as in "units.test." before "banner". Empty text
  // is still text and replaces the default.
  void Text(const Json& object, std::string_view path, const char* key, std::string& out) const {
    const Json* value = Find(object, key);
    if (!value) return;
    if (value->is_string()) {
      out = value->get<std::string>();
      return;
    }
    LogError("ad settings {}: \"{}{}\" must be text; using \"{}\"", file_, path, key, out);
  }

  // Null when `key` is absent or `object` is no object (the caller logged that already).
  const Json* Object(const Json& object, std::string_view path, const char* key) const {
    const Json* value = Find(object, key);
    if (!value) return nullptr;
    if (value->is_object()) return value;
    LogError("ad settings {}: \"{}{}\" must be an object; using the built-in units", file_, path, key);
    return nullptr;
  }

  // Only warns, so a misspelt key such as "fillrate" is reported while the members around it are
  // still read.
  void WarnUnknown(const Json& object, std::string_view path, std::initializer_list<std::string_view> known) const {
    for (const auto& member : object.items()) {
      bool isKnown = false;
      for (std::string_view name : known) isKnown = isKnown || member.key() == name;
      if (!isKnown) LogWarning("ad settings {}: unknown member \"{}{}\" ignored", file_, path, member.key());
    }
  }

 private:
  // The pointer leads into the parsed document and is valid only as long as that lives. A member
  // written as null is found, so callers report it as a wrong type and not as absent.
  static const Json* Find(const Json& object, const char* key) {
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
  }

  std::string file_;
};

void ReadUnitSet(const MemberReader& reader, const Json& units, const char* key, AdUnitSet& out) {
  std::string path = std::string("units.") + key + ".";
  const Json* set = reader.Object(units, "units.", key);
  if (!set) return;
  reader.WarnUnknown(*set, path, {"banner", "interstitial", "rewarded"});
  reader.Text(*set, path, "banner", out.banner);
  reader.Text(*set, path, "interstitial", out.interstitial);
  reader.Text(*set, path, "rewarded", out.rewarded);
}

// Whole-string decimal number in the classic locale, so "0,5" is an error wherever we run.
std::optional<double> ParseNumber(const std::string& text) {
  std::istringstream stream(text);
  stream.imbue(std::locale::classic());
  double value = 0.0;
  stream >> value;
  // Reading stops at the first character that cannot belong to the number, so "0.5x" leaves "x"
  // behind and is refused, as is "0.5" with a trailing space. Text without a number, or one too
  // large for a double such as "1e999", fails the stream itself.
  if (!stream || stream.peek() != std::char_traits<char>::eof()) return std::nullopt;
  return value;
}

struct NumberOption {
  std::string_view name;
  Range range;
  double LocalAdNetworkSettings::*field;
};
// One row is enough to add a numeric option: lookup, value check, error wording and the final
// store all work from this table.
constexpr NumberOption NumberOptions[] = {
    {"--ad-fill", FillRange, &LocalAdNetworkSettings::fillRate},
    {"--ad-latency", SecondsRange, &LocalAdNetworkSettings::latencySeconds},
    {"--ad-length", SecondsRange, &LocalAdNetworkSettings::adSeconds},
};

// Null also for "--ad-offline", which takes no value and so has no row.
const NumberOption* FindNumberOption(std::string_view name) {
  for (const NumberOption& option : NumberOptions)
    if (option.name == name) return &option;
  return nullptr;
}

}  // namespace

AdUnitIds DefaultAdUnitIds() {
  AdUnitIds ids;
  // The braces fill AdUnitSet by position: banner, interstitial, rewarded. Swapped entries would
  // still compile.
  ids.production = {PASTURE_AD_UNIT_BANNER, PASTURE_AD_UNIT_INTERSTITIAL, PASTURE_AD_UNIT_REWARDED};
  ids.test = {PASTURE_AD_UNIT_TEST_BANNER, PASTURE_AD_UNIT_TEST_INTERSTITIAL, PASTURE_AD_UNIT_TEST_REWARDED};
  return ids;
}

AdSettings ReadAdSettingsFile(const std::filesystem::path& file) {
  AdSettings settings;
  std::optional<std::string> text = ReadFile(file);
  if (!text) return settings;

  // With exceptions off, a syntax error comes back as a discarded value, which the next test
  // catches.
  Json root = Json::parse(*text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (root.is_discarded() || !root.is_object()) {
    LogError("ad settings {}: not a JSON object; using the built-in ad settings", file.string());
    return settings;
  }

  MemberReader reader(file);
  reader.WarnUnknown(root, "", {"fillRate", "latencySeconds", "reachable", "adSeconds", "seed", "units"});
  LocalAdNetworkSettings& network = settings.network;
  reader.Number(root, "fillRate", FillRange, network.fillRate);
  reader.Number(root, "latencySeconds", SecondsRange, network.latencySeconds);
  reader.Flag(root, "reachable", network.reachable);
  reader.Number(root, "adSeconds", SecondsRange, network.adSeconds);
  reader.Seed(root, "seed", network.seed);
  if (const Json* units = reader.Object(root, "", "units")) {
    reader.WarnUnknown(*units, "units.", {"production", "test"});
    ReadUnitSet(reader, *units, "production", settings.units.production);
    ReadUnitSet(reader, *units, "test", settings.units.test);
  }
  return settings;
}

std::string AdOptionValueRule(std::string_view option) {
  const NumberOption* number = FindNumberOption(option);
  return number ? fmt::format("a number from {} to {}", number->range.min, number->range.max) : std::string();
}

bool IsAdOptionValue(std::string_view option, const std::string& text) {
  const NumberOption* number = FindNumberOption(option);
  std::optional<double> value = ParseNumber(text);
  return number && value && InRange(*value, number->range);
}

// Words must match exactly, and a repeated option overwrites the earlier one if its value is good.
// For example "--ad-fill 0.5 x --ad-latency -1" sets the fill rate to 0.5, logs the latency and
// keeps its old value, and returns just "x".
std::vector<std::string> ParseAdOptions(const std::vector<std::string>& args, LocalAdNetworkSettings& settings) {
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--ad-offline") {
      settings.reachable = false;
      continue;
    }
    const NumberOption* option = FindNumberOption(arg);
    if (!option) {
      rest.push_back(arg);
      continue;
    }
    // An option word where the value belongs means the value was left out; it stays an option.
    if (i + 1 == args.size() || args[i + 1].rfind("--", 0) == 0) {
      LogError("option {} needs a value; ignored", arg);
      continue;
    }
    // The value is consumed even if it proves bad, so it does not turn up among the returned
    // arguments.
    const std::string& text = args[++i];
    if (IsAdOptionValue(arg, text)) {
      // Dereferencing without a test relies on IsAdOptionValue having just parsed the same text
      // successfully.
      settings.*(option->field) = *ParseNumber(text);
    } else {
      LogError("option {} \"{}\": needs {}; keeping {}", arg, text, AdOptionValueRule(arg),
               settings.*(option->field));
    }
  }
  return rest;
}

}  // namespace platform
