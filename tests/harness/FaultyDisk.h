#pragma once
// A disk that misbehaves on request, for tests that run as any user (root reads files of mode
// 000 and writes into read-only folders, so permissions cannot stage these troubles): an SQLite
// VFS over the platform's default one. Open a store with `SqlitePrefsStore(folder, VfsName)`.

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
};

}  // namespace harness
