// The settings dialog through the real game scene: the three switches with their press feedback,
// the music, the language cycle and what a fresh install stores.

#include "core/Key.h"
#include "core/PlayerPrefsUtils.h"
#include "platform/core/Services.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessHaptics.h"
#include "platform/i18n/Localization.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/scene/Scene.h"
#include "tests/harness/EngineHarness.h"
#include "ui/GameSounds.h"
#include "ui/SettingManager.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// The tests act as a player would, tapping controls by scene path and reading the outcome from the
// headless audio, the haptics counter, the preferences and the localization service. The fixture's
// constructor loads the game scene through Start, and OpenDialog then zeroes the click and pulse
// counts, so a test can state exact numbers for its own taps. Tests about stored settings call
// Restart and then Start again, because what they check is read from the newly loaded scene.
constexpr std::string_view Dialog = "Canvas/Dialogs/SettingDialog";

std::string InDialog(std::string_view child) { return std::string(Dialog) + "/Content/" + std::string(child); }

class SettingManagerTest : public testing::Test {
 protected:
  SettingManagerTest() : game(harness::GameOptions()) { Start(); }


  // An ASSERT here leaves just this helper, so a failed load is reported while the calling test
  // still runs on.
  void Start() {
    ASSERT_TRUE(game.LoadScene("Game"));
    game.Step();
  }

  // The wait outlasts the dialog's opening, during which its buttons ignore taps. Clearing comes
  // last so that the click and pulse of the opening tap are not counted against the switch under
  // test.
  void OpenDialog() {
    game.Tap("Canvas/TopBg/SettingBtn");
    game.Wait(0.5);
    game.Audio().ClearEvents();
    game.Haptics().ResetCount();
  }

  // Counts since the last ClearEvents, so it adds up over several taps in one test.
  int Clicks() { return int(game.Audio().PlayCount(GameSounds::Click)); }
  bool MusicPlaying() { return game.Audio().IsClipPlaying(GameSounds::BackgroundMusic); }
  bool MarkersShown(std::string_view switchName) {
    std::string row = InDialog(switchName);
    // Their own flags: the markers are kept also while the dialog is closed.
    bool mask = game.Find(row + "/Mask")->ActiveSelf();
    // The two markers must agree; a mismatch is reported here, and the mask alone gives the
    // answer. True means the switch is off.
    EXPECT_EQ(mask, game.Find(row + "/Close")->ActiveSelf()) << row;
    return mask;
  }

  harness::EngineHarness game;
};

TEST_F(SettingManagerTest, AFreshInstallHasEverythingOnInEnglishAndStoresTheLanguagePosition) {
  EXPECT_TRUE(MusicPlaying());
  EXPECT_EQ(platform::I18n().CurrentLanguage(), "English");
  EXPECT_TRUE(game.Prefs().HasKey(Key::languageIndex));
  // The fallback of -1 tells a missing entry from a stored 0.
  EXPECT_EQ(game.Prefs().GetInt(Key::languageIndex, -1), 0);
  OpenDialog();
  for (std::string_view row : {"Music", "Sound", "Shake"}) EXPECT_FALSE(MarkersShown(row)) << row;
}

// The new setting applies before the press gives its feedback: switching off is already silent,
// while switching on is heard, so two taps make one click. Vibration is independent and still
// pulses on the silent press.
TEST_F(SettingManagerTest, SoundOffSilencesTheClickOfTheSamePress) {
  OpenDialog();
  game.Tap(InDialog("Sound"));
  EXPECT_EQ(Clicks(), 0);
  EXPECT_EQ(game.Haptics().PulseCount(), 1);
  EXPECT_TRUE(MarkersShown("Sound"));
  EXPECT_FALSE(PlayerPrefsUtils::GetBool(Key::SettingSound, true));

  game.Tap(InDialog("Sound"));
  EXPECT_EQ(Clicks(), 1);
  EXPECT_FALSE(MarkersShown("Sound"));
}

// The same order as for sound, with the roles exchanged: the press that switches off gives a click
// and no pulse, and the one that switches on gives the first pulse.
TEST_F(SettingManagerTest, VibrationOffGivesNoPulseForItsOwnClick) {
  OpenDialog();
  game.Tap(InDialog("Shake"));
  EXPECT_EQ(game.Haptics().PulseCount(), 0);
  EXPECT_EQ(Clicks(), 1);
  EXPECT_TRUE(MarkersShown("Shake"));

  game.Tap(InDialog("Shake"));
  EXPECT_EQ(game.Haptics().PulseCount(), 1);
  EXPECT_FALSE(MarkersShown("Shake"));
}

TEST_F(SettingManagerTest, MusicOffStopsAtOnceAndOnRestartsFromTheBeginning) {
  OpenDialog();
  game.Tap(InDialog("Music"));
  EXPECT_FALSE(MusicPlaying());
  EXPECT_TRUE(MarkersShown("Music"));
  EXPECT_EQ(Clicks(), 1);

  // With sound effects off, switching the music back on is heard only as music.
  game.Tap(InDialog("Sound"));
  game.Audio().ClearEvents();
  game.Tap(InDialog("Music"));
  EXPECT_TRUE(MusicPlaying());
  // The counts were cleared while the music was off, so 1 here means the clip was played anew and
  // not merely resumed.
  EXPECT_EQ(game.Audio().PlayCount(GameSounds::BackgroundMusic), 1);
  EXPECT_EQ(Clicks(), 0);
}

// The dialog stays closed after the restart, so the markers must have been set from the stored
// values when the scene started.
TEST_F(SettingManagerTest, SwitchesSurviveARestart) {
  OpenDialog();
  game.Tap(InDialog("Music"));
  game.Tap(InDialog("Shake"));
  game.Restart();
  Start();
  EXPECT_FALSE(MusicPlaying());
  ASSERT_NE(SettingManager::instance, nullptr);
  EXPECT_FALSE(SettingManager::instance->IsOpenMusic());
  EXPECT_FALSE(SettingManager::instance->IsOpenShake());
  EXPECT_TRUE(SettingManager::instance->IsOpenSound());
  EXPECT_TRUE(MarkersShown("Music"));
  EXPECT_FALSE(MarkersShown("Sound"));
}

TEST_F(SettingManagerTest, TheLanguageCyclesBothWaysAndRedrawsAtOnce) {
  OpenDialog();
  struct Move {
    const char* button;
    int index;
    const char* language;
  };
  // Each move starts where the previous one ended, so the order matters. From index 0, Left wraps
  // to 2, Right wraps back to 0, Right goes on to 1, and Left returns to 0.
  const Move moves[] = {
      {"Left", 2, "Chinese (Taiwan)"}, {"Right", 0, "English"}, {"Right", 1, "Chinese"}, {"Left", 0, "English"}};
  for (const Move& move : moves) {
    SCOPED_TRACE(move.button + std::string(" to ") + move.language);
    game.Tap(InDialog(std::string("Language/") + move.button));
    EXPECT_EQ(platform::I18n().CurrentLanguage(), move.language);
    EXPECT_EQ(game.Prefs().GetInt(Key::languageIndex, -1), move.index);
    // The same frame's texts, in the dialog and behind it, already show the new language.
    EXPECT_EQ(game.TextAt(InDialog("Language/Name")), platform::I18n().Translate("Setting_LanguageName"));
    EXPECT_EQ(game.TextAt(InDialog("Music/Label")), platform::I18n().Translate("Setting_Music"));
  }
}

TEST_F(SettingManagerTest, TheChosenLanguageComesBackAfterARestart) {
  OpenDialog();
  game.Tap(InDialog("Language/Right"));
  game.Restart();
  Start();
  EXPECT_EQ(platform::I18n().CurrentLanguage(), "Chinese");
  EXPECT_EQ(game.Prefs().GetInt(Key::languageIndex, -1), 1);
}

TEST_F(SettingManagerTest, AGarbledStoreReadsAsOnAndAsTheFirstLanguage) {
  game.Prefs().SetString(std::string(Key::SettingMusic) + "Bool", "maybe");
  // A negative index lies outside the list of languages. The start must fall back to 0 and also
  // write it back, which the last check reads from the store.
  game.Prefs().SetInt(Key::languageIndex, -4);
  game.Restart();
  Start();
  EXPECT_TRUE(MusicPlaying());
  EXPECT_EQ(platform::I18n().CurrentLanguage(), "English");
  EXPECT_EQ(game.Prefs().GetInt(Key::languageIndex, -1), 0);
}

// The real start: the loading scene first, the game scene activated from the background.
TEST(SettingStartTest, TheMusicPlaysOnceTheGameFollowsTheLoadingScene) {
  harness::EngineHarness game(harness::GameOptions());
  ASSERT_TRUE(game.LoadScene("Loading"));
  auto inGame = [&game] {
    platform::Scene* scene = game.Engine().ActiveScene();
    return scene && scene->Name() == "Game";
  };
  // The frame limit turns a loading scene that never ends into a failed assertion instead of a
  // hang.
  for (int frame = 0; frame < 600 && !inGame(); ++frame) game.Step();
  ASSERT_TRUE(inGame()) << "the game scene never followed the loading scene";
  // The extra second gives a wrongly repeated start of the music time to show up in the play
  // count.
  game.Wait(1);
  EXPECT_TRUE(game.Audio().IsClipPlaying(GameSounds::BackgroundMusic));
  EXPECT_EQ(game.Audio().PlayCount(GameSounds::BackgroundMusic), 1) << "one music voice, started once";
}

}  // namespace
