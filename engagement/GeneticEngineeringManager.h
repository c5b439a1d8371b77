#pragma once
// Genetic research: the illustrated book of every species (locked ones tinted with a lock), the
// research panel of one unlocked species whose two skills are raised level by level for gene
// fragments (skill 0 milking speed, which the cows' milking time reads; skill 1 production, which
// the cows' yield reads), and the online gift that grows by one fragment per HowTimeGetOnlineFragment
// seconds of play and is collected from a box on the field.
//
// Sections of the implementation:
//   GeneticEngineeringManager.cpp   lifecycle, the two panels, the book, the skill records' repair
//   GeneticEngineeringResearch.cpp  the research panel and the skill upgrades
//   OnlineFragment.cpp              the online gift and its success dialog
//
// Lifecycle: Start sizes the book grid, builds the panels' slide animations, registers for the
// fragment count (which refills the research panel for ChoosePosition) and for unlocks (which
// redraw a book entry), starts building the book and restores the gift from "OnlineFragment".
// The book is built from the next frame on, once the roster has been read: first the skill
// records are checked, then one entry every 0.02 s of game time. Update runs the gift. The book's
// labels and the research panel are filled again when the language changes.
//
// Properties (scene content):
//   illustratedBookItemPrefab  book entry template: its own Button, "Icon" (Image) with "Icon/Lock",
//                              "TextBg/Text"
//   illustratedBookPanel       slide-up panel; its "Content/List" ScrollView's content is the grid
//   geneticResearchPanel       slide-up panel: "Content/CowContent" (holds the model), "Content/Cow"
//                              (reference scale and SortingGroup), "Content/NameBg/Text",
//                              "Content/SkillsContent" with one row per skill: "Text",
//                              "ProgressBg/Progress", "ProgressBg/ProgressText", "Icon" (Button +
//                              Image), "Icon/ProgressText", "Icon/Remind"
//   skillsIconSpites1          the two skill icons of an affordable upgrade (0 speed, 1 production)
//   skillsIconSpites2          the same, not affordable or at the maximum
//   cowIconSprites             one icon per species, by roster position
//   geneticEngineering         the gift's HUD element: "NumBg", "NumBg/Text", "Progress" (filled Image)
//   box                        the gift box (its Button bound to GeneticEngineeringManager.ReceiveOnlineFragment)
//   giftIconSprite             the icon of the gift's success dialog

#include "core/CowData.h"
#include "core/GeneticEngineeringData.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Node;
class Sequence;
}  // namespace platform

class GeneticEngineeringManager : public platform::ComponentOf<GeneticEngineeringManager> {
 public:
  // Where a stored gift that could not be read is kept for inspection.
  static constexpr const char* CorruptGiftKey = "OnlineFragment.corrupt";
  static constexpr const char* NoteColor = "#e65a1e";
  // Rows of the book grid are clear of the bottom bar by this margin.
  static constexpr int BookBottomPadding = 280;
  static constexpr float BookEntryInterval = 0.02f;
  static constexpr float GiftProgressSeconds = 0.3f;
  static constexpr int SkillCount = 2;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Load(platform::PropertyReader& reader) override;
  void RemapReferences(const platform::NodeRemap& remap) override;

  int ChoosePosition() const { return choosePosition; }
  const GeneticEngineeringData& GiftData() const { return geneticEngineeringData; }
  platform::Node* IllustratedBookPanel() const { return illustratedBookPanel; }
  platform::Node* GeneticResearchPanel() const { return geneticResearchPanel; }

  // --- panels ---
  void ShowIllustratedBookPanel(bool isChangeLevelMessage);
  void HideIllustratedBookPanel(bool isChangeLevelMessage);
  // Fills the research panel for `position`, slides it up and the book down (the top bar stays).
  void ShowGeneticResearchPanel(int position);
  // Slides the research panel down and the book back up.
  void HideGeneticResearchPanel();

  // --- the book ---
  void CalculationIllustratedBook();
  // Checks the skill records, then creates every entry, one per BookEntryInterval.
  void StartCreateIllustratedBookItem();
  void CreateIllustratedBookItem(int position);
  // A locked species does nothing; an unlocked one opens its research panel.
  void IllustratedBookItemClickListener(int position);
  void RefreshIllustrateBookItemForPosition(int position);
  // Every species gets SkillCount skills with a level in 0..maxLevel, a maxLevel of at least 1
  // and an increase in [0, 1]; what is missing or out of range comes from the design data
  // (a new record where it has none). Each repaired species is logged and the roster saved.
  void RepairResearchSkills();

  // --- research (GeneticEngineeringResearch.cpp) ---
  void InitGeneticResearchCowData(int position);
  void RefreshCowResearchSkillsData(platform::Node* content, int position);
  void RefreshSkillItemData(platform::Node* content, int position, int skill);
  // Fragments the next level of `skill` costs a species of `stage` at `level`.
  static int SkillUpgradeCost(int stage, int level);
  // Nothing while the fragments are short or the skill is at its maximum.
  void UpgradeCowSkills(int position, int skill, int need);

  // --- the online gift (OnlineFragment.cpp) ---
  // Reads "OnlineFragment"; a garbled text is kept under CorruptGiftKey and the gift starts empty,
  // out-of-range counts are brought into range. Either is logged.
  void InitOnlineFragmentData();
  void CheckOnlineFragment();
  void SetOnlineFragmentData();
  void RefreshOnlineFragmentProgress();
  void SaveOnlineFragmentData();
  void ReceiveOnlineFragment();
  void ShowGetOnlineProduceSuccessDialog(int num);
  void InitBuyProduceSuccessDialogData(platform::Node* dialog, int num);

 private:
  // The species record at `position`, or null (quietly: the roster may not be read yet).
  CowData* Species(int position) const;

  platform::Node* illustratedBookItemPrefab = nullptr;
  platform::Node* illustratedBookPanel = nullptr;
  platform::Node* geneticResearchPanel = nullptr;
  std::vector<std::string> skillsIconSpites1;
  std::vector<std::string> skillsIconSpites2;
  std::vector<std::string> cowIconSprites;
  platform::Node* geneticEngineering = nullptr;
  platform::Node* box = nullptr;
  std::string giftIconSprite = "icon_fragment";
  std::shared_ptr<platform::Sequence> illustratedBookPanelSequence;
  std::shared_ptr<platform::Sequence> geneticResearchPanelSequence;

  int languageListener = 0;
  int choosePosition = 0;
  GeneticEngineeringData geneticEngineeringData;
  std::string savedGiftText;  // its stored form, kept: it is written every second of play
  float timer = 0;
};
