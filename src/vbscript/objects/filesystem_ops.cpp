/*
 * Implements the file operations behind the FileSystemObject, File and Folder members. Each
 * operation checks its preconditions with non-throwing std::filesystem calls and turns failures
 * into script errors, mapping system errors through fromErrorCode. copyEntry and moveEntry first
 * pass their target through intoFolder, so an existing folder target receives the entry under its
 * own name. expandSpec turns a script path, possibly with wildcards in its last segment, into the
 * list of paths that the delete, copy and move members then process one by one.
 */
#include "vbscript/objects/filesystem_ops.h"

#include "vbscript/core/value.h"
#include "vbscript/objects/filesystem_paths.h"

namespace vbs {

namespace fs = std::filesystem;

namespace {

// Known system errors map to their script errors, and every other error becomes the caller's
// fallback code.
ScriptError fromErrorCode(const std::error_code& ec, ErrorCode fallback) {
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
        return makeError(ErrorCode::PermissionDenied);
    if (ec == std::errc::no_such_file_or_directory) return makeError(ErrorCode::PathNotFound);
    if (ec == std::errc::file_exists) return makeError(ErrorCode::FileAlreadyExists);
    if (ec == std::errc::no_space_on_device) return makeError(ErrorCode::DiskFull);
    return makeError(fallback);
}

fs::path intoFolder(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // For example, from "/a/x.txt" to an existing folder "/b" gives "/b/x.txt", and a folder
    // source into an existing folder nests the same way. Any other target is returned unchanged.
    if (fs::is_directory(to, ec) && !fs::is_directory(from, ec)) return to / from.filename();
    if (fs::is_directory(to, ec) && fs::is_directory(from, ec) && fs::exists(to, ec))
        return to / from.filename();
    return to;
}

} // namespace

Status createFolder(const fs::path& path) {
    std::error_code ec;
    // Any existing entry, including a file, raises FileAlreadyExists. A missing parent raises
    // PathNotFound, so only one level is ever created.
    if (fs::exists(path, ec)) return makeError(ErrorCode::FileAlreadyExists);
    if (path.has_parent_path() && !fs::is_directory(path.parent_path(), ec))
        return makeError(ErrorCode::PathNotFound);
    if (!fs::create_directory(path, ec)) return fromErrorCode(ec, ErrorCode::PathNotFound);
    return Ok{};
}

Status deleteEntry(const fs::path& path) {
    std::error_code ec;
    // symlink_status makes a dangling link count as existing, so the link itself is removed rather
    // than followed. remove_all deletes folders with all their contents.
    if (!fs::exists(fs::symlink_status(path, ec))) return makeError(ErrorCode::FileNotFound);
    fs::remove_all(path, ec);
    if (ec) return fromErrorCode(ec, ErrorCode::PermissionDenied);
    return Ok{};
}

Status copyEntry(const fs::path& from, const fs::path& rawTo, bool overwrite) {
    std::error_code ec;
    if (!fs::exists(from, ec)) return makeError(ErrorCode::FileNotFound);
    const fs::path to = intoFolder(from, rawTo);
    // Copying an entry onto itself raises PermissionDenied.
    if (fs::equivalent(from, to, ec)) return makeError(ErrorCode::PermissionDenied);
    // An existing target without overwrite raises FileAlreadyExists before any copying starts.
    if (fs::exists(to, ec) && !overwrite) return makeError(ErrorCode::FileAlreadyExists);
    if (to.has_parent_path() && !fs::is_directory(to.parent_path(), ec))
        return makeError(ErrorCode::PathNotFound);
    if (fs::is_directory(from, ec)) {
        // Folders are copied recursively. Overwrite chooses between replacing files that already
        // exist in the target and skipping them.
        fs::copy(from, to,
                 fs::copy_options::recursive | (overwrite ? fs::copy_options::overwrite_existing
                                                          : fs::copy_options::skip_existing),
                 ec);
    } else {
        fs::copy_file(from, to,
                      overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none,
                      ec);
    }
    if (ec) return fromErrorCode(ec, ErrorCode::PermissionDenied);
    return Ok{};
}

Status moveEntry(const fs::path& from, const fs::path& rawTo) {
    std::error_code ec;
    if (!fs::exists(from, ec)) return makeError(ErrorCode::FileNotFound);
    const fs::path to = intoFolder(from, rawTo);
    // Moving never replaces anything: an existing final target raises FileAlreadyExists.
    if (fs::exists(to, ec)) return makeError(ErrorCode::FileAlreadyExists);
    if (to.has_parent_path() && !fs::is_directory(to.parent_path(), ec))
        return makeError(ErrorCode::PathNotFound);
    fs::rename(from, to, ec);
    // A rename cannot cross file systems, so the entry is copied instead. The source is removed
    // only when the copy succeeded.
    if (ec == std::errc::cross_device_link) {
        ec.clear();
        fs::copy(from, to, fs::copy_options::recursive, ec);
        if (!ec) fs::remove_all(from, ec);
    }
    if (ec) return fromErrorCode(ec, ErrorCode::PermissionDenied);
    return Ok{};
}

Result<std::vector<fs::path>> expandSpec(std::u16string_view fileSpec, bool folders) {
    const std::u16string name = pathFileName(fileSpec);
    std::error_code ec;
    // Without "*" or "?" in the last segment, the single path must exist and be of the requested
    // kind. A file spec that names a folder raises FileNotFound.
    if (name.find_first_of(u"*?") == std::u16string::npos) {
        const fs::path path = resolveScriptPath(fileSpec);
        if (!fs::exists(path, ec) || fs::is_directory(path, ec) != folders)
            return folders ? ErrorCode::PathNotFound : ErrorCode::FileNotFound;
        return std::vector<fs::path>{path};
    }
    const std::u16string parent = pathParent(fileSpec);
    // A spec with no parent part is matched in the current folder ".".
    const fs::path folder = resolveScriptPath(parent.empty() ? u"." : parent);
    if (!fs::is_directory(folder, ec)) return ErrorCode::PathNotFound;
    std::vector<fs::path> matches;
    // Only the direct children of one folder are matched, in directory iteration order, and only
    // those of the requested kind.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec) == folders &&
            wildcardMatch(name, fromUtf8(it->path().filename().string())))
            matches.push_back(it->path());
    if (matches.empty()) return folders ? ErrorCode::PathNotFound : ErrorCode::FileNotFound;
    return matches;
}

} // namespace vbs
