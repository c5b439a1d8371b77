/*
 * Keeps posted notices in one process-wide list, in posting order; taking them moves the list out
 * and leaves it empty.
 */
#include "platform/files/StorageNotices.h"

#include <utility>

namespace platform {
namespace {

std::vector<StorageNotice>& Posted() {
  static std::vector<StorageNotice> notices;
  return notices;
}

}  // namespace

void PostStorageNotice(StorageNotice notice) {
  Posted().push_back(std::move(notice));
}

std::vector<StorageNotice> TakeStorageNotices() {
  return std::exchange(Posted(), {});
}

}  // namespace platform
