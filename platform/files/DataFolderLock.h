#pragma once
// One game per data folder: an exclusive advisory lock (flock) on <folder>/pasture.lock, held for
// as long as the object lives, so that two games never both write the same progress. The lock
// goes with the process, however it ends. The browser build (one process per tab, no shared
// file system between them) takes no lock.

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class DataFolderLock {
 public:
  static constexpr const char* FileName = "pasture.lock";

  // The lock on `folder`. Null with `error` set when another process holds it. When the lock
  // file cannot be made at all (a read-only or missing folder) there is nothing to protect:
  // the result holds no lock, logged.
  static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string& error);
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

 private:
  explicit DataFolderLock(int fd) : fd(fd) {}
  int fd;  // -1: no lock held
};

}  // namespace platform
