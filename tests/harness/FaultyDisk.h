#pragma once
// A disk that misbehaves on request, for tests that run as any user (root reads files of mode
// 000 and writes into read-only folders, so permissions cannot stage these troubles): an SQLite
// VFS over the platform's default one. Open a store with `SqlitePrefsStore(folder, VfsName)`.

#include <filesystem>

namespace harness {

enum class DiskFault {
  None,
  ReadOnly,    // the database opens read-only and no new file (journal) can be made
  Unreadable,  // the database file cannot be opened at all (no permission)
  Full,        // every write fails for lack of space
};

class FaultyDisk {
 public:
  static constexpr const char* VfsName = "pasture-faulty-disk";

  // Registers the VFS on first use; faults start at None.
  FaultyDisk();
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;
  ~FaultyDisk();

  void Set(DiskFault fault);

  // Lets `writes` more writes reach the disk, then fails every later one, which leaves the disk
  // as a process killed at that instant would. A write is one xWrite, xTruncate or xSync of any
  // file of the VFS, or one file written through platform::WriteFileAtomically (the save file).
  // Negative: no limit (the start).
  void DieAfterWrites(int writes);
  // True once a write was refused by the limit.
  bool Died() const;

  // A disk of `bytes` free at the moment of the call (negative: no limit): a write that would
  // grow the files of `folder` past that fails for lack of space, through the VFS and the
  // platform's file writes alike.
  void LimitSpace(const std::filesystem::path& folder, long long bytes);
};

}  // namespace harness
