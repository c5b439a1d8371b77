/*
 * Replaces a file as a whole, reads one back, and moves one aside under a free name. A write fills
 * a temp file beside the target, syncs and closes it, then renames it over the target, so an
 * interruption before the rename leaves the old content in place. Reads and writes first ask one
 * shared hook for an injected error, which lets their failure paths run without a real disk fault.
 */
#include "platform/files/AtomicFile.h"

#include "platform/core/Log.h"
#include "platform/files/DataWritten.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace platform {
namespace {

std::string ErrnoText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

// Closes on scope exit unless released; keeps every early return of the write path leak-free.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
  int Get() const { return fd; }
  bool Valid() const { return fd >= 0; }
  // Reports the close error, which on some filesystems is the first sign of a failed write.
  int Close() {
    int result = ::close(fd);
    // Cleared even when the close failed: the destructor must not close this number again, as
    // another open may have reused it.
    fd = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      // Interrupted before anything was written, so the same bytes are tried again.
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part: if 4 of 10 bytes went out, the next pass offers the other 6.
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Makes the rename itself durable. Some filesystems refuse fsync on folders (EINVAL); the file
// content is already safe then, so that is not worth a warning.
void SyncFolder(const std::filesystem::path& folder) {
#ifndef __EMSCRIPTEN__
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.Valid()) {
    LogWarning("cannot open folder {} to sync it: {}", folder.string(), ErrnoText(errno));
    return;
  }
  if (::fsync(dir.Get()) != 0 && errno != EINVAL) {
    LogWarning("cannot sync folder {}: {}", folder.string(), ErrnoText(errno));
  }
#endif
}

FileFaultHook& FaultHook() {
  // Built on first use, so setting the hook does not depend on the initialisation order of other
  // statics.
  static FileFaultHook hook;
  return hook;
}

int InjectedFault(FileOperation operation, const std::filesystem::path& path, std::size_t bytes) {
  // Zero means no fault; another value is treated as an errno by the callers.
  return FaultHook() ? FaultHook()(operation, path, bytes) : 0;
}

}  // namespace

void SetFileFaultHook(FileFaultHook hook) {
  FaultHook() = std::move(hook);
}

std::filesystem::path AtomicTempPath(const std::filesystem::path& path) {
  std::filesystem::path temp = path;
  // Appended to the full name, so the temp file shares the target's folder and the rename stays
  // within it: "save.json" becomes "save.json.tmp".
  temp += ".tmp";
  return temp;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* whyNot) {
  const std::filesystem::path temp = AtomicTempPath(path);
  // The reason goes to the caller's string or to the log, not both. Returning false lets each
  // failure be a single return statement.
  auto report = [&](std::string text) {
    if (whyNot) {
      *whyNot = std::move(text);
    } else {
      LogError("cannot write {}: {}", path.string(), text);
    }
    return false;
  };
  if (const int injected = InjectedFault(FileOperation::Write, path, bytes.size())) {
    return report(fmt::format("creating {} failed: {}", temp.string(), ErrnoText(injected)));
  }
  // Truncation discards what an interrupted earlier write left under the temp name.
  FileDescriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!file.Valid()) return report(fmt::format("creating {} failed: {}", temp.string(), ErrnoText(errno)));
  // The errno arrives by value, so the unlink cannot overwrite the error being reported.
  auto fail = [&](std::string_view step, int error) {
    ::unlink(temp.c_str());
    return report(fmt::format("{} of {} failed: {}", step, temp.string(), ErrnoText(error)));
  };
  if (!WriteAll(file.Get(), bytes)) return fail("writing", errno);
  // Must come before the rename: otherwise the new name could reach the disk ahead of its content,
  // and a power loss would leave a truncated file.
  if (::fsync(file.Get()) != 0) return fail("syncing", errno);
  if (int error = file.Close(); error != 0) return fail("closing", error);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("renaming", errno);
  // A bare file name has an empty parent path, so the current folder is synced instead. A failed
  // folder sync only warns; the write still counts as done.
  SyncFolder(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
  NotifyDataWritten();
  return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path, int* errorNumber) {
  int ignored = 0;
  int& why = errorNumber ? *errorNumber : ignored;
  // Zeroed first, so a caller can rely on it after success, including for an empty file.
  why = 0;
  auto fail = [&](int error) -> std::optional<std::string> {
    why = error;
    // A missing file is reported through the error number but not logged.
    if (error != ENOENT) LogError("cannot read {}: {}", path.string(), ErrnoText(error));
    return std::nullopt;
  };
  if (const int injected = InjectedFault(FileOperation::Read, path, 0)) return fail(injected);
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.Valid()) return fail(errno);
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) return fail(errno);
  // A folder can be opened read-only, so it is caught here; other non-regular files get the same
  // EISDIR.
  if (!S_ISREG(info.st_mode)) {
    why = EISDIR;
    LogError("cannot read {}: not a regular file", path.string());
    return std::nullopt;
  }
  std::string content;
  // The size is only a hint for the allocation; the loop reads until end of file.
  content.reserve(static_cast<size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    if (got == 0) break;
    content.append(buffer, static_cast<size_t>(got));
  }
  return content;
}

// An older copy is evidence of an earlier fault and stays.
std::optional<std::filesystem::path> FreeAsideName(const std::filesystem::path& path, std::string_view suffix) {
  std::error_code ignored;
  for (int number = 0; number < MaxAsideCopies; ++number) {
    std::filesystem::path aside = path;
    aside += std::string(suffix);
    if (number > 0) aside += "." + std::to_string(number);
    // Links are not followed, so a dangling one counts as taken. With suffix ".bad", "a.bad" is
    // tried first, then "a.bad.1".
    if (std::filesystem::symlink_status(aside, ignored).type() == std::filesystem::file_type::not_found) return aside;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path, std::string_view suffix) {
  // An empty suffix would yield the file's own name, and a slash would point into another folder.
  if (suffix.empty() || suffix.find('/') != std::string_view::npos) {
    LogError("refusing to move {} aside: bad suffix '{}'", path.string(), suffix);
    return std::nullopt;
  }
  const std::optional<std::filesystem::path> free = FreeAsideName(path, suffix);
  if (!free) {
    LogError("cannot move {} aside: {} copies named {}{} are kept already", path.string(), MaxAsideCopies,
             path.filename().string(), suffix);
    return std::nullopt;
  }
  const std::filesystem::path& aside = *free;
  if (::rename(path.c_str(), aside.c_str()) != 0) {
    // Nothing to move is not logged, yet the caller still gets no path.
    if (errno != ENOENT) {
      LogError("cannot move {} aside to {}: {}", path.string(), aside.string(), ErrnoText(errno));
    }
    return std::nullopt;
  }
  LogWarning("moved {} aside to {}", path.string(), aside.string());
  return aside;
}

}  // namespace platform
