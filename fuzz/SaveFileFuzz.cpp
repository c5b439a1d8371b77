// The save file's bytes: the record stream reader, then the game data's JSON over the design data.

#include "core/GameData.h"
#include "core/JsonUtils.h"
#include "core/Nrbf.h"
#include "fuzz/FuzzTarget.h"

PASTURE_FUZZ_TARGET(SaveFile) {
  const Nrbf::ReadResult stream = Nrbf::ReadString(input);
  if (!stream.text) return;
  GameData data;
  data.signInData.data.resize(7);
  JsonUtils::FromJsonOverwrite(*stream.text, data, "save");
  // What was read must write back.
  JsonUtils::ToJson(data);
}
