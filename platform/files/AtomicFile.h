#pragma once
// Whole-file reads and crash-safe whole-file replacement for everything the game writes to its
// data folder. Contents are raw bytes carried in std::string (embedded NULs included).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Replaces `path` with `bytes` through a temp file in the same folder, so a crash at any moment
// leaves either the whole old file or the whole new one. False (reason logged) when the file
// could not be replaced; the old file is then untouched. The folder must exist.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The whole content; nullopt when the file is missing (not logged: a first run has no files) or
// cannot be read (logged with the path).
std::optional<std::string> ReadFile(const std::filesystem::path& path);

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
