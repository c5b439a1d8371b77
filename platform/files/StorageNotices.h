#pragma once
// What befell a stored file that the player must hear of once, on screen, in their language: a
// damaged file kept aside, a file left where it is because the system refused it, a recovery.
// The stores post a notice when they find the trouble (main thread); the game's notice shows
// each one in turn. The log holds the same events in full.

#include <string>
#include <vector>

namespace platform {

struct StorageNotice {
  std::string term;    // localization term of the message; its parameters are the fields below
  std::string file;    // {file}: the file concerned
  std::string aside;   // {aside}: where the old file is now (empty when it was left in place)
  std::string reason;  // {reason}: what the system or the check said
};

void PostStorageNotice(StorageNotice notice);
// The notices posted since the last call, oldest first.
std::vector<StorageNotice> TakeStorageNotices();

}  // namespace platform
