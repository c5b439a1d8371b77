#pragma once
// The online fragment gift, kept under the preference "OnlineFragment".

struct GeneticEngineeringData {
  int num = 0;   // free fragments waiting
  int time = 0;  // seconds of play counted towards the next one

  bool operator==(const GeneticEngineeringData&) const = default;
};
