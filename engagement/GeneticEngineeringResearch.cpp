// GeneticEngineeringManager, research section: the research panel of one species, its two skill
// rows and the upgrade of a skill for gene fragments.

#include "engagement/GeneticEngineeringManager.h"

#include "core/BaseUtils.h"
#include "core/GameManager.h"
#include "engagement/DialogFill.h"
#include "farm/Cow.h"
#include "farm/CowManager.h"
#include "platform/core/Services.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/SortingGroup.h"
#include "ui/BaseUtilsFeedback.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Looked up on every call and null without a game manager, so callers that only display have to
// cope with a missing herd.
CowManager* Cows() { return GameManager::instance ? GameManager::instance->GetComponent<CowManager>() : nullptr; }

// Without a game manager the count reads as zero, which makes an upgrade with a positive cost show
// as not affordable.
int Fragments() { return GameManager::instance ? GameManager::instance->GeneFragmentValue() : 0; }

// A percentage in its plain text form. The single-precision product carries noise in its last
// digits (0.01 × 7 × 100 is 7.0000005); no bonus has more than four decimals.
std::string Percent(float value) { return BaseUtils::GeneralNumberText(std::round(double(value) * 1e4) / 1e4); }

// The species' model stands still in the panel, at the reference object's scale and layer.
void PlaceModel(platform::Node& content, const platform::Node& prefab) {
  platform::Node* holder = content.FindChecked("CowContent");
  platform::Node* reference = content.FindChecked("Cow");
  if (!holder) return;
  // The species shown before goes first, or each visit would stack another model in the holder.
  // Only the child at index 0 is removed, so the holder must contain nothing but the model.
  if (platform::Node* old = holder->GetChild(0)) old->Destroy();
  platform::Node* model = platform::Instantiate(prefab, holder);
  if (reference) model->SetLocalScale(reference->LocalScale());
  model->SetAnchoredPosition({0, 0});
  // The display copy comes from the same prefab list as the herd, so its Cow component is switched
  // off to keep it from acting as a working cow.
  if (auto* cow = model->GetComponent<Cow>()) cow->SetEnabled(false);
  auto* group = model->GetComponent<platform::SortingGroup>();
  auto* referenceGroup = reference ? reference->GetComponent<platform::SortingGroup>() : nullptr;
  if (group && referenceGroup) group->SetSortingOrder(referenceGroup->SortingOrder());
}

}  // namespace

// `level` is the level already reached, not the one being bought. A stage 1 species pays 5 for its
// first level and 10 for its second; stage 3 at level 4 pays 3 * 25 = 75.
int GeneticEngineeringManager::SkillUpgradeCost(int stage, int level) { return stage * (5 * level + 5); }

void GeneticEngineeringManager::InitGeneticResearchCowData(int position) {
  platform::Node* content = geneticResearchPanel ? geneticResearchPanel->FindChecked("Content") : nullptr;
  const CowData* data = Species(position);
  if (!content || !data) return;
  // Set only once the panel and the record are known to exist, so a failed call leaves the earlier
  // choice in place for later refills.
  choosePosition = position;
  CowManager* cows = Cows();
  if (cows && position < int(cows->CowsPrefab().size()) && cows->CowsPrefab()[position])
    PlaceModel(*content, *cows->CowsPrefab()[position]);
  // Named as on the field ("Stage 1 · Meadow Cow"), so a breed reads the same everywhere.
  DialogFill::SetTextAt(
      content, "NameBg/Text",
      platform::I18n().Format(
          "Cow_StageName",
          {{"stage", std::to_string(data->stage)},
           {"cowName", platform::I18n().Translate("CowName/CowName_" + std::to_string(position + 1))}}));
  RefreshCowResearchSkillsData(content, position);
}

void GeneticEngineeringManager::RefreshCowResearchSkillsData(platform::Node* content, int position) {
  for (int skill = 0; skill < SkillCount; ++skill) RefreshSkillItemData(content, position, skill);
}

// Rows and skill records share one index, so the order of the scene's rows decides which skill
// each shows. A record with too few skills leaves its row untouched.
void GeneticEngineeringManager::RefreshSkillItemData(platform::Node* content, int position, int s) {
  const CowData* data = Species(position);
  platform::Node* skills = content ? content->FindChecked("SkillsContent") : nullptr;
  platform::Node* row = skills ? skills->GetChild(s) : nullptr;
  if (!data || !row || s >= int(data->cowGeneticResearch.skills.size())) return;
  const CowGeneticResearchSkillItem& skill = data->cowGeneticResearch.skills[s];
  const int fragments = Fragments();
  const bool atMax = skill.level >= skill.maxLevel;
  const int need = SkillUpgradeCost(data->stage, skill.level);
  const bool affordable = !atMax && fragments >= need;

  const std::string caption = platform::I18n().Translate(s == 0 ? "Cow_Speed" : "Cow_CowProduction");
  // The note is the gain of one level, the caption the total so far: an increase of 0.01 at level
  // 7 reads "+7% (+1%)".
  const std::string note = atMax ? "(MAX)" : "(+" + Percent(skill.increase * 100.0f) + "%)";
  DialogFill::SetTextAt(row, "Text",
                        caption + ": +" + Percent(skill.increase * float(skill.level) * 100.0f) + "% " +
                            BaseUtils::DeviceDescribe(note, NoteColor));
  if (platform::Image* bar = DialogFill::ImageAt(row, "ProgressBg/Progress"))
    bar->SetFillAmount(skill.maxLevel > 0 ? float(skill.level) / float(skill.maxLevel) : 1.0f);
  DialogFill::SetTextAt(row, "ProgressBg/ProgressText", std::to_string(skill.level) + "/" + std::to_string(skill.maxLevel));
  // The owned count is capped at the cost, so 80 fragments against a cost of 25 read "25/25",
  // while 12 read "12/25".
  DialogFill::SetTextAt(row, "Icon/ProgressText",
                        atMax ? "MAX" : std::to_string(std::min(fragments, need)) + "/" + std::to_string(need));
  const std::vector<std::string>& icons = affordable ? skillsIconSpites1 : skillsIconSpites2;
  if (platform::Image* icon = DialogFill::ImageAt(row, "Icon"))
    if (s < int(icons.size())) icon->SetSprite(icons[s]);
  DialogFill::SetActiveAt(row, "Icon/Remind", affordable);
  // The button keeps the cost worked out in this fill, so the row has to be filled again whenever
  // the level changes. It is bound even when the upgrade is out of reach; UpgradeCowSkills then
  // turns the tap down.
  DialogFill::BindAt(row, "Icon", [this, position, s, need] { UpgradeCowSkills(position, s, need); });
}

void GeneticEngineeringManager::UpgradeCowSkills(int position, int s, int need) {
  CowData* data = Species(position);
  if (!data || s < 0 || s >= int(data->cowGeneticResearch.skills.size())) return;
  CowGeneticResearchSkillItem& skill = data->cowGeneticResearch.skills[s];
  // Every refusal comes before the first change, so a rejected tap costs nothing. Fragments are
  // counted afresh here because they may have changed since the row was filled.
  if (Fragments() < need || skill.level >= skill.maxLevel) return;
  BaseUtils::Shake(true);
  GameManager::instance->AddGeneFragmentValue(-need);
  skill.level += 1;
  CowManager* cows = Cows();
  // Saved after the increment, so that the stored roster holds the level just paid for.
  cows->SaveCowData();
  platform::Node* content = geneticResearchPanel ? geneticResearchPanel->FindChecked("Content") : nullptr;
  // Both rows are refilled, since the fragments spent may put the other skill out of reach as
  // well. This also binds the button to the next level's cost.
  RefreshCowResearchSkillsData(content, position);
  if (s == 1) cows->RefreshCowTitleMessage(position);
}
