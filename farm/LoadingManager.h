#pragma once
// The loading scene's only component: it applies the player's stored language before anything
// shows, keeps a cow walking in front of a scrolling background, counts a percentage up to 100
// and then switches to the game scene, which it loads in the background from its start. Its
// frames are mostly idle, so meanwhile the engine gets the game scene's first frame ready to
// draw and this synthesises the game's sounds, a step a frame each; the switch waits for both,
// so the game scene's first frame finds them ready. It lives with the farm, the lowest
// floor that knows a cow and how it walks.
//
// Lifecycle: Awake applies "languageIndex" (0 English, 1 Chinese, 2 Chinese (Taiwan); any other
// value leaves the current language); Start sets the cow walking, takes the background's uv
// offset, starts the background load and the LoadLevel routine; Update scrolls the background by moveUvX per
// frame and takes the next step of the sounds.
//
// Properties (scene content):
//   bg        RawImage whose texture scrolls (its uv rect becomes (uvX, 0, 1, 1) every frame)
//   progress  Text showing the percentage
//   cow       node carrying a Cow component
//   moveUvX   uv offset change per frame; default 0.0015
//   target    scene switched to once the count is done; default "Game"

#include "platform/scene/Component.h"
#include "platform/time/Routine.h"
#include "ui/GameSounds.h"

#include <optional>
#include <string>

namespace platform {
class Node;
class RawImage;
class Text;
}  // namespace platform

class LoadingManager : public platform::ComponentOf<LoadingManager> {
 public:
  // The counter climbs by CounterStep every CounterWait seconds; the text shows it as a share
  // of CounterEnd, capped at 100 %.
  static constexpr float CounterStep = 1.5f;
  static constexpr float CounterEnd = 150.0f;
  static constexpr float CounterWait = 0.01f;
  // Seconds between two looks at the background load once the count is done.
  static constexpr float ActivationPoll = 0.02f;
  // The progress a held-back load reports once the scene is ready to activate.
  static constexpr float LoadedProgress = 0.9f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void Load(platform::PropertyReader& reader) override;
  void RemapReferences(const platform::NodeRemap& remap) override;

  // The whole percentage the text shows for `index`, 0..100.
  static int Percentage(float index);
  // Sets the language of a stored "languageIndex"; false (language unchanged) for other values.
  static bool ApplyLanguageIndex(int languageIndex);

  float UvX() const { return uvX; }

 private:
  static platform::Routine LoadLevel(LoadingManager* self, std::string target);
  void ShowPercentage(float index);

  platform::RawImage* bg = nullptr;
  platform::Text* progress = nullptr;
  platform::Node* cow = nullptr;
  float uvX = 0;
  float moveUvX = 0.0015f;
  std::string target = "Game";
  std::optional<GameSounds::Registration> sounds;  // until every clip is registered
};
