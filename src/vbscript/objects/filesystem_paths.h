#pragma once
// Paths that scripts hand to the file objects, written for Windows: "\" and "/" both separate,
// "X:\" names the root of drive X ("/" unless VELMORA_DRIVE_X names another folder), and a
// name that does not exist as written is found without regard to letter case, segment by
// segment. The same rules as the client's platform layer, on std::filesystem.

#include <filesystem>
#include <string>
#include <string_view>

namespace vbs {

std::u16string toSlashes(std::u16string_view path);
bool hasDriveLetter(std::u16string_view path);
// Root folder of a drive letter, ending in "/".
std::string driveRoot(char16_t letter);
// Native UTF-8 form: separators turned to "/", a drive letter replaced by its root.
std::string nativePath(std::u16string_view path);
// The existing entry whose name matches path without regard to case, segment by segment; the
// exact spelling wins. Segments without a match stay as given.
std::string findCaseInsensitive(const std::string& path);
// nativePath then findCaseInsensitive: the file a script means.
std::filesystem::path resolveScriptPath(std::u16string_view path);

// "*" and "?" in a file name pattern, compared without regard to case.
bool wildcardMatch(std::u16string_view pattern, std::u16string_view name);

// Name parts the way the file system object reads them (both separators count).
std::u16string pathFileName(std::u16string_view path);
std::u16string pathBaseName(std::u16string_view path);
std::u16string pathExtension(std::u16string_view path);
std::u16string pathParent(std::u16string_view path);
std::u16string buildPath(std::u16string_view path, std::u16string_view name);

} // namespace vbs
