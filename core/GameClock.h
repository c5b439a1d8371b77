#pragma once
// The clock every expiry, calendar day and time away is measured on: the wall clock, except that
// it never goes back. It keeps the latest time it has shown (stored under "latestTimeSeen") and,
// while the wall clock stands behind that, runs on from it at the pace of real frame time. So a
// clock set back pays nothing and, set right again, pays nothing twice; a clock moved forward
// past the latest time is the player's own business and counts in full.
//
// Time the game spends closed counts only once the wall clock has passed the latest time seen:
// a clock set back and restored while the game is closed cannot be told from time passing, so
// it is not counted. After a clock that ran ahead is corrected, the game clock runs on from the
// time it had reached, so a calendar day still turns after at most a day of play.
//
// One per game (owned by GameManager); main thread only.

#include <cstdint>

class GameClock {
 public:
  // Unix seconds, fractional.
  double NowSeconds();
  // Stores the latest time seen when it reached a new whole second; called once per frame.
  void Remember();

 private:
  bool loaded_ = false;
  double latest_ = 0;        // the last time shown, Unix seconds
  double realAt_ = 0;        // unscaled seconds since the engine's start when it was shown
  std::int64_t stored_ = 0;  // the value under "latestTimeSeen"
};
