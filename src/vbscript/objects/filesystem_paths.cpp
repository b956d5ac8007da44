/*
 * Turns Windows-style paths from scripts into native POSIX paths, and splits or joins them as
 * text. nativePath makes both separators "/" and swaps a leading drive letter for a root read from
 * a per-letter environment variable. findCaseInsensitive then walks the result one segment at a
 * time. Each segment keeps its spelling when that spelling exists; otherwise the first directory
 * entry that matches without regard to case replaces it. resolveScriptPath chains the two steps.
 * The name helpers (pathFileName, pathParent, buildPath and the rest) accept either separator,
 * work only on the text and never touch the disk.
 */
#include "vbscript/objects/filesystem_paths.h"

#include "vbscript/core/value.h"

#include <cstdlib>
#include <system_error>

namespace vbs {

namespace fs = std::filesystem;

namespace {

bool isSeparator(char16_t c) {
    return c == u'/' || c == u'\\';
}

// Path without trailing separators (a lone root stays).
std::u16string_view trimSeparators(std::u16string_view path) {
    // Stops at one character, so a lone "/" or "\" survives, while "C:\" trims to "C:", which
    // callers treat as a bare drive.
    while (path.size() > 1 && isSeparator(path.back()))
        path.remove_suffix(1);
    return path;
}

bool exists(const std::string& path) {
    std::error_code ec;
    // symlink_status comes first so that a dangling symbolic link still counts as existing; the
    // second call follows links, and errors only make the result false.
    return fs::exists(fs::symlink_status(path, ec)) || fs::exists(path, ec);
}

std::string matchEntry(const std::string& dir, const std::string& name) {
    // dir is either empty or ends in "/", so dir + name is the candidate path. Empty, "." and ".."
    // segments are never searched for.
    if (name.empty() || name == "." || name == ".." || exists(dir + name)) return name;
    std::error_code ec;
    const std::u16string wanted = lowerCase(fromUtf8(name));
    // An empty dir means the current folder. An iteration error ends the loop and the name comes
    // back as given. The first entry in iteration order that matches wins, so with both "Foo" and
    // "FOO" present the result for "foo" depends on directory order.
    for (fs::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (lowerCase(fromUtf8(entry)) == wanted) return entry;
    }
    return name;
}

} // namespace

std::u16string toSlashes(std::u16string_view path) {
    std::u16string out(path);
    for (char16_t& c : out)
        if (c == u'\\') c = u'/';
    return out;
}

bool hasDriveLetter(std::u16string_view path) {
    return path.size() >= 3 &&
           ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z')) &&
           path[1] == u':' && isSeparator(path[2]);
}

std::string driveRoot(char16_t letter) {
    // Subtracting 32 upper-cases a lower-case letter, so "c:" and "C:" read the same variable.
    const char upper = static_cast<char>(letter >= u'a' ? letter - 32 : letter);
    const std::string variable = std::string("VELMORA_DRIVE_") + upper;
    const char* value = std::getenv(variable.c_str());
    // An unset or empty variable gives "/"; otherwise any backslashes in the value become "/".
    std::string root = value && *value ? toUtf8(toSlashes(fromUtf8(value))) : "/";
    // Collapses trailing slashes to exactly one, e.g. "/mnt/c//" becomes "/mnt/c/"; "/" stays as
    // it is.
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    if (root.back() != '/') root += '/';
    return root;
}

std::string nativePath(std::u16string_view path) {
    // substr(3) drops the letter, colon and separator, because the root already ends in "/". For
    // example, "C:\dir\f.txt" with no variable set gives "/dir/f.txt".
    if (hasDriveLetter(path)) return driveRoot(path[0]) + toUtf8(toSlashes(path.substr(3)));
    // A bare drive ("C:") names the drive's root.
    if (path.size() == 2 && path[1] == u':') return driveRoot(path[0]);
    // A drive-relative form such as "C:x" has no separator after the colon, so it lands here and
    // keeps its colon.
    return toUtf8(toSlashes(path));
}

std::string findCaseInsensitive(const std::string& path) {
    // When the exact spelling exists, no directory is scanned.
    if (path.empty() || exists(path)) return path;
    std::string result;
    std::size_t start = 0;
    while (true) {
        // An absolute path starts with an empty segment, so "/Tmp/A.TXT" builds "", then "/", then
        // "/tmp/", then "/tmp/a.txt" if those entries exist. A segment with no match is kept, so
        // every later segment is looked for in a folder that does not exist and also stays as
        // given.
        const std::size_t slash = path.find('/', start);
        const std::size_t length = slash == std::string::npos ? std::string::npos : slash - start;
        // result is the folder searched: empty (relative) or ending in "/"
        result += matchEntry(result, path.substr(start, length));
        if (slash == std::string::npos) break;
        result += '/';
        start = slash + 1;
    }
    return result;
}

fs::path resolveScriptPath(std::u16string_view path) {
    return fs::path(findCaseInsensitive(nativePath(path)));
}

bool wildcardMatch(std::u16string_view pattern, std::u16string_view name) {
    // Uses greedy matching with one backtrack point. starP and starN remember the last "*" and the
    // name position it was last tried at; on a mismatch the star absorbs one more character. For
    // example, "*.txt" against "a.txt" first fails on '.' against 'a', then retries from n = 1 and
    // succeeds.
    std::size_t p = 0, n = 0, starP = std::u16string_view::npos, starN = 0;
    while (n < name.size()) {
        // "?" matches any single character; any other pattern character is compared after foldCase
        // on both sides.
        if (p < pattern.size() &&
            (pattern[p] == u'?' || foldCase(pattern[p]) == foldCase(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::u16string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Trailing stars match nothing, so "a*" matches "a".
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

std::u16string pathFileName(std::u16string_view path) {
    path = trimSeparators(path);
    // A lone separator and a bare drive "C:" (which is also what "C:\" trims to) have no file
    // name.
    if (path.size() == 1 && isSeparator(path[0])) return {};
    if (path.size() == 2 && path[1] == u':') return {};
    const std::size_t slash = path.find_last_of(u"/\\");
    std::u16string_view name = slash == std::u16string_view::npos ? path : path.substr(slash + 1);
    // This applies only when there is no separator, so "C:file" gives "file".
    if (slash == std::u16string_view::npos && name.size() >= 2 && name[1] == u':')
        name.remove_prefix(2);
    return std::u16string(name);
}

std::u16string pathBaseName(std::u16string_view path) {
    const std::u16string name = pathFileName(path);
    // rfind splits at the last dot only: "a.tar.gz" has base "a.tar" and extension "gz",
    // ".profile" has an empty base, and a name without a dot has no extension.
    const std::size_t dot = name.rfind(u'.');
    return dot == std::u16string::npos ? name : name.substr(0, dot);
}

std::u16string pathExtension(std::u16string_view path) {
    const std::u16string name = pathFileName(path);
    const std::size_t dot = name.rfind(u'.');
    return dot == std::u16string::npos ? std::u16string() : name.substr(dot + 1);
}

std::u16string pathParent(std::u16string_view path) {
    path = trimSeparators(path);
    const std::size_t slash = path.find_last_of(u"/\\");
    if (slash == std::u16string_view::npos) {
        // "C:file" gives "C:". A bare "C:" or a plain "file" has no parent.
        if (path.size() > 2 && path[1] == u':') return std::u16string(path.substr(0, 2));
        return {};
    }
    std::u16string_view parent = path.substr(0, slash);
    if (parent.empty()) return std::u16string(path.substr(0, 1)); // "/x" -> "/"
    if (parent.size() == 2 && parent[1] == u':')
        return std::u16string(path.substr(0, 3)); // "C:\x" -> "C:\"
    // Trimming removes repeated separators, so the parent of "a//b" is "a".
    return std::u16string(trimSeparators(parent));
}

std::u16string buildPath(std::u16string_view path, std::u16string_view name) {
    if (path.empty()) return std::u16string(name);
    if (name.empty()) return std::u16string(path);
    const bool pathEnds = isSeparator(path.back());
    const bool nameStarts = isSeparator(name.front());
    // Only one separator is dropped, so "a/" joined with "//b" gives "a//b".
    if (pathEnds && nameStarts) return std::u16string(path) + std::u16string(name.substr(1));
    if (pathEnds || nameStarts) return std::u16string(path) + std::u16string(name);
    // Nothing is inserted after a bare drive: "C:" and "x" give the drive-relative "C:x".
    if (path.size() == 2 && path[1] == u':') return std::u16string(path) + std::u16string(name);
    // The inserted separator follows the path's style. It is "/" only when the path has forward
    // slashes and no backslash; otherwise it is "\", so buildPath("a", "b") gives "a\b".
    const bool slashes = path.find(u'/') != std::u16string_view::npos &&
                         path.find(u'\\') == std::u16string_view::npos;
    return std::u16string(path) + (slashes ? u"/" : u"\\") + std::u16string(name);
}

} // namespace vbs
