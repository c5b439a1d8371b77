// CowManager: the cows of the rows and the building of the initial rows.

#include "farm/CowManager.h"

#include "core/ValueUtils.h"
#include "farm/Cow.h"
#include "farm/ObjectPool.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/scene/Node.h"
#include "platform/time/Routine.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenManager.h"
#include "ui/GuideManager.h"

#include <algorithm>
#include <string>

namespace {

// Seconds of game time between two rows built at start, so no frame builds the whole list.
constexpr float RowBuildInterval = 0.02f;

// Builds two rows together, then one per interval: for createNum 8, two at first and six after
// waits. The position is read from RowCount each time, so a row added during a wait does not lead
// to a repeated position. The routine uses self after its waits and must not outlive the manager.
platform::Routine FirstCreateCowSpecies(CowManager* self, int createNum) {
  for (int i = 0; i < std::min(createNum, 2); ++i) self->CreateRow(self->RowCount());
  co_await platform::WaitForSeconds(RowBuildInterval);
  for (int i = 0; i < createNum - 2; ++i) {
    self->CreateRow(self->RowCount());
    co_await platform::WaitForSeconds(RowBuildInterval);
  }
  // The gold balance was last shown to the buttons before any row existed.
  self->RefreshCowBtnForGoldChange();
  // Comes last because the guide is handed the container and needs the rows to be in it.
  if (GuideManager::instance) GuideManager::instance->InitGuide(self->LevelContentItemContent());
}

// Drawn anew for each cow, so cows that CreateCow starts together with timer 0 need not share one
// work time.
float WorkTimeDraw() { return float(platform::Rng().Range(Cow::MinWorkTime, Cow::MaxWorkTime + 1)); }

}  // namespace

// The child index is the only link between a row and its species, so the container may hold
// nothing but rows, in roster order.
platform::Node* CowManager::Row(int position) const {
  return levelContentItemContent ? levelContentItemContent->GetChild(position) : nullptr;
}

int CowManager::RowCount() const { return levelContentItemContent ? levelContentItemContent->ChildCount() : 0; }

// The new row becomes the last child, so position has to equal RowCount() before the call;
// otherwise Row(position) would find a different row from the one set up here.
platform::Node* CowManager::CreateRow(int position) {
  if (!levelContentItemPrefab || !levelContentItemContent) {
    platform::LogError("CowManager: the species rows need levelContentItemPrefab and levelContentItemContent");
    return nullptr;
  }
  platform::Node* row = platform::Instantiate(*levelContentItemPrefab, levelContentItemContent);
  row->SetAsLastSibling();
  // Copies share the template's name; a name per species makes every row reachable by path.
  row->SetName("Row" + std::to_string(position));
  InitCowSpeciesSetData(row, position);
  return row;
}

void CowManager::StartFirstCreateCowSpecies(int createNum) {
  platform::Routines().Start(FirstCreateCowSpecies(this, createNum), "FirstCreateCowSpecies", this);
}

void CowManager::SetRowMilkColumn(platform::Node* row, float scaleY, float seconds) {
  platform::Node* column = row->Find("Left/PipelineA/MilkProgress");
  if (!column) return;
  // A tween still running from an earlier change would go on writing the scale and fight with the
  // new value.
  platform::Tweens().KillTarget(column);
  // A locked species arrives here with scale 0 and 0 seconds, and its column is emptied at once
  // without a tween.
  if (seconds <= 0) {
    column->SetLocalScale({1, scaleY, 1});
    return;
  }
  platform::DoScale(*column, platform::Vec3{1, scaleY, 1}, seconds)->SetEase(platform::Ease::Linear);
}

void CowManager::SetRowDrops(platform::Node* row, bool active, float rate) {
  platform::Node* water = row->Find("Left/WaterDroplets/Water");
  if (!water) return;
  water->SetActive(active);
  if (auto* drops = water->GetComponent<platform::ParticleSystem>()) drops->SetRateOverTime(rate);
}

// Sets a row up from the roster alone and can be repeated: filled slots are left as they are,
// while tubes, column and drops are set to absolute values.
void CowManager::CreateCow(platform::Node* row, int position) {
  if (!row || !ValidPosition(position)) return;
  const CowData& data = cowDatas.cowDatas[position];
  platform::Node* slots = row->FindChecked("CowContent/Content");
  platform::Node* tubes = row->FindChecked("TubeContent");
  platform::Node* prefab = position < int(cowsPrefab.size()) ? cowsPrefab[position] : nullptr;
  int count = 0;
  if (data.unlock && slots) {
    count = CowsForLevel(data.level);
    for (int i = 0; i < count && i < slots->ChildCount(); ++i) {
      platform::Node* slot = slots->GetChild(i);
      // A slot holds one cow; a row placed again keeps the cows it has.
      if (slot->ChildCount() == 0 && prefab) {
        platform::Node* node = ObjectPool::Instance().Spawn(prefab, prefab->Name(), slot);
        if (Cow* cow = node ? node->GetComponent<Cow>() : nullptr) {
          // A node from the pool may carry a tween from its previous use, which would overwrite
          // the scale and position set next.
          platform::Tweens().KillTarget(node);
          node->SetLocalScale(prefab->LocalScale());
          node->SetLocalPosition({0, 0, 0});
          cow->SetIsWork(true);
          cow->SetTimer(0);
          cow->SetCowIndex(position);
          cow->SetWorkTime(WorkTimeDraw());
          cow->SetCowAnimIdle();
        }
      }
      if (platform::Node* tube = tubes ? tubes->GetChild(i) : nullptr) tube->SetActive(true);
    }
  } else if (data.unlock && !prefab) {
    platform::LogError("CowManager: no cow template for species {}", position);
  }
  // Uses the cow count that follows from the level. At level 12 that is 3 cows: the column grows
  // to 0.3 over 0.9 seconds and the drops run at 1.2 particles per second.
  SetRowMilkColumn(row, float(count) * 0.1f, MilkPoolTime * float(count));
  SetRowDrops(row, data.unlock, float(count) * DropsPerCow);
}

void CowManager::CreateNewRow(int position) {
  platform::Node* row = Row(position);
  platform::Node* slots = row ? row->Find("CowContent/Content") : nullptr;
  platform::Node* prefab = position >= 0 && position < int(cowsPrefab.size()) ? cowsPrefab[position] : nullptr;
  if (!slots || !prefab) return;
  platform::Node* slot = nullptr;
  // The condition on slot ends the search at the first empty slot, so cows fill the row from the
  // front.
  for (int i = 0; i < slots->ChildCount() && !slot; ++i)
    if (slots->GetChild(i)->ChildCount() == 0) slot = slots->GetChild(i);
  if (!slot) return;
  platform::Node* node = ObjectPool::Instance().Spawn(prefab, prefab->Name(), slot);
  Cow* cow = node ? node->GetComponent<Cow>() : nullptr;
  if (!cow) return;
  platform::Tweens().KillTarget(node);
  node->SetLocalScale(prefab->LocalScale());
  const float startX = createCowPos ? createCowPos->Position().x : slot->Position().x;
  // The cow is already a child of its slot, which therefore counts as taken during the walk. Only
  // its world position starts elsewhere: at the marker's x and the slot's own height, or on the
  // slot itself when there is no marker.
  node->SetPosition({startX, slot->Position().y, 0});
  cow->SetCowLayer(CowLayer::Approach);
  cow->SetIsWork(false);
  cow->SetTimer(0);
  cow->SetCowIndex(position);
  cow->SetWorkTime(WorkTimeDraw());
  cow->SetCowAnimWalk();
  // Started last, once layer, timer, index and work time are set. Unlike the cows of CreateCow,
  // this one begins with its work flag off.
  cow->CowMoveToProduce();
}

void CowManager::ClickCow() { ValueUtils::AddTaskCount(TaskType::ClickCow, 1, "0"); }

void CowManager::ChangeCowSkin(platform::Node*, int) {}
