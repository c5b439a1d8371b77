/*
 * Makes disk writes fail on demand along two routes: an SQLite VFS wrapped around the default one,
 * and the fault hook of the platform's own file writes. Both ask WriteAllowed, so they share one
 * write budget and one space limit. A DiskFault acts on the SQLite route alone. All state is
 * process-wide and reset when a FaultyDisk is built or destroyed, so two at once would disturb
 * each other. A database takes part only if opened with VfsName.
 */
#include "tests/harness/FaultyDisk.h"

#include "platform/files/AtomicFile.h"

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <mutex>

namespace harness {
namespace {

std::atomic<DiskFault> fault{DiskFault::None};
// Writes left before the disk "dies" (negative: no limit), and whether it did.
std::atomic<int> writesLeft{-1};
std::atomic<bool> died{false};
// The space limit: the folder whose files count, and the bytes they may reach.
std::mutex spaceMutex;
std::filesystem::path spaceFolder;
long long spaceLimit = -1;

// Counted afresh for each growing write under a limit, so deleting files makes room again.
long long FolderBytes(const std::filesystem::path& folder) {
  long long total = 0;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored))
    if (entry.is_regular_file(ignored)) total += static_cast<long long>(entry.file_size(ignored));
  return total;
}

// False when the write must fail: the disk died, or `growth` more bytes do not fit.
bool WriteAllowed(long long growth) {
  if (died) return false;
  int left = writesLeft.load();
  // With a budget of 2, two writes pass and the third finds 0 and kills the disk. From then on
  // every write fails until DieAfterWrites is called.
  if (left == 0) {
    died = true;
    return false;
  }
  {
    std::lock_guard<std::mutex> lock(spaceMutex);
    // Reaching the limit exactly is allowed: at a limit of 1000 with 900 bytes used, 100 more fit
    // and 101 do not. A refusal here leaves the write budget untouched.
    if (spaceLimit >= 0 && growth > 0 && FolderBytes(spaceFolder) + growth > spaceLimit) return false;
  }
  if (left > 0) writesLeft = left - 1;
  return true;
}
sqlite3_vfs* base = nullptr;
sqlite3_vfs faulty;

// The real file lives right behind this header, in the same allocation SQLite makes.
struct FaultyFile {
  sqlite3_file header;
  sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<FaultyFile*>(file)->Real(); }
const sqlite3_io_methods& Methods(sqlite3_file* file) { return *Real(file)->pMethods; }

int Close(sqlite3_file* f) { return Methods(f).xClose(Real(f)); }
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Methods(f).xRead(Real(f), b, n, o); }
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  if (fault == DiskFault::Full) return SQLITE_FULL;
  sqlite3_int64 size = 0;
  Methods(f).xFileSize(Real(f), &size);
  // Only bytes past the end count as growth: with a size of 4096, writing 4096 bytes at offset
  // 4096 grows the file by 4096, and at offset 0 by nothing. The died flag then tells a dead disk
  // from a full one.
  if (!WriteAllowed(o + n > size ? o + n - size : 0)) return died ? SQLITE_IOERR_WRITE : SQLITE_FULL;
  return Methods(f).xWrite(Real(f), b, n, o);
}
// Truncating and syncing use up the write budget too, but with no growth they pass on a full disk.
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  if (!WriteAllowed(0)) return SQLITE_IOERR_TRUNCATE;
  return Methods(f).xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  if (!WriteAllowed(0)) return SQLITE_IOERR_FSYNC;
  return Methods(f).xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Methods(f).xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Methods(f).xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Methods(f).xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Methods(f).xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Methods(f).xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Methods(f).xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Methods(f).xDeviceCharacteristics(Real(f)); }
// Shared-memory calls go straight to the real file and never count as writes.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Methods(f).xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Methods(f).xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Methods(f).xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Methods(f).xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return Methods(f).xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) { return Methods(f).xUnfetch(Real(f), offset, page); }

// Version 3 methods; a real file of a lower version never has its newer members called,
// because SQLite reads the version from this table, which copies the real one's.
sqlite3_io_methods MethodsOfVersion(int version) {
  // The initializers are positional and must keep the member order of sqlite3_io_methods.
  return {version, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl,
          SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch};
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  // SQLite calls xClose after a failed open if pMethods is set, so a refused open must leave it
  // null.
  file->pMethods = nullptr;
  const bool mainDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0;
  const DiskFault now = fault;
  if (now == DiskFault::Unreadable && mainDatabase) return SQLITE_CANTOPEN;
  if (now == DiskFault::ReadOnly) {
    // Journals and other side files cannot be opened at all; the main database opens without write
    // or create rights.
    if (!mainDatabase) return SQLITE_CANTOPEN;
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  sqlite3_file* real = reinterpret_cast<FaultyFile*>(file)->Real();
  const int code = base->xOpen(base, name, real, flags, outFlags);
  if (real->pMethods == nullptr) return code;
  static const sqlite3_io_methods versions[] = {MethodsOfVersion(1), MethodsOfVersion(2), MethodsOfVersion(3)};
  const int version = real->pMethods->iVersion;
  // Clamps to the three tables: version 2 picks versions[1], and a version above 3 picks
  // versions[2].
  file->pMethods = &versions[(version < 1 ? 1 : version > 3 ? 3 : version) - 1];
  return code;
}

void Register() {
  if (base) return;
  base = sqlite3_vfs_find(nullptr);
  faulty = *base;
  faulty.zName = FaultyDisk::VfsName;
  // SQLite allocates this many bytes per open file, so it must cover the header and the real file
  // behind it.
  faulty.szOsFile = static_cast<int>(sizeof(FaultyFile)) + base->szOsFile;
  faulty.xOpen = Open;
  faulty.pNext = nullptr;
  sqlite3_vfs_register(&faulty, /*makeDflt=*/0);
}

}  // namespace

FaultyDisk::FaultyDisk() {
  Register();
  fault = DiskFault::None;
  DieAfterWrites(-1);
  LimitSpace({}, -1);
  // Returning 0 lets the operation go ahead; another value is the errno to fail with. The whole
  // size counts as growth, whether or not the file already exists.
  platform::SetFileFaultHook([](platform::FileOperation operation, const std::filesystem::path&, std::size_t bytes) {
    if (operation != platform::FileOperation::Write) return 0;
    if (WriteAllowed(static_cast<long long>(bytes))) return 0;
    return died ? EIO : ENOSPC;
  });
}

FaultyDisk::~FaultyDisk() {
  fault = DiskFault::None;
  DieAfterWrites(-1);
  LimitSpace({}, -1);
  platform::SetFileFaultHook({});
}

// Also revives a dead disk. With 0 the very next write fails.
void FaultyDisk::DieAfterWrites(int writes) {
  writesLeft = writes;
  died = false;
}

bool FaultyDisk::Died() const { return died; }

void FaultyDisk::LimitSpace(const std::filesystem::path& folder, long long bytes) {
  std::lock_guard<std::mutex> lock(spaceMutex);
  spaceFolder = folder;
  // The room is given on top of what the folder holds now: 5000 bytes present and 1000 allowed
  // make a limit of 6000.
  spaceLimit = bytes < 0 ? -1 : FolderBytes(folder) + bytes;
}

void FaultyDisk::Set(DiskFault next) { fault = next; }

}  // namespace harness
