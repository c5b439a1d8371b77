/*
 * Converts the game's records to JSON text and back from one member list per record. A Schema
 * specialisation names the members, and its Visit hands them to a visitor, so both directions
 * share the list. ToJson builds a value tree recursively and dumps it; FromJson and
 * FromJsonOverwrite parse the text, check its top-level kind and let a Reader fill the target. The
 * Reader leaves a target alone when its value is unusable, logs and counts that, and passes the
 * numbers of several records through ValueBounds. The templates are instantiated at the end, so a
 * new record needs a schema and, for use elsewhere, an entry there.
 */
#include "core/JsonUtils.h"

#include "core/BigInt.h"
#include "core/CowData.h"
#include "core/GameData.h"
#include "core/GeneticEngineeringData.h"
#include "core/TaskData.h"
#include "core/TreasureHuntData.h"
#include "core/ValueBounds.h"
#include "platform/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <type_traits>
#include <vector>

namespace {

// Writing keeps declaration order; reading only looks members up, so the faster map serves it.
using OrderedJson = nlohmann::ordered_json;
using Json = nlohmann::json;

// Member lists, in declaration order. `Visit` serves both directions: Self is the record, const
// when writing.
template <typename T>
struct Schema {
  // False for a type without a member list; ToValue and Read then treat it as a list, an
  // enumeration or a plain value.
  static constexpr bool Defined = false;
};

// The visits are pasted in as ordinary statements, so the order in which they are written is the
// key order of the output.
#define PASTURE_SCHEMA(Record, ...)               \
  template <>                                     \
  struct Schema<Record> {                         \
    static constexpr bool Defined = true;         \
    template <typename Self, typename Visitor>    \
    static void Visit(Self& r, Visitor&& visit) { \
      __VA_ARGS__                                 \
    }                                             \
  };

// The string is the key in the text and is independent of the field's name. After changing one, a
// text with the old key still loads, but the field keeps its value and nothing is logged, because
// Read passes over keys it does not find.
PASTURE_SCHEMA(BagItemData, visit("description", r.description); visit("type", r.type);
               visit("multiple", r.multiple); visit("duration", r.duration); visit("num", r.num);
               visit("picIndex", r.picIndex);)
PASTURE_SCHEMA(DoubledData, visit("multiple", r.multiple); visit("expireDate", r.expireDate);
               visit("isAds", r.isAds);)
PASTURE_SCHEMA(SignInDetailsData, visit("dayMessage", r.dayMessage); visit("type", r.type);
               visit("num", r.num); visit("isReceived", r.isReceived);)
PASTURE_SCHEMA(SignInData, visit("index", r.index); visit("signInTime", r.signInTime); visit("data", r.data);)
PASTURE_SCHEMA(GameData, visit("bagData", r.bagData); visit("doubledData", r.doubledData);
               visit("signInData", r.signInData); visit("buffTime", r.buffTime);)
PASTURE_SCHEMA(TaskDataDetails, visit("description", r.description); visit("type", r.type);
               visit("progressNumberOfTimes", r.progressNumberOfTimes);
               visit("numberOfTimes", r.numberOfTimes); visit("progressMoney", r.progressMoney);
               visit("money", r.money); visit("rewardNum", r.rewardNum);
               visit("taskRewardType", r.taskRewardType); visit("isDone", r.isDone);)
PASTURE_SCHEMA(ShopItemData, visit("description", r.description); visit("costMoney", r.costMoney);
               visit("type", r.type); visit("duration", r.duration); visit("multiple", r.multiple);
               visit("num", r.num); visit("picIndex", r.picIndex); visit("isShowLight", r.isShowLight);)
PASTURE_SCHEMA(ShopClassificationData, visit("description", r.description); visit("shopList", r.shopList);)
PASTURE_SCHEMA(TaskData, visit("taskDatas", r.taskDatas); visit("shopDatas", r.shopDatas);
               visit("cowDatas", r.cowDatas);)
PASTURE_SCHEMA(CowGeneticResearchSkillItem, visit("level", r.level); visit("maxLevel", r.maxLevel);
               visit("increase", r.increase);)
PASTURE_SCHEMA(CowGeneticResearch, visit("skills", r.skills);)
PASTURE_SCHEMA(CowData, visit("description", r.description); visit("prefabIndex", r.prefabIndex);
               visit("stage", r.stage); visit("level", r.level); visit("maxLevel", r.maxLevel);
               visit("unlock", r.unlock); visit("stars", r.stars); visit("maxStars", r.maxStars);
               visit("lookAds", r.lookAds); visit("needLookAds", r.needLookAds);
               visit("cowGeneticResearch", r.cowGeneticResearch);)
PASTURE_SCHEMA(CowDatas, visit("cowDatas", r.cowDatas);)
PASTURE_SCHEMA(TreasureHuntData, visit("startTreasureHuntTime", r.startTreasureHuntTime);
               visit("treasureHuntingTime", r.treasureHuntingTime); visit("stage", r.stage);
               visit("isReceivedBox", r.isReceivedBox);)
PASTURE_SCHEMA(GeneticEngineeringData, visit("num", r.num); visit("time", r.time);)

#undef PASTURE_SCHEMA

template <typename T>
constexpr bool IsRecord = Schema<T>::Defined;

template <typename T>
struct IsList : std::false_type {};
template <typename T>
struct IsList<std::vector<T>> : std::true_type {};

// Enumerations are numbered from 0 without gaps; this is how many values each has.
constexpr int ValueCount(BagItemType) {
  return 1;
}
constexpr int ValueCount(ProductTypes) {
  return 2;
}
constexpr int ValueCount(SignInRewardType) {
  return 3;
}
constexpr int ValueCount(TaskRewardType) {
  return 2;
}
constexpr int ValueCount(TaskType) {
  // Read accepts 0 to 12 here and refuses 13. When an enumeration gains a value, its count has to
  // grow as well, or ToValue would write a number that Read then refuses.
  return 13;
}

// ---- writing

template <typename T>
OrderedJson ToValue(const T& value);

// A float goes through its shortest decimal text, so 0.01f is written "0.01" rather than the
// digits of the double nearest to it.
OrderedJson FloatValue(float value) {
  // JSON has no infinity or NaN. Null is written instead, and Read takes null as "keep the value".
  if (!std::isfinite(value)) return nullptr;
  return std::strtod(fmt::format("{}", value).c_str(), nullptr);
}

template <typename T>
OrderedJson ToValue(const T& value) {
  if constexpr (IsRecord<T>) {
    OrderedJson object = OrderedJson::object();
    // Recurses for each member; the ordered object keeps keys as they were first inserted, hence
    // in schema order.
    Schema<T>::Visit(value, [&](const char* name, const auto& field) { object[name] = ToValue(field); });
    return object;
  } else if constexpr (IsList<T>::value) {
    OrderedJson array = OrderedJson::array();
    for (const auto& element : value) array.push_back(ToValue(element));
    return array;
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<std::underlying_type_t<T>>(value);
  } else if constexpr (std::is_same_v<T, float>) {
    return FloatValue(value);
  } else {
    // A field of another type stops the build here instead of being converted silently.
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, std::int64_t> ||
                  std::is_same_v<T, std::string>);
    return value;
  }
}

// ---- reading

class Reader {
 public:
  // The source name is held as a view, so the caller's text has to outlive the reader.
  // FromJsonOverwrite meets this by keeping the reader local to its call.
  explicit Reader(std::string_view source) : source(source) {}

  // Counts values that were refused. A list of the wrong kind counts once; missing keys, nulls and
  // numbers adjusted by Bound or BoundAmount do not count.
  std::size_t Skipped() const { return skipped; }

  // Picks a branch by the target's type at compile time and recurses through records and lists. A
  // refused value leaves its own target unwritten, while the other members of the record are still
  // read.
  template <typename T>
  void Read(const Json& json, T& target) {
    // Null is treated like a missing key, without a log line. In a list, a null element stays at
    // its default, so the elements after it keep their indexes.
    if (json.is_null()) return;
    if constexpr (IsRecord<T>) {
      if (!json.is_object()) return Mismatch(json, "an object");
      Schema<T>::Visit(target, [&](const char* name, auto& field) {
        auto member = json.find(name);
        // This lets a text written before a member was added load into the larger record.
        if (member == json.end()) return;
        const size_t mark = Enter(".", name);
        Read(*member, field);
        path.resize(mark);
      });
      // Runs after the members are read, so it also covers values that were missing from the text
      // and kept from before. Nested records have had their own Check by then, and overload
      // resolution picks the one for this record.
      Check(target);
    } else if constexpr (IsList<T>::value) {
      if (!json.is_array()) return Mismatch(json, "an array");
      // Elements start from their defaults, whatever the list held before.
      T fresh(json.size());
      for (size_t i = 0; i < json.size(); ++i) {
        const size_t mark = Enter("[", fmt::format("{}]", i));
        Read(json[i], fresh[i]);
        path.resize(mark);
      }
      // The old list is replaced as a whole: two elements read over a list of seven leave two. A
      // refused member inside an element therefore holds its default, not what the old list had at
      // that index.
      target = std::move(fresh);
    } else if constexpr (std::is_enum_v<T>) {
      std::int64_t value = 0;
      if (!AsInteger(json, value)) return Mismatch(json, "an integer");
      // T{} serves just to select the ValueCount overload. The range is tested before the cast, so
      // an unknown number never becomes an enumeration value.
      if (value < 0 || value >= ValueCount(T{})) {
        return Bad(fmt::format("{} is not a value of this enumeration", value));
      }
      target = static_cast<T>(value);
    } else if constexpr (std::is_same_v<T, bool>) {
      if (!json.is_boolean()) return Mismatch(json, "true or false");
      target = json.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!json.is_string()) return Mismatch(json, "a string");
      target = json.get<std::string>();
    } else if constexpr (std::is_same_v<T, float>) {
      if (!json.is_number()) return Mismatch(json, "a number");
      const double value = json.get<double>();
      // Written as a negated comparison so that NaN is refused too. 1e39 fits a double but exceeds
      // FLT_MAX, and is refused before the cast.
      if (!(std::fabs(value) <= FLT_MAX)) return Bad(fmt::format("{} is out of range", value));
      target = static_cast<float>(value);
    } else {
      static_assert(std::is_same_v<T, int> || std::is_same_v<T, std::int64_t>);
      std::int64_t value = 0;
      if (!AsInteger(json, value)) return Mismatch(json, "an integer");
      // Matters for int, where 3000000000 is refused. For 64-bit fields AsInteger has already kept
      // the value in range.
      if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) {
        return Bad(fmt::format("{} is out of range", value));
      }
      target = static_cast<T>(value);
    }
  }

 private:
  // The integers of a species feed exponents (10^stage, 2^stars) and counters that grow by one.
  void Check(CowData& r) {
    // Each limit is a constant applied to one member alone; stars are not compared with maxStars
    // here, nor level with maxLevel.
    Bound(r.stage, "stage", 0, ValueBounds::MaxStage);
    Bound(r.maxStars, "maxStars", 0, ValueBounds::MaxStars);
    Bound(r.stars, "stars", 0, ValueBounds::MaxStars);
    Bound(r.maxLevel, "maxLevel", 1, ValueBounds::MaxCount);
    Bound(r.level, "level", 1, ValueBounds::MaxCount);
    Bound(r.lookAds, "lookAds", 0, ValueBounds::MaxCount);
    Bound(r.needLookAds, "needLookAds", 0, ValueBounds::MaxCount);
    // The skills are bounded from their species, so the logged name has empty brackets and does
    // not tell which skill it was.
    for (CowGeneticResearchSkillItem& skill : r.cowGeneticResearch.skills) {
      Bound(skill.maxLevel, "cowGeneticResearch.skills[].maxLevel", 0, ValueBounds::MaxCount);
      Bound(skill.level, "cowGeneticResearch.skills[].level", 0, ValueBounds::MaxCount);
    }
  }

  // Income multiples multiply into the sale's factor; times and spans are added to the clock.
  void Check(BagItemData& r) {
    // The lower limit is 1 because a multiple of 0 would turn the whole factor into 0.
    Bound(r.multiple, "multiple", 1, ValueBounds::MaxMultiple);
    // Bound deduces a single type from the field and both limits, so the zero has to be 64-bit
    // like the field; a plain 0 would not compile.
    Bound(r.duration, "duration", std::int64_t{0}, ValueBounds::MaxSpan);
    Bound(r.num, "num", 1, ValueBounds::MaxCount);
  }
  void Check(DoubledData& r) {
    Bound(r.multiple, "multiple", 1, ValueBounds::MaxMultiple);
    Bound(r.expireDate, "expireDate", std::int64_t{0}, ValueBounds::MaxTime);
  }
  void Check(SignInDetailsData& r) { Bound(r.num, "num", 0, ValueBounds::MaxCount); }
  void Check(SignInData& r) { Bound(r.signInTime, "signInTime", std::int64_t{0}, ValueBounds::MaxTime); }
  void Check(TaskDataDetails& r) {
    Bound(r.progressNumberOfTimes, "progressNumberOfTimes", 0, ValueBounds::MaxCount);
    Bound(r.numberOfTimes, "numberOfTimes", 0, ValueBounds::MaxCount);
    Bound(r.rewardNum, "rewardNum", 0, ValueBounds::MaxCount);
    BoundAmount(r.progressMoney, "progressMoney");
    BoundAmount(r.money, "money");
  }
  // Fragments waiting are only ever added to, one at a time; the adding saturates.
  void Check(GeneticEngineeringData& r) {
    // The upper limit is that of int itself, so just negative counts are affected.
    Bound(r.num, "num", 0, std::numeric_limits<int>::max());
    Bound(r.time, "time", 0, ValueBounds::MaxCount);
  }
  // Fallback for records without limits. A non-template overload wins over it, so adding a Check
  // for a record type is enough to have Read call it.
  template <typename T>
  void Check(T&) {}

  template <typename T>
  void Bound(T& field, std::string_view name, T min, T max) {
    const size_t mark = Enter(".", name);
    // The path has to be extended first, because the label passed along names the member from it.
    field = ValueBounds::Bounded(field, min, max, fmt::format("{}: member {}", source, path));
    path.resize(mark);
  }

  // A decimal amount text, read by the task views on every refresh: repaired here once.
  void BoundAmount(std::string& field, std::string_view name) {
    const size_t mark = Enter(".", name);
    bool repaired = false;
    const BigInt amount = ValueBounds::Amount(field, fmt::format("{}: member {}", source, path), &repaired);
    // A text that needed no repair is left exactly as it was read, not rewritten in another form.
    if (repaired) field = amount.ToString();
    path.resize(mark);
  }

  // An integer, or a float with no fraction (some writers emit 3.0), within 64 bits.
  static bool AsInteger(const Json& json, std::int64_t& value) {
    // Has to come before the next test, since the library's is_number_integer is also true for
    // unsigned numbers. 9223372036854775808 is one above the signed maximum and is refused here
    // instead of wrapping to a negative value.
    if (json.is_number_unsigned()) {
      const std::uint64_t unsignedValue = json.get<std::uint64_t>();
      if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
      value = static_cast<std::int64_t>(unsignedValue);
      return true;
    }
    if (json.is_number_integer()) {
      value = json.get<std::int64_t>();
      return true;
    }
    if (json.is_number_float()) {
      const double number = json.get<double>();
      // 2^63 is exact in a double; the open upper bound keeps the cast defined.
      if (!(number >= -9223372036854775808.0 && number < 9223372036854775808.0) ||
          std::trunc(number) != number) {
        // 3.5 ends here, while 3.0 goes on and becomes 3. Integers too long for 64 bits also end
        // here, because the parser hands them over as floats.
        return false;
      }
      value = static_cast<std::int64_t>(number);
      return true;
    }
    return false;
  }

  // Extends the path and returns its former length, to which the caller cuts it back. With the
  // path "signInData", entering "data" returns 10 and gives "signInData.data". A leading "." is
  // dropped on an empty path but "[" is kept, so elements of a top-level list are named "[0]".
  size_t Enter(std::string_view separator, std::string_view name) {
    const size_t mark = path.size();
    if (!path.empty() || separator != ".") path.append(separator);
    path.append(name);
    return mark;
  }

  void Mismatch(const Json& json, std::string_view expected) {
    Bad(fmt::format("expected {}, found {}", expected, json.type_name()));
  }

  // Logs and counts but writes no value. Read returns straight after calling it, and that is what
  // keeps the previous value.
  void Bad(std::string_view reason) {
    ++skipped;
    platform::LogError("{}: member {}: {}; keeping its previous value", source, path, reason);
  }

  std::string_view source;
  std::string path;  // of the member being read, e.g. signInData.data[2].num
  std::size_t skipped = 0;
};

template <typename T>
std::optional<Json> ParseTop(std::string_view text, std::string_view source) {
  // With exceptions off, a syntax error gives a discarded value instead of a throw. The text is
  // parsed completely before a target is touched, so a text cut off halfway changes nothing.
  Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    platform::LogError("{}: the text is not valid JSON", source);
    return std::nullopt;
  }
  // A list type needs an array and a record needs an object. A top-level null is refused here;
  // Read would pass over it and the load would look successful.
  const bool rightKind = IsList<T>::value ? json.is_array() : json.is_object();
  if (!rightKind) {
    platform::LogError("{}: expected a JSON {} at the top level, found {}", source,
                       IsList<T>::value ? "array" : "object", json.type_name());
    return std::nullopt;
  }
  return json;
}

}  // namespace

template <typename T>
std::string JsonUtils::ToJson(const T& data) {
  // An indent of -1 puts everything on one line. Non-ASCII text is written as it is, and bytes
  // that are not valid UTF-8 are replaced, where the library's default handler would throw.
  return ToValue(data).dump(-1, ' ', /*ensure_ascii=*/false, OrderedJson::error_handler_t::replace);
}

template <typename T>
void JsonUtils::WriteFlatJson(const T& data, std::string& out) {
  // Writes straight into the caller's string without building a value tree; clearing first lets
  // the string's storage be used again.
  out.clear();
  // Doubles as the opening brace and as the sign that nothing has been written yet. A num of 3 and
  // a time of 40 give {"num":3,"time":40}.
  char separator = '{';
  Schema<T>::Visit(data, [&](const char* name, const auto& member) {
    using Member = std::remove_cvref_t<decltype(member)>;
    // Integers and bools need no escaping or nesting, which this writer does not do.
    static_assert(std::is_integral_v<Member>, "a flat record holds integers and bools only");
    out += separator;
    separator = ',';
    if constexpr (std::is_same_v<Member, bool>)
      fmt::format_to(std::back_inserter(out), "\"{}\":{}", name, member ? "true" : "false");
    else
      fmt::format_to(std::back_inserter(out), "\"{}\":{}", name, member);
  });
  // If no member was visited, the opening brace is still missing, so both are added.
  out += separator == '{' ? "{}" : "}";
}

template <typename T>
std::optional<T> JsonUtils::FromJson(std::string_view json, std::string_view source) {
  // Starts from the record's defaults, so refused members hold those. The result is empty just
  // when the text does not parse or has the wrong top-level kind.
  T result{};
  if (!FromJsonOverwrite(json, result, source)) return std::nullopt;
  return result;
}

template <typename T>
bool JsonUtils::FromJsonOverwrite(std::string_view json, T& target, std::string_view source,
                                  std::size_t* skippedMembers) {
  std::optional<Json> parsed = ParseTop<T>(json, source);
  // On this path neither the target nor skippedMembers has been written, so a caller that reads
  // the count must set it beforehand.
  if (!parsed) return false;
  Reader reader(source);
  reader.Read(*parsed, target);
  if (skippedMembers) *skippedMembers = reader.Skipped();
  // True means that the text could be read, even if members were refused; the count tells a whole
  // load from a partial one.
  return true;
}

// The template bodies are visible in this source alone, so other sources link against these
// instantiations.
#define PASTURE_JSON_TYPE(T)                                                            \
  template std::string JsonUtils::ToJson<T>(const T&);                                  \
  template std::optional<T> JsonUtils::FromJson<T>(std::string_view, std::string_view); \
  template bool JsonUtils::FromJsonOverwrite<T>(std::string_view, T&, std::string_view, std::size_t*);

// Using a type from another source without an entry in this list compiles but fails to link.
PASTURE_JSON_TYPE(GameData)
PASTURE_JSON_TYPE(BagItemData)
PASTURE_JSON_TYPE(DoubledData)
PASTURE_JSON_TYPE(SignInData)
PASTURE_JSON_TYPE(SignInDetailsData)
PASTURE_JSON_TYPE(TaskData)
PASTURE_JSON_TYPE(TaskDataDetails)
PASTURE_JSON_TYPE(std::vector<TaskDataDetails>)
PASTURE_JSON_TYPE(ShopClassificationData)
PASTURE_JSON_TYPE(ShopItemData)
PASTURE_JSON_TYPE(CowDatas)
PASTURE_JSON_TYPE(CowData)
PASTURE_JSON_TYPE(CowGeneticResearch)
PASTURE_JSON_TYPE(CowGeneticResearchSkillItem)
PASTURE_JSON_TYPE(TreasureHuntData)
PASTURE_JSON_TYPE(GeneticEngineeringData)

#undef PASTURE_JSON_TYPE

template void JsonUtils::WriteFlatJson<GeneticEngineeringData>(const GeneticEngineeringData&, std::string&);
