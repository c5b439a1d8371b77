#pragma once
// Whole-file reads and crash-safe whole-file replacement for everything the game writes to its
// data folder. Contents are raw bytes carried in std::string (embedded NULs included).

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Replaces `path` with `bytes` through a temp file in the same folder, so a crash at any moment
// leaves either the whole old file or the whole new one. False (reason logged) when the file
// could not be replaced; the old file is then untouched. The folder must exist. With `whyNot`
// given, the reason goes there instead of the log (a caller that retries logs once itself).
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* whyNot = nullptr);

// The whole content; nullopt when the file is missing (not logged: a first run has no files) or
// cannot be read (logged with the path). `errorNumber`, when given, receives why: 0 when read,
// ENOENT when missing, EISDIR when something other than a file is in the way, else the errno of
// the failed call (EACCES, EIO, ...).
std::optional<std::string> ReadFile(const std::filesystem::path& path, int* errorNumber = nullptr);

// Troubles that root cannot stage (it reads files of mode 000 and writes into read-only folders),
// injected for tests: when set, the hook is asked before every ReadFile and WriteFileAtomically
// with the path and the bytes to be written (0 for a read); an errno it returns makes the call
// fail as the system would with it, 0 lets it go on. An empty function removes it.
enum class FileOperation { Read, Write };
using FileFaultHook = std::function<int(FileOperation, const std::filesystem::path&, std::size_t bytes)>;
void SetFileFaultHook(FileFaultHook hook);

// Renames a bad file to `path` + `suffix` (e.g. ".corrupt") so a fresh one can take its place
// and the bad one stays around for diagnosis; when that name is taken, the first free one of
// `suffix` + ".1", ".2", ... is used, so an older copy is never replaced. Returns the new name;
// nullopt when there was nothing to move or the rename failed (logged). `suffix` must not name a
// folder.
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path, std::string_view suffix);
// The name KeepAside would move `path` to now: the first free one of `path` + `suffix`, then
// `suffix` + ".1", ".2", ...; nullopt once MaxAsideCopies are kept (a file that goes bad on every
// start must not fill the disk with copies).
std::optional<std::filesystem::path> FreeAsideName(const std::filesystem::path& path, std::string_view suffix);
inline constexpr int MaxAsideCopies = 20;

// The sibling WriteFileAtomically writes before renaming; a crash can leave it behind, and the
// next write simply overwrites it.
std::filesystem::path AtomicTempPath(const std::filesystem::path& path);

}  // namespace platform
