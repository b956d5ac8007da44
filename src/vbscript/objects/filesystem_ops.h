#pragma once
// File operations of the file system objects, with the script errors they raise.

#include "vbscript/core/errors.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace vbs {

Status createFolder(const std::filesystem::path& path);
Status deleteEntry(const std::filesystem::path& path);
// Copies a file or a whole folder; a target that is an existing folder receives the entry.
Status copyEntry(const std::filesystem::path& from, const std::filesystem::path& to,
                 bool overwrite);
// Moves a file or folder; the target must not exist (an existing folder receives the entry).
Status moveEntry(const std::filesystem::path& from, const std::filesystem::path& to);

// The files (or folders) a script path names; the last segment may hold "*" and "?".
// Path not found (76) when the folder does not exist, nothing matched: File not found (53)
// for files, Path not found for folders.
Result<std::vector<std::filesystem::path>> expandSpec(std::u16string_view fileSpec, bool folders);

} // namespace vbs
