#include "farm/LoadingManager.h"

#include "core/Key.h"
#include "farm/Cow.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/i18n/Localization.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/scene/SceneLoading.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <memory>
#include <string>

void LoadingManager::Awake() { ApplyLanguageIndex(platform::Prefs().GetInt(Key::languageIndex, 0)); }

bool LoadingManager::ApplyLanguageIndex(int languageIndex) {
  const auto& languages = platform::Localization::Languages;
  if (languageIndex < 0 || languageIndex >= int(languages.size())) return false;
  return platform::I18n().SetCurrentLanguage(languages[size_t(languageIndex)]);
}

void LoadingManager::Load(platform::PropertyReader& reader) {
  reader.ReadComponent("bg", bg);
  reader.ReadComponent("progress", progress);
  reader.ReadNode("cow", cow);
  reader.Read("moveUvX", moveUvX);
  reader.Read("target", target);
}

void LoadingManager::RemapReferences(const platform::NodeRemap& remap) {
  platform::RemapComponent(remap, bg);
  platform::RemapComponent(remap, progress);
  platform::RemapNodes(remap, cow);
}

void LoadingManager::Start() {
  if (Cow* walker = cow ? cow->GetComponent<Cow>() : nullptr) walker->SetCowAnimWalk();
  else platform::LogWarning("LoadingManager: no Cow component on the loading cow");
  if (bg) uvX = bg->UvRect().x;
  sounds.emplace(platform::Audio());
  platform::Routines().Start(LoadLevel(this, target), "LoadLevel", this);
}

void LoadingManager::Update() {
  uvX -= moveUvX;
  if (bg) bg->SetUvRect({uvX, 0, 1, 1});
  if (sounds && !sounds->Step()) sounds.reset();
}

// Multiplying first keeps every step a whole percentage: index / 150 * 100 in float lands
// just under some of them (52.999996 for 53) and would show one number twice.
int LoadingManager::Percentage(float index) {
  return int(std::min(index * 100.0f / CounterEnd, 100.0f));
}

void LoadingManager::ShowPercentage(float index) {
  if (progress) progress->SetText(std::to_string(Percentage(index)) + "%");
}

// The game scene loads from the start but takes over only once the count has reached 100 %: a
// fast load must not cut the count short. It takes over once it is ready to show and the sounds
// are ready too. The routine ends with this scene, when the game scene replaces it.
platform::Routine LoadingManager::LoadLevel(LoadingManager* self, std::string target) {
  std::shared_ptr<platform::SceneLoadOperation> operation = platform::Scenes().LoadSceneAsync(target);
  float index = CounterStep;
  co_await platform::WaitForSeconds(CounterWait);
  while (true) {
    self->ShowPercentage(index);
    if (index > CounterEnd) break;
    index += CounterStep;
    co_await platform::WaitForSeconds(CounterWait);
  }
  // The first look comes a poll after the count ends, so a scene that is ready by then takes over
  // in the same frame as when its load began only there.
  while (true) {
    co_await platform::WaitForSeconds(ActivationPoll);
    if (index >= CounterEnd && operation->Progress() >= LoadedProgress && !self->sounds)
      operation->AllowSceneActivation();
  }
}
