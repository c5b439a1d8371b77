#pragma once
// The task list: up to four active tasks drawn in order from the design list
// (GameManager::TaskData().taskDatas), their rows in the task dialog, the reminder badge and the
// play-time counter. Every countable event reaches it through ValueUtils::AddTaskCount, whose
// sink it installs on its first frame. Claiming a done task (or skipping an open one with a
// rewarded video) pays its reward in money and puts the next design task in the same row.
//
// Stored (preferences): "taskingData" the active list as JSON text, "taskIndex" (int) the next
// design task to draw. A garbled value of either is logged and read as the nearest sane one.
//
// Lifecycle: Start loads and tops up the list (CheckTask), installs the task sink, binds the
// rows and registers the skip video's payout; OnDestroy removes the sink.
//
// Properties (scene content):
//   taskDialog  the task dialog: its rows are the children of "Content/Content/ListContent",
//               each with "Title", "ProgressBg/Progress" (filled Image), "ProgressBg/ProgressText",
//               "Claim" and "Skip" (Buttons), "Reward/Num" and an Image on the row itself
//   taskBgs     the two row backgrounds: open task, done task

#include "core/RecordEnums.h"
#include "core/TaskData.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Node;
class Sequence;
}  // namespace platform

class TaskManager : public platform::ComponentOf<TaskManager> {
 public:
  static constexpr int MaxTaskCount = 4;
  // Game seconds per PlayGameTime report.
  static constexpr float PlayTimeSeconds = 60.0f;
  static constexpr const char* PlayTimeRoutineName = "CalculateGameTime";
  // Seconds a row's progress bar takes to reach its new fill.
  static constexpr float ProgressSeconds = 0.1f;
  // Where a stored task list that could not be read is kept for inspection.
  static constexpr const char* CorruptTasksKey = "taskingData.corrupt";

  void Start() override;
  void OnDestroy() override;
  void Load(platform::PropertyReader& reader) override;
  void RemapReferences(const platform::NodeRemap& remap) override;

  const std::vector<TaskDataDetails>& TaskingData() const { return taskingData; }
  int TaskIndex() const { return taskIndex; }

  // --- the list ---
  // Reads the stored list and index and draws design tasks until four are active.
  void CheckTask();
  // A fresh active task from a design entry; UnlockStage and ReachLevel start from the stored
  // stage and level, so a target already reached is done at once.
  static TaskDataDetails AddNewTaskData(const TaskDataDetails& design);
  // One report: every open task of `type` counts it (AddCount), in list order.
  void AddTaskCount(TaskType type, int num, std::string_view money);
  // The counting rule of the task's type; marks it done once its target is met.
  static void AddCount(TaskDataDetails& task, int num, std::string_view money);
  // The bar's fill for the task's progress (0 to 1, larger when a level passed its target).
  static float ProgressValue(const TaskDataDetails& task);
  void SaveTaskingData();
  void SaveTaskIndex();

  // --- rows and badge ---
  // Shows one row per active task, fills and binds it; hides the other rows.
  void InitTaskListData();
  void SetTaskItemData(platform::Node& row, const TaskDataDetails& task);
  // Rewrites the shown rows' texts in the current number notation.
  void RefreshTaskTexts();
  void RefreshTaskListItemProgressForPosition(int position);
  // The reminder badge shows while any active task is done.
  void CheckTaskRemind();

  // --- claim and skip ---
  void TaskItemClaimClickListener(int position);
  // Only while a rewarded video is loaded: remembers the row and asks for the video.
  void TaskItemSkipClickListener(int position);
  // The skip video paid out: the remembered row is claimed with its full reward.
  void SkipTaskCallback();
  // Pays the reward of row `position` and replaces its task by the next design task in place;
  // with the design list used up, the list shrinks by one.
  void MissionAccomplished(int position);

  // --- the task dialog (opened from the bottom bar) ---
  void ShowTaskDialog();
  void HideTaskDialog();
  platform::Node* TaskDialog() const { return taskDialog; }

 private:
  // Exactly one play-time counter runs while any active task counts play time.
  void RefreshPlayTimeCounter();
  static platform::Routine CalculateGameTime();
  platform::Node* RowAt(int position) const;
  // Return's choice in the dialog: the first reward ready to claim, else the close button.
  platform::Node* DefaultButton() const;
  void ReadTaskIndex();
  void ReadTaskingData();

  platform::Node* taskDialog = nullptr;
  std::shared_ptr<platform::Sequence> taskDialogSequence;
  std::vector<std::string> taskBgs{"task_row_open", "task_row_done"};
  platform::Node* taskContent = nullptr;
  std::vector<TaskDataDetails> taskingData;
  int taskIndex = 0;
  int skipTaskPosition = -1;
  platform::RoutineHandle playTimeCounter_;
};
