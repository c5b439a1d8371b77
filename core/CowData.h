#pragma once
// The cow species list. A species' position in `CowDatas::cowDatas` is its identity (row, template,
// name term), so entries are never reordered or removed.

#include <string>
#include <vector>

struct CowGeneticResearchSkillItem {
  int level = 0;
  int maxLevel = 10;
  float increase = 0.01f;  // bonus per level, as a fraction

  bool operator==(const CowGeneticResearchSkillItem&) const = default;
};

struct CowGeneticResearch {
  std::vector<CowGeneticResearchSkillItem> skills;

  bool operator==(const CowGeneticResearch&) const = default;
};

struct CowData {
  std::string description;  // authoring note only
  int prefabIndex = 0;      // authoring note only
  int stage = 0;            // economic tier the price and yield formulas use
  int level = 1;
  int maxLevel = 50;
  bool unlock = false;
  int stars = 0;  // resets done, each doubling production
  int maxStars = 3;
  int lookAds = 0;  // videos watched towards unlocking
  int needLookAds = 2;
  CowGeneticResearch cowGeneticResearch;

  bool operator==(const CowData&) const = default;
};

struct CowDatas {
  std::vector<CowData> cowDatas;

  bool operator==(const CowDatas&) const = default;
};
