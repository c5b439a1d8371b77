#pragma once
// Design data that is read, never saved: the task list, the shop catalogue and the initial cow
// species list (assets/data/TaskData.json). The active tasks are copies of TaskDataDetails kept
// in the preferences store.

#include "core/CowData.h"
#include "core/RecordEnums.h"

#include <cstdint>
#include <string>
#include <vector>

struct TaskDataDetails {
  std::string description;
  TaskType type = TaskType::SellMilk;
  int progressNumberOfTimes = 0;    // progress of a counted task
  int numberOfTimes = 0;            // target of a counted task
  std::string progressMoney = "0";  // progress of an amount task, decimal BigInt
  std::string money = "0";          // target of an amount task, decimal BigInt
  int rewardNum = 0;
  TaskRewardType taskRewardType = TaskRewardType::Money;
  bool isDone = false;

  bool operator==(const TaskDataDetails&) const = default;
};

struct ShopItemData {
  std::string description;
  int costMoney = 0;
  ProductTypes type = ProductTypes::Chip;
  std::int64_t duration = 0;  // seconds a booster lasts
  int multiple = 0;
  int num = 0;
  int picIndex = 0;
  bool isShowLight = false;

  bool operator==(const ShopItemData&) const = default;
};

struct ShopClassificationData {
  std::string description;
  std::vector<ShopItemData> shopList;

  bool operator==(const ShopClassificationData&) const = default;
};

struct TaskData {
  std::vector<TaskDataDetails> taskDatas;
  std::vector<ShopClassificationData> shopDatas;
  CowDatas cowDatas;

  bool operator==(const TaskData&) const = default;
};
