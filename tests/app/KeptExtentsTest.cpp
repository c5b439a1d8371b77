// The running game keeps every node's subtree extent current through play: every species
// unlocked at its top level (rows full of cows walking in and leaving, yield texts rising, a busy
// factory), the field scrolled
// with the wheel, a dialog opened and closed. Drawing and rays skip subtrees by these extents, so
// a stale one would hide something that shows.

#include "core/GameDataUtils.h"
#include "core/JsonUtils.h"
#include "core/TaskData.h"
#include "tests/harness/EngineHarness.h"
#include "tests/harness/Extents.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(KeptExtents, StayCurrentThroughPlay) {
  harness::EngineHarness game(harness::GameOptions());
  CowDatas roster = GameDataUtils::LoadDesignTaskData().cowDatas;
  for (CowData& species : roster.cowDatas) {
    species.unlock = true;
    species.level = species.maxLevel;
  }
  game.Prefs().SetString("CowData", JsonUtils::ToJson(roster));
  game.Prefs().SetInt("factoryLevel", 100);
  ASSERT_TRUE(game.LoadScene("Game"));
  game.Wait(3);  // rows are built, cows walk in
  const platform::Node& top = game.Engine().ActiveScene()->HiddenRoot();
  auto play = [&](const char* what, int frames, const std::function<void()>& each) {
    for (int frame = 0; frame < frames; ++frame) {
      harness::KeepEveryExtent(top);
      each();
      game.Step();
      SCOPED_TRACE(std::string(what) + ", frame " + std::to_string(frame));
      harness::ExpectExtentsCurrent(top);
      if (::testing::Test::HasFailure()) return;
    }
  };
  play("field at work", 120, [] {});
  play("wheel down the list", 40, [&] { game.Engine().GetInput().QueueScroll({{0, 0}, {0, -1}}); });
  play("wheel back up", 20, [&] { game.Engine().GetInput().QueueScroll({{0, 0}, {0, 2}}); });
  play("settings opened", 1, [&] { game.Tap("Canvas/TopBg/SettingBtn"); });
  play("settings showing", 30, [] {});
  play("settings closed", 1, [&] { game.Engine().GetInput().QueueKeyDown("Escape"); });
  play("settings leaving", 30, [] {});
}

}  // namespace
