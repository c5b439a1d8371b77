/*
 * Shows the cow species as a book of grid entries and opens the genetic research panel for an
 * unlocked one. Start sets the grid spacing and launches a routine that repairs the research
 * records and then adds entries one at a time, in roster order. Entries are found again by child
 * index, so an entry's place in the grid must match its species' position in the roster. Unlock
 * and language listeners redraw entries from the current CowData, which is looked up through
 * CowManager on each use.
 */
#include "engagement/GeneticEngineeringManager.h"

#include "core/GameManager.h"
#include "engagement/DialogFill.h"
#include "farm/CowManager.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/time/Routine.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "ui/BaseUtilsFeedback.h"
#include "ui/HintToast.h"
#include "ui/UiManager.h"
#include "ui/UiUtils.h"

#include <cmath>
#include <string>

namespace {

constexpr platform::Color LockedTint{0.35f, 0.35f, 0.35f, 1.0f};

// Null while there is no game or no CowManager on its node, so callers test the result before use.
CowManager* Cows() { return GameManager::instance ? GameManager::instance->GetComponent<CowManager>() : nullptr; }

platform::Routine CreateBook(GeneticEngineeringManager* self) {
  // The roster is read on CowManager's first frame, which may come after this one.
  co_await platform::WaitForFrame();
  // Repair comes before the first entry exists, so a tap on the book cannot open research data
  // that is still short or out of range.
  self->RepairResearchSkills();
  CowManager* cows = Cows();
  const int species = cows ? int(cows->CowDatas().cowDatas.size()) : 0;
  for (int i = 0; i < species; ++i) {
    self->CreateIllustratedBookItem(i);
    co_await platform::WaitForSeconds(GeneticEngineeringManager::BookEntryInterval);
  }
}

// A skill item made sound: what is missing or out of range is taken from `design`.
bool RepairSkill(CowGeneticResearchSkillItem& skill, const CowGeneticResearchSkillItem& design) {
  bool repaired = false;
  // maxLevel is settled first because level is then clamped to it. A saved level of 7 with
  // maxLevel 0 and a design maximum of 5 becomes 5 of 5; in the opposite order the level would be
  // cut to 0.
  if (skill.maxLevel < 1) skill.maxLevel = design.maxLevel, repaired = true;
  if (skill.level < 0) skill.level = 0, repaired = true;
  if (skill.level > skill.maxLevel) skill.level = skill.maxLevel, repaired = true;
  // NaN compares false with both bounds, so it needs the isfinite test. The bounds 0 and 1 are
  // themselves accepted.
  if (!std::isfinite(skill.increase) || skill.increase < 0 || skill.increase > 1)
    skill.increase = design.increase, repaired = true;
  return repaired;
}

}  // namespace

void GeneticEngineeringManager::Load(platform::PropertyReader& reader) {
  reader.ReadNode("illustratedBookItemPrefab", illustratedBookItemPrefab);
  reader.ReadNode("illustratedBookPanel", illustratedBookPanel);
  reader.ReadNode("geneticResearchPanel", geneticResearchPanel);
  reader.Read("skillsIconSpites1", skillsIconSpites1);
  reader.Read("skillsIconSpites2", skillsIconSpites2);
  reader.Read("cowIconSprites", cowIconSprites);
  reader.ReadNode("geneticEngineering", geneticEngineering);
  reader.ReadNode("box", box);
  reader.Read("giftIconSprite", giftIconSprite);
}

void GeneticEngineeringManager::RemapReferences(const platform::NodeRemap& remap) {
  platform::RemapNodes(remap, illustratedBookItemPrefab, illustratedBookPanel, geneticResearchPanel,
                       geneticEngineering, box);
}

void GeneticEngineeringManager::Start() {
  if (UiManager* ui = UiManager::instance) {
    if (illustratedBookPanel) ui->InitBottomPanelAnimation(*illustratedBookPanel, illustratedBookPanelSequence, false);
    if (geneticResearchPanel) ui->InitBottomPanelAnimation(*geneticResearchPanel, geneticResearchPanelSequence, false);
    // The callback ignores its argument and redraws whichever species is currently chosen.
    ui->AddGeneFragmentRefresher(this, [this](int) { InitGeneticResearchCowData(choosePosition); });
  }
  if (CowManager* cows = Cows())
    cows->AddUnlockListener(this, [this](int position) { RefreshIllustrateBookItemForPosition(position); });
  // The labels are built from translations, so they are built again in the new language.
  languageListener = platform::I18n().AddLanguageChangedListener([this] {
    platform::Node* list = illustratedBookPanel ? illustratedBookPanel->Find("Content/List") : nullptr;
    auto* scroll = list ? list->GetComponent<platform::ScrollView>() : nullptr;
    // Counts the entries present now rather than the species, since the routine may still be
    // adding some; later ones are labelled in the new language when created.
    const int entries = scroll && scroll->Content() ? scroll->Content()->ChildCount() : 0;
    for (int i = 0; i < entries; ++i) RefreshIllustrateBookItemForPosition(i);
    InitGeneticResearchCowData(choosePosition);
  });
  // Spacing is set before the routine starts, so entries are added to a grid that already has its
  // final gaps.
  CalculationIllustratedBook();
  StartCreateIllustratedBookItem();
  InitOnlineFragmentData();
}

void GeneticEngineeringManager::OnDestroy() {
  // The listener captures `this`, so it must be removed before the component goes away.
  if (languageListener) platform::I18n().RemoveLanguageChangedListener(languageListener);
}

void GeneticEngineeringManager::Update() { CheckOnlineFragment(); }

// Null for a position outside the roster. The pointer leads into the roster's vector, so it should
// be used at once and not kept across a change in the roster's size.
CowData* GeneticEngineeringManager::Species(int position) const {
  CowManager* cows = Cows();
  if (!cows || position < 0 || position >= int(cows->CowDatas().cowDatas.size())) return nullptr;
  return &cows->CowDatas().cowDatas[position];
}

// --- panels ------------------------------------------------------------------------------------

void GeneticEngineeringManager::ShowIllustratedBookPanel(bool isChangeLevelMessage) {
  if (UiManager::instance && illustratedBookPanel)
    UiManager::instance->ShowBottomPanel(*illustratedBookPanel, illustratedBookPanelSequence, isChangeLevelMessage);
}

void GeneticEngineeringManager::HideIllustratedBookPanel(bool isChangeLevelMessage) {
  if (UiManager::instance) UiManager::instance->HideBottomPanel(illustratedBookPanelSequence, isChangeLevelMessage);
}

void GeneticEngineeringManager::ShowGeneticResearchPanel(int position) {
  UiManager* ui = UiManager::instance;
  if (!ui || !geneticResearchPanel) return;
  // The panel is filled for the tapped species before it is shown, so it does not appear with the
  // previous one's data.
  InitGeneticResearchCowData(position);
  ui->ShowBottomPanel(*geneticResearchPanel, geneticResearchPanelSequence, false);
  BaseUtils::Shake(true);
  // The book's sequence is reversed directly, without going through HideIllustratedBookPanel;
  // HideGeneticResearchPanel does the same the other way round and brings the book back.
  if (illustratedBookPanelSequence) illustratedBookPanelSequence->PlayBackwards();
}

void GeneticEngineeringManager::HideGeneticResearchPanel() {
  UiManager* ui = UiManager::instance;
  if (!ui) return;
  BaseUtils::Shake(true);
  if (geneticResearchPanelSequence) geneticResearchPanelSequence->PlayBackwards();
  if (illustratedBookPanel) ui->ShowBottomPanel(*illustratedBookPanel, illustratedBookPanelSequence, false);
}

// --- the book ----------------------------------------------------------------------------------

void GeneticEngineeringManager::CalculationIllustratedBook() {
  platform::Node* list = illustratedBookPanel ? illustratedBookPanel->FindChecked("Content/List") : nullptr;
  auto* scroll = list ? list->GetComponent<platform::ScrollView>() : nullptr;
  platform::Node* content = scroll ? scroll->Content() : nullptr;
  auto* grid = content ? content->GetComponent<platform::GridLayoutGroup>() : nullptr;
  // A non-null grid implies a non-null panel, so the order of this test is what allows the panel
  // to be dereferenced.
  if (!grid || !illustratedBookPanel->Parent()) {
    platform::LogError("GeneticEngineeringManager: the book needs a grid as the content of \"Content/List\"");
    return;
  }
  const float width = illustratedBookPanel->Parent()->Size().x;
  const int columns = grid->ConstraintCount();
  // Shares the leftover width equally among the gaps between columns and the two edges. A width of
  // 1090 with 3 columns of 300 leaves 190 / 4 = 47.5; the side padding is cut to 47 while the
  // spacing keeps 47.5.
  const float gap = (width - float(columns) * grid->CellSize().x) / float(columns + 1);
  platform::Padding padding = grid->GetPadding();
  padding.left = padding.right = float(int(gap));
  padding.top = 0;
  padding.bottom = BookBottomPadding;
  grid->SetPadding(padding);
  grid->SetSpacing({gap, gap});
}

void GeneticEngineeringManager::StartCreateIllustratedBookItem() {
  platform::Routines().Start(CreateBook(this), "CreateIllustratedBookItem", this);
}

void GeneticEngineeringManager::CreateIllustratedBookItem(int position) {
  platform::Node* list = illustratedBookPanel ? illustratedBookPanel->FindChecked("Content/List") : nullptr;
  auto* scroll = list ? list->GetComponent<platform::ScrollView>() : nullptr;
  platform::Node* content = scroll ? scroll->Content() : nullptr;
  if (!content || !illustratedBookItemPrefab) return;
  platform::Node* item = platform::Instantiate(*illustratedBookItemPrefab, content);
  item->SetName("Item" + std::to_string(position));
  // Finds the new entry by child index, not by name, so entries must be created in order from
  // position 0 in a container that starts empty.
  RefreshIllustrateBookItemForPosition(position);
  if (auto* button = item->GetComponent<platform::Button>())
    BaseUtils::ResetBtnClickListener(*button, [this, position] { IllustratedBookItemClickListener(position); });
}

void GeneticEngineeringManager::RefreshIllustrateBookItemForPosition(int position) {
  platform::Node* list = illustratedBookPanel ? illustratedBookPanel->Find("Content/List") : nullptr;
  auto* scroll = list ? list->GetComponent<platform::ScrollView>() : nullptr;
  platform::Node* item = scroll && scroll->Content() ? scroll->Content()->GetChild(position) : nullptr;
  const CowData* data = Species(position);
  // A missing entry or species is skipped quietly. An unlock reported before its entry is built is
  // not lost, because creation reads the current state.
  if (!item || !data) return;
  DialogFill::SetTextAt(item, "TextBg/Text", platform::I18n().Translate("Cow_Stage") + std::to_string(data->stage));
  if (platform::Image* icon = DialogFill::ImageAt(item, "Icon")) {
    // With fewer sprites than species, the remaining entries keep the sprite of the template but
    // still get the tint and lock.
    if (position < int(cowIconSprites.size())) icon->SetSprite(cowIconSprites[position]);
    icon->SetColor(data->unlock ? platform::Color::White() : LockedTint);
  }
  DialogFill::SetActiveAt(item, "Icon/Lock", !data->unlock);
}

void GeneticEngineeringManager::IllustratedBookItemClickListener(int position) {
  // Looked up at tap time, so a species unlocked after its entry was built opens without rebinding
  // the button.
  const CowData* data = Species(position);
  if (!data) return;
  if (!data->unlock) {
    HintToast::Show("Hint_BreedLocked");
    return;
  }
  ShowGeneticResearchPanel(position);
}

void GeneticEngineeringManager::RepairResearchSkills() {
  CowManager* cows = Cows();
  if (!cows || !GameManager::instance) return;
  const std::vector<CowData>& design = GameManager::instance->TaskData().cowDatas.cowDatas;
  bool changed = false;
  std::vector<CowData>& roster = cows->CowDatas().cowDatas;
  for (std::size_t i = 0; i < roster.size(); ++i) {
    auto& skills = roster[i].cowGeneticResearch.skills;
    // Stands in for species beyond the design list. It is a named object because designSkills is a
    // reference and needs something that lives through this pass of the loop.
    const std::vector<CowGeneticResearchSkillItem> none;
    const auto& designSkills = i < design.size() ? design[i].cowGeneticResearch.skills : none;
    auto designSkill = [&designSkills](std::size_t s) {
      return s < designSkills.size() ? designSkills[s] : CowGeneticResearchSkillItem{};
    };
    bool repaired = false;
    // Appends only the missing tail: with a SkillCount of 4, for example, a species holding 2
    // skills gets the design's third and fourth. They start at level 0 whatever level the design
    // carries, and surplus skills are not removed.
    for (std::size_t s = skills.size(); s < std::size_t(SkillCount); ++s) {
      CowGeneticResearchSkillItem added = designSkill(s);
      added.level = 0;
      skills.push_back(added);
      repaired = true;
    }
    // The |= operator evaluates its right side every time, so each skill is checked and mended; a
    // short-circuiting || would stop repairing after the first hit.
    for (std::size_t s = 0; s < skills.size(); ++s) repaired |= RepairSkill(skills[s], designSkill(s));
    if (!repaired) continue;
    platform::LogWarning("GeneticEngineeringManager: species {} had research skills missing or out of range; "
                         "they are repaired and its other records kept",
                         i + 1);
    changed = true;
    cows->RefreshCowTitleMessage(int(i));
  }
  // Saved once after the whole roster, and not at all when nothing needed repair.
  if (changed) cows->SaveCowData();
}
