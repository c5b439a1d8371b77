// The JSON record readers: the first byte chooses the record, the rest is its text.

#include "core/CowData.h"
#include "core/GeneticEngineeringData.h"
#include "core/JsonUtils.h"
#include "core/TaskData.h"
#include "core/TreasureHuntData.h"
#include "fuzz/FuzzTarget.h"

#include <vector>

namespace {

// Writes back only a record that parsed, so the writer is exercised on values that came from
// arbitrary text.
template <typename T>
void ReadAndWrite(std::string_view json) {
  if (std::optional<T> record = JsonUtils::FromJson<T>(json, "fuzz")) JsonUtils::ToJson(*record);
}

}  // namespace

PASTURE_FUZZ_TARGET(RecordJson) {
  if (input.empty()) return;
  const std::string_view json = input.substr(1);
  // The cast keeps the remainder non-negative where char is signed: byte 0xFF is 255 and picks
  // case 0, while -1 % 5 would be -1 and reach default.
  switch (static_cast<unsigned char>(input[0]) % 5) {
    case 0: return ReadAndWrite<CowDatas>(json);
    case 1: return ReadAndWrite<TaskData>(json);
    case 2: return ReadAndWrite<std::vector<TaskDataDetails>>(json);
    case 3: return ReadAndWrite<TreasureHuntData>(json);
    default: return ReadAndWrite<GeneticEngineeringData>(json);
  }
}
