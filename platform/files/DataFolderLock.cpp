/*
 * Opens the lock file, tries an exclusive flock without waiting, and on success writes the process
 * id into the file for a rival to read. Acquire has three outcomes: an object owning the
 * descriptor, an object holding -1 when locking is impossible and the game goes on unguarded, and
 * null with `error` filled when the lock is taken. The open descriptor carries the lock, so it is
 * closed only in the destructor.
 */
#include "platform/files/DataFolderLock.h"

#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>

namespace platform {

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                        std::string& error) {
#ifdef __EMSCRIPTEN__
  (void)folder;
  (void)error;
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
#else
  const std::filesystem::path path = folder / FileName;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    LogWarning("cannot make the lock file {} ({}); not guarding the data folder against a second game",
               path.string(), std::error_code(errno, std::generic_category()).message());
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since pread and close may overwrite errno.
    const int why = errno;
    char holder[32] = {};
    const ssize_t got = ::pread(fd, holder, sizeof holder - 1, 0);
    ::close(fd);
    // Only EWOULDBLOCK means the lock is held elsewhere; other errors, such as a file system
    // without flock, must not keep the game from starting.
    if (why != EWOULDBLOCK) {
      LogWarning("cannot lock {} ({}); not guarding the data folder against a second game", path.string(),
                 std::error_code(why, std::generic_category()).message());
      return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
    }
    std::string_view pid(holder, got > 0 ? static_cast<size_t>(got) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.remove_suffix(1);
    error = fmt::format(
        "the data folder {} is in use by another game{}; close it first, or choose another folder "
        "with --data-dir",
        folder.string(), pid.empty() ? "" : fmt::format(" (process {})", pid));
    LogError("{}", error);
    return nullptr;
  }
  // The holder's process id, for the message of a second game.
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Truncating first matters when the new id is shorter: 99 written over 12345 would leave a stray
  // 45 on the next line.
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
    LogWarning("cannot note this process in {}", path.string());
  }
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
#endif
}

DataFolderLock::~DataFolderLock() {
  if (fd >= 0) ::close(fd);
}

}  // namespace platform
