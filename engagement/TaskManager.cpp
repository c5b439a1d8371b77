/*
 * Keeps a short list of active tasks, counts reported events towards them and swaps finished ones
 * for the next entries of the design list. Reports arrive through the ValueUtils sink into
 * AddTaskCount, which updates matching tasks, their rows, the badge and the stored list. Claim and
 * skip both end in MissionAccomplished, which pays and refills. A task's position in taskingData
 * is also its row in the dialog, and the button bindings rely on that. taskIndex points at the
 * next design entry to draw, so it has to be saved along with the list.
 */
#include "engagement/TaskManager.h"

#include "ads/AdsManager.h"
#include "core/BaseUtils.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "core/JsonUtils.h"
#include "core/Key.h"
#include "core/NumberNotation.h"
#include "core/PlayerPrefsUtils.h"
#include "core/Saturating.h"
#include "core/ValueUtils.h"
#include "engagement/DialogFill.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/time/Routine.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/BaseUtilsFeedback.h"
#include "ui/GuideManager.h"
#include "ui/UiManager.h"

#include <algorithm>
#include <string>

namespace {

// Amount tasks keep target and progress as number text in money and progressMoney, compared as
// BigInt. The other types use the integer fields progressNumberOfTimes and numberOfTimes.
bool IsAmountTask(const TaskDataDetails& task) { return task.type == TaskType::MakeMoney; }

// Types whose progress is the reported value (a stage or a level) rather than a count.
bool TakesReportedValue(TaskType type) {
  return type == TaskType::UnlockStage || type == TaskType::ReachLevel || type == TaskType::ResetStage;
}

// Meeting the target exactly is enough: 5 of 5 is done, and so is 7 of 5. A task with a target of
// 0 times is met from the start.
bool TargetMet(const TaskDataDetails& task) {
  if (IsAmountTask(task)) return BigInt::Parse(task.progressMoney) >= BigInt::Parse(task.money);
  return task.progressNumberOfTimes >= task.numberOfTimes;
}

const std::vector<TaskDataDetails>* DesignTasks() {
  return GameManager::instance ? &GameManager::instance->TaskData().taskDatas : nullptr;
}

int DesignTaskCount() {
  const std::vector<TaskDataDetails>* design = DesignTasks();
  return design ? int(design->size()) : 0;
}

}  // namespace

// --- lifecycle -------------------------------------------------------------------------------

void TaskManager::Load(platform::PropertyReader& reader) {
  reader.ReadNode("taskDialog", taskDialog);
  reader.Read("taskBgs", taskBgs);
}

void TaskManager::RemapReferences(const platform::NodeRemap& remap) { platform::RemapNodes(remap, taskDialog); }

void TaskManager::Start() {
  // The list is loaded before the sink is installed, so no report meets an unloaded list. It must
  // also be there before InitTaskListData fills the rows.
  CheckTask();
  ValueUtils::SetTaskCountSink([this](TaskType type, int num, std::string_view money) { AddTaskCount(type, num, money); });
  if (AdsManager::instance)
    AdsManager::instance->SetRewardCallback(RewardAdType::SkipTask, this, [this] { SkipTaskCallback(); });
  // InitTaskListData and the row lookups work through this node, so it is set before they run. If
  // it stays null, counting and saving still go on without rows.
  taskContent = taskDialog ? taskDialog->FindChecked("Content/Content/ListContent") : nullptr;
  InitTaskListData();
  NumberNotations::Changed().Subscribe(this, [this] { RefreshTaskTexts(); });
  if (auto* keys = taskDialog ? taskDialog->GetComponent<platform::DialogKeys>() : nullptr) {
    // The chooser belongs to the dialog's key component, so it uses a handle and gives null once
    // this manager is gone.
    platform::Handle<TaskManager> self(this);
    keys->SetSubmitChooser([self]() -> platform::Node* {
      const TaskManager* tasks = self.Get();
      return tasks ? tasks->DefaultButton() : nullptr;
    });
  }
}

// The sink captured this object; an empty one takes its place so that later reports do not reach a
// destroyed manager.
void TaskManager::OnDestroy() { ValueUtils::SetTaskCountSink({}); }

// --- the list --------------------------------------------------------------------------------

void TaskManager::ReadTaskIndex() {
  const int stored = PlayerPrefsUtils::GetInt(Key::TaskIndex, 0);
  // The upper bound is the count itself, not the last position, because an index equal to the
  // count means that every design task was drawn. With 30 design tasks, 35 becomes 30 and -2
  // becomes 0.
  taskIndex = std::clamp(stored, 0, DesignTaskCount());
  if (taskIndex == stored) return;
  platform::LogWarning("preference \"{}\" holds {}, outside 0..{}; using {}", Key::TaskIndex, stored,
                       DesignTaskCount(), taskIndex);
  SaveTaskIndex();
}

void TaskManager::ReadTaskingData() {
  taskingData.clear();
  const std::string json = PlayerPrefsUtils::GetString(Key::TaskingData, "");
  if (json.empty()) return;
  // A list that cannot be read starts empty and is drawn afresh from the stored index; the text is
  // kept aside first, since the next save replaces it.
  if (auto stored = JsonUtils::FromJson<std::vector<TaskDataDetails>>(json, Key::TaskingData)) {
    taskingData = *stored;
  } else {
    platform::LogError(
        "TaskManager: the stored \"{}\" cannot be read; it is kept under \"{}\" and the active "
        "tasks are drawn again from the task list",
        Key::TaskingData, CorruptTasksKey);
    PlayerPrefsUtils::SetString(CorruptTasksKey, json);
  }
  // With six stored tasks the first four stay and the last two are dropped, so the kept ones hold
  // their rows.
  if (int(taskingData.size()) > MaxTaskCount) {
    platform::LogWarning("preference \"{}\" holds {} tasks; keeping the first {}", Key::TaskingData,
                         taskingData.size(), MaxTaskCount);
    taskingData.resize(MaxTaskCount);
  }
}

void TaskManager::CheckTask() {
  ReadTaskingData();
  ReadTaskIndex();
  const std::vector<TaskDataDetails>* design = DesignTasks();
  if (!design || taskIndex >= int(design->size())) return;
  // The index moves on with each drawn task. With two tasks stored and index 10, entries 10 and 11
  // are added and the index ends at 12. The loop stops early when the design list runs out.
  while (int(taskingData.size()) < MaxTaskCount && taskIndex < int(design->size()))
    taskingData.push_back(AddNewTaskData((*design)[size_t(taskIndex++)]));
  // List and index are saved together: a list saved with an old index would draw the same tasks
  // again, and the reverse would skip some.
  SaveTaskingData();
  SaveTaskIndex();
}

TaskDataDetails TaskManager::AddNewTaskData(const TaskDataDetails& design) {
  // The design entry is copied, so progress never changes the design list.
  TaskDataDetails task = design;
  if (task.type == TaskType::UnlockStage) task.progressNumberOfTimes = PlayerPrefsUtils::GetInt(Key::CowUnlockStage, 1);
  if (task.type == TaskType::ReachLevel)
    task.progressNumberOfTimes = PlayerPrefsUtils::GetInt(Key::GameLevel, Config::NormalLevel);
  // Worked out after the starting progress is set, and it replaces whatever isDone the design
  // entry held.
  task.isDone = TargetMet(task);
  return task;
}

void TaskManager::AddCount(TaskDataDetails& task, int num, std::string_view money) {
  if (IsAmountTask(task)) {
    // Amounts add up as BigInt and go back to text: "900" plus a report of "150" gives "1050". num
    // plays no part here.
    task.progressMoney = (BigInt::Parse(task.progressMoney) + BigInt::Parse(money)).ToString();
  } else if (TakesReportedValue(task.type)) {
    task.progressNumberOfTimes = num;  // also when lower than before: it follows the level or stage
  } else {
    // One report counts as one, whatever num says.
    task.progressNumberOfTimes = Saturating::Add(task.progressNumberOfTimes, 1);
  }
  // The flag is set here but not cleared, so a finished task stays finished. AddTaskCount skips
  // done tasks, so a later, lower level or stage cannot undo it.
  if (TargetMet(task)) task.isDone = true;
}

void TaskManager::AddTaskCount(TaskType type, int num, std::string_view money) {
  bool touched = false;
  for (size_t i = 0; i < taskingData.size(); ++i) {
    TaskDataDetails& task = taskingData[i];
    // There is no break after a match: two open tasks of the same type both count the one report.
    if (task.type != type || task.isDone) continue;
    AddCount(task, num, money);
    RefreshTaskListItemProgressForPosition(int(i));
    touched = true;
  }
  // A report that no open task waits for ends here and writes nothing to the preferences.
  if (!touched) return;
  CheckTaskRemind();
  // The report may have finished the last open play-time task, in which case the counter has to
  // stop. This can run from within the counter's own report, since CalculateGameTime reaches this
  // method through the sink.
  if (type == TaskType::PlayGameTime) RefreshPlayTimeCounter();
  SaveTaskingData();
}

float TaskManager::ProgressValue(const TaskDataDetails& task) {
  // The amount rule keeps both figures in float range, whatever their size.
  if (IsAmountTask(task))
    return UiManager::LevelProgressValue(BigInt::Parse(task.progressMoney), BigInt::Parse(task.money));
  // A target of 0 or less shows a full bar and avoids dividing by zero.
  if (task.numberOfTimes <= 0) return 1.0f;
  // 3 of 4 gives 0.75, while level 7 for a target of 5 gives 1.4. SetTaskItemData cuts the value
  // to 1 before it reaches the bar.
  return float(task.progressNumberOfTimes) / float(task.numberOfTimes);
}

void TaskManager::SaveTaskingData() { PlayerPrefsUtils::SetString(Key::TaskingData, JsonUtils::ToJson(taskingData)); }

void TaskManager::SaveTaskIndex() { PlayerPrefsUtils::SetInt(Key::TaskIndex, taskIndex); }

// --- rows and badge --------------------------------------------------------------------------

platform::Node* TaskManager::RowAt(int position) const {
  return taskContent && position >= 0 ? taskContent->GetChild(position) : nullptr;
}

platform::Node* TaskManager::DefaultButton() const {
  for (int i = 0; taskContent && i < taskContent->ChildCount(); ++i) {
    platform::Node* claim = taskContent->GetChild(i)->Find("Claim");
    // ActiveInHierarchy also rules out buttons whose row is hidden, not just those switched off
    // themselves. Rows are tried from the first child on, so the earliest ready reward wins.
    if (claim && claim->ActiveInHierarchy()) return claim;
  }
  return taskDialog ? taskDialog->Find("Content/Close") : nullptr;
}

void TaskManager::InitTaskListData() {
  if (taskContent) {
    for (int i = 0; i < taskContent->ChildCount(); ++i) {
      platform::Node* row = taskContent->GetChild(i);
      row->SetActive(i < int(taskingData.size()));
      // Hidden rows are left unfilled and unbound, since there is no task at their position.
      if (i >= int(taskingData.size())) continue;
      SetTaskItemData(*row, taskingData[size_t(i)]);
      // The buttons are bound to the position, not to a task. When MissionAccomplished puts a new
      // task in the same place, the binding still fits and need not be renewed.
      DialogFill::BindAt(row, "Claim", [this, i] { TaskItemClaimClickListener(i); });
      DialogFill::BindAt(row, "Skip", [this, i] { TaskItemSkipClickListener(i); });
    }
  }
  // Outside the taskContent test, so the play-time counter and the badge are kept up even without
  // rows.
  RefreshPlayTimeCounter();
  CheckTaskRemind();
}

void TaskManager::RefreshTaskTexts() {
  if (!taskContent) return;
  for (int i = 0; i < taskContent->ChildCount() && i < int(taskingData.size()); ++i)
    SetTaskItemData(*taskContent->GetChild(i), taskingData[size_t(i)]);
}

void TaskManager::SetTaskItemData(platform::Node& row, const TaskDataDetails& task) {
  const bool amount = IsAmountTask(task);
  // Target and progress take the same form, with units for amounts and plain digits for counts, so
  // the two halves of the progress text match.
  const std::string target = amount ? BaseUtils::GetLargeNumbersWithUnits(BigInt::Parse(task.money))
                                    : std::to_string(task.numberOfTimes);
  const std::string progress = amount ? BaseUtils::GetLargeNumbersWithUnits(BigInt::Parse(task.progressMoney))
                                      : std::to_string(task.progressNumberOfTimes);
  if (platform::Text* title = DialogFill::TextAt(&row, "Title"))
    title->SetTerm("TaskDescriptions_" + std::to_string(int(task.type)), {{"num", target}});
  if (platform::Image* bar = DialogFill::ImageAt(&row, "ProgressBg/Progress"))
    platform::DoFillAmount(*bar, std::min(ProgressValue(task), 1.0f), ProgressSeconds)->SetEase(platform::Ease::Linear);
  DialogFill::SetTextAt(&row, "ProgressBg/ProgressText", progress + "/" + target);
  // Claim and Skip follow opposite values of isDone, so a row offers exactly one of them.
  DialogFill::SetActiveAt(&row, "Claim", task.isDone);
  DialogFill::SetActiveAt(&row, "Skip", !task.isDone);
  DialogFill::SetTextAt(&row, "Reward/Num", std::to_string(task.rewardNum));
  const size_t background = task.isDone ? 1 : 0;
  if (auto* image = row.GetComponent<platform::Image>(); image && background < taskBgs.size())
    image->SetSprite(taskBgs[background]);
}

void TaskManager::RefreshTaskListItemProgressForPosition(int position) {
  platform::Node* row = RowAt(position);
  if (row && position < int(taskingData.size())) SetTaskItemData(*row, taskingData[size_t(position)]);
}

void TaskManager::CheckTaskRemind() {
  if (!UiManager::instance) return;
  // Looks at the whole list rather than at the changed task, because another row may still hold an
  // unclaimed reward.
  const bool anyDone = std::any_of(taskingData.begin(), taskingData.end(), [](const auto& task) { return task.isDone; });
  if (anyDone)
    UiManager::instance->ShowTaskRemind();
  else
    UiManager::instance->HideTaskRemind();
}

// --- play-time counter -----------------------------------------------------------------------

platform::Routine TaskManager::CalculateGameTime() {
  while (true) {
    co_await platform::WaitForSeconds(PlayTimeSeconds);
    // The method is static and has no manager at hand, so the minute is reported through
    // ValueUtils like other events. The loop has no end of its own; RefreshPlayTimeCounter stops
    // it by name.
    ValueUtils::AddTaskCount(TaskType::PlayGameTime, 1, "0");
  }
}

// One counter for all play-time tasks: a second one would count every minute twice, and
// stopping it with one claimed task would freeze the minutes of another.
void TaskManager::RefreshPlayTimeCounter() {
  // Done play-time tasks do not count here, as they take no more reports.
  const bool needed = std::any_of(taskingData.begin(), taskingData.end(),
                                  [](const auto& task) { return task.type == TaskType::PlayGameTime && !task.isDone; });
  platform::RoutineScheduler& routines = platform::Routines();
  if (!needed) {
    routines.StopAll(PlayTimeRoutineName);
    playTimeCounter_ = {};
  } else if (!routines.IsRunning(playTimeCounter_)) {
    playTimeCounter_ = routines.Start(CalculateGameTime(), PlayTimeRoutineName, this);
  }
}

// --- claim and skip --------------------------------------------------------------------------

void TaskManager::TaskItemClaimClickListener(int position) { MissionAccomplished(position); }

// Does nothing while no video is loaded. The position has to be stored before the video is
// requested, because the reward callback carries no argument and SkipTaskCallback reads the row
// from skipTaskPosition.
void TaskManager::TaskItemSkipClickListener(int position) {
  if (!AdsManager::instance || !AdsManager::instance->IsLoaded()) return;
  BaseUtils::Shake(true);
  skipTaskPosition = position;
  AdsManager::instance->ShowRewardedAd(RewardAdType::SkipTask);
}

void TaskManager::SkipTaskCallback() { MissionAccomplished(skipTaskPosition); }

// Does not look at isDone, which is what lets a skipped, unfinished task be paid through the same
// path as a claimed one. Claims depend on the button being shown for done tasks alone.
void TaskManager::MissionAccomplished(int position) {
  // Also catches the initial skipTaskPosition of -1, when no row has been chosen yet.
  if (position < 0 || position >= int(taskingData.size())) return;
  BaseUtils::Shake(true);
  // Read before the erase, which removes the task that holds the reward.
  const int reward = taskingData[size_t(position)].rewardNum;
  if (UiManager::instance)
    UiManager::instance->ShowGetRewardDialog(reward, true, SignInRewardType::Money);
  else if (GameManager::instance)
    GameManager::instance->AddMoneyValue(reward);
  taskingData.erase(taskingData.begin() + position);
  const std::vector<TaskDataDetails>* design = DesignTasks();
  if (design && taskIndex < int(design->size())) {
    // Inserting at the erased position keeps the other tasks in their rows: claiming position 1 of
    // A, B, C, D with E next gives A, E, C, D. One row then needs redrawing.
    taskingData.insert(taskingData.begin() + position, AddNewTaskData((*design)[size_t(taskIndex++)]));
    SaveTaskingData();
    SaveTaskIndex();
    RefreshTaskListItemProgressForPosition(position);
    // The removed task may have been the last open play-time task, or the new one may be the
    // first, so the counter is checked both ways.
    RefreshPlayTimeCounter();
    CheckTaskRemind();
    return;
  }
  // With no replacement, later tasks move up a row: A, B, C, D becomes A, C, D after claiming
  // position 1. All rows are therefore filled again and the freed last one is hidden.
  InitTaskListData();
  SaveTaskingData();
}

// --- the task dialog -------------------------------------------------------------------------

void TaskManager::ShowTaskDialog() {
  if (!taskDialog || !UiManager::instance) return;
  // Built on the first opening and kept, so later openings and HideTaskDialog use the same
  // sequence.
  if (!taskDialogSequence) UiManager::instance->InitDialogAnimation(*taskDialog, taskDialogSequence);
  UiManager::instance->ShowDialog(*taskDialog, taskDialogSequence);
  // Reached just when the dialog was really asked to open, so the early return above does not
  // complete the guide step.
  if (GuideManager::instance) GuideManager::instance->TaskGuideComplete();
}

void TaskManager::HideTaskDialog() {
  if (UiManager::instance) UiManager::instance->HideDialog(taskDialogSequence);
}
