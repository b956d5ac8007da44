// File and Folder objects and the Files and SubFolders collections.
#include "vbscript/core/builtins_lib.h"
#include "vbscript/core/datetime.h"
#include "vbscript/objects/filesystem.h"
#include "vbscript/objects/filesystem_ops.h"
#include "vbscript/objects/filesystem_paths.h"

#include <algorithm>
#include <ctime>
#include <sys/stat.h>

namespace vbs {

namespace fs = std::filesystem;

namespace {

enum class TimeKind { Created, Modified, Accessed };

Result<Value> fileTime(const fs::path& path, TimeKind kind) {
    struct stat info {};
    // A failed stat raises FileNotFound. DateCreated reads st_ctime, which POSIX defines as the
    // last status change time.
    if (::stat(path.c_str(), &info) != 0) return ErrorCode::FileNotFound;
    const std::time_t t = kind == TimeKind::Accessed   ? info.st_atime
                          : kind == TimeKind::Modified ? info.st_mtime
                                                       : info.st_ctime;
    return Value::date(serialFromLocalTime(t));
}

// Attributes: 1 read-only, 2 hidden, 16 directory, 32 archive.
std::int32_t attributesOf(const fs::path& path) {
    std::error_code ec;
    std::int32_t attributes = 0;
    // The error_code overload never throws. A path whose status cannot be read is not a directory,
    // so it gets the archive bit (32).
    const auto status = fs::status(path, ec);
    if (fs::is_directory(status))
        attributes |= 16;
    else
        attributes |= 32;
    // Read-only depends on the owner write bit alone. For example, a directory ".cache" without
    // owner write gives 16 | 2 | 1 = 19.
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none) attributes |= 1;
    const std::string name = path.filename().string();
    // A name starting with a dot counts as hidden.
    if (!name.empty() && name[0] == '.') attributes |= 2;
    return attributes;
}

std::uintmax_t folderSize(const fs::path& path) {
    std::uintmax_t total = 0;
    std::error_code ec;
    // Sums the sizes of regular files through all subfolders. The loop stops at the first error
    // and returns the total reached so far.
    for (fs::recursive_directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) total += it->file_size(ec);
    return total;
}

Value sizeValue(std::uintmax_t size) {
    // Sizes up to the Long maximum 2147483647 stay Long, and larger ones become Double, so a 3 GB
    // file gives a Double.
    if (size <= 2147483647u) return Value::long_(static_cast<std::int32_t>(size));
    return Value::double_(static_cast<double>(size));
}

// Lists direct children of one kind, sorted by lower-cased name, so Count, Item and For Each see
// the same order. The folder is re-read on every call, so results follow the disk rather than a
// snapshot.
std::vector<fs::path> entries(const fs::path& folder, bool directories) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec) == directories) out.push_back(it->path());
    std::sort(out.begin(), out.end(), [](const fs::path& a, const fs::path& b) {
        return lowerCase(fromUtf8(a.filename().string())) <
               lowerCase(fromUtf8(b.filename().string()));
    });
    return out;
}

Value pathText(const fs::path& path) {
    return Value::string(fromUtf8(path.string()));
}

// Files or SubFolders of a folder: Count, Item(name), For Each.
class EntryCollection final : public Object {
public:
    EntryCollection(fs::path folder, bool directories)
        : folder_(std::move(folder)), directories_(directories) {}

    std::u16string typeName() const override { return directories_ ? u"Folders" : u"Files"; }
    Result<Value> invoke(std::u16string_view name, Invoke kind, std::span<Value> args) override {
        // Collections have no assignable members, so Let and Set are refused.
        if (kind == Invoke::Let || kind == Invoke::Set) return ErrorCode::WrongNumberOfArguments;
        if (equalsNoCase(name, u"Count"))
            return Value::long_(static_cast<std::int32_t>(entries(folder_, directories_).size()));
        // An empty name is the default member, so Files("a.txt") works like Files.Item("a.txt").
        // Names are matched without regard to case.
        if (name.empty() || equalsNoCase(name, u"Item")) {
            if (args.size() != 1) return ErrorCode::WrongNumberOfArguments;
            VBS_TRY(wanted, lib::text(args[0]));
            for (const fs::path& p : entries(folder_, directories_))
                if (equalsNoCase(fromUtf8(p.filename().string()), wanted))
                    return directories_ ? makeFolderObject(p) : makeFileObject(p);
            return directories_ ? ErrorCode::PathNotFound : ErrorCode::FileNotFound;
        }
        // Only SubFolders has Add. It creates one child folder directly under this folder, and
        // createFolder requires that the child not exist yet.
        if (directories_ && equalsNoCase(name, u"Add")) {
            if (args.size() != 1) return ErrorCode::WrongNumberOfArguments;
            VBS_TRY(child, lib::text(args[0]));
            const fs::path path = folder_ / toUtf8(child);
            VBS_CHECK(createFolder(path));
            return makeFolderObject(path);
        }
        return ErrorCode::NotSupported;
    }
    bool hasMember(std::u16string_view name) const override {
        return equalsNoCase(name, u"Count") || equalsNoCase(name, u"Item") ||
               (directories_ && equalsNoCase(name, u"Add"));
    }
    // Builds the File or Folder objects once when For Each starts, so entries created during the
    // loop are not visited.
    Result<std::unique_ptr<Enumerator>> enumerate() override {
        std::vector<Value> items;
        for (const fs::path& p : entries(folder_, directories_))
            items.push_back(directories_ ? makeFolderObject(p) : makeFileObject(p));
        return std::unique_ptr<Enumerator>(std::make_unique<ListEnumerator>(std::move(items)));
    }

private:
    fs::path folder_;
    bool directories_;
};

enum class Member {
    Path,
    Name,
    Size,
    Type,
    ParentFolder,
    Attributes,
    DateCreated,
    DateLastModified,
    DateLastAccessed,
    ShortName,
    ShortPath,
    Drive,
    Copy,
    Move,
    Delete,
    OpenAsTextStream,
    Files,
    SubFolders,
    IsRootFolder,
    CreateTextFile
};

// The file and folder flags let one table serve both kinds. A name that exists only for the other
// kind is treated as unknown.
const struct {
    const char16_t* name;
    Member member;
    bool file, folder; // which objects have it
} kMembers[] = {
    {u"Path", Member::Path, true, true},
    {u"Name", Member::Name, true, true},
    {u"Size", Member::Size, true, true},
    {u"Type", Member::Type, true, true},
    {u"ParentFolder", Member::ParentFolder, true, true},
    {u"Attributes", Member::Attributes, true, true},
    {u"DateCreated", Member::DateCreated, true, true},
    {u"DateLastModified", Member::DateLastModified, true, true},
    {u"DateLastAccessed", Member::DateLastAccessed, true, true},
    {u"ShortName", Member::ShortName, true, true},
    {u"ShortPath", Member::ShortPath, true, true},
    {u"Drive", Member::Drive, true, true},
    {u"Copy", Member::Copy, true, true},
    {u"Move", Member::Move, true, true},
    {u"Delete", Member::Delete, true, true},
    {u"OpenAsTextStream", Member::OpenAsTextStream, true, false},
    {u"Files", Member::Files, false, true},
    {u"SubFolders", Member::SubFolders, false, true},
    {u"IsRootFolder", Member::IsRootFolder, false, true},
    {u"CreateTextFile", Member::CreateTextFile, false, true},
};

class FileItem final : public Object {
public:
    FileItem(fs::path path, bool folder) : path_(std::move(path)), folder_(folder) {}

    std::u16string typeName() const override { return folder_ ? u"Folder" : u"File"; }
    bool hasMember(std::u16string_view name) const override { return find(name).has_value(); }
    Result<Value> invoke(std::u16string_view name, Invoke kind, std::span<Value> args) override;

private:
    std::optional<Member> find(std::u16string_view name) const {
        // An empty name selects Path as the default member, for both kinds.
        if (name.empty()) return Member::Path;
        for (const auto& m : kMembers)
            if (equalsNoCase(name, m.name) && (folder_ ? m.folder : m.file)) return m.member;
        return std::nullopt;
    }
    Result<Value> call(Member member, std::span<Value> args);

    fs::path path_;
    bool folder_;
};

Result<Value> FileItem::invoke(std::u16string_view name, Invoke kind, std::span<Value> args) {
    const auto member = find(name);
    if (!member) return ErrorCode::NotSupported;
    // Assigning Name renames the entry within its parent through moveEntry, and path_ changes only
    // after the move succeeded. Assigning Attributes is accepted and has no effect. Any other
    // assignment is reported as a wrong argument count.
    if (kind == Invoke::Let || kind == Invoke::Set) {
        if (*member == Member::Name && args.size() == 1) {
            VBS_TRY(newName, lib::text(args[0]));
            const fs::path target = path_.parent_path() / toUtf8(newName);
            VBS_CHECK(moveEntry(path_, target));
            path_ = target;
            return Value();
        }
        if (*member == Member::Attributes) return Value();
        return ErrorCode::WrongNumberOfArguments;
    }
    return call(*member, args);
}

Result<Value> FileItem::call(Member member, std::span<Value> args) {
    switch (member) {
    // Path and ShortPath give the same full path, and Name and ShortName the same final segment.
    case Member::Path:
    case Member::ShortPath:
        return pathText(path_);
    case Member::Name:
    case Member::ShortName:
        return Value::string(fromUtf8(path_.filename().string()));
    case Member::Size: {
        std::error_code ec;
        // A folder's size is the recursive total from folderSize, and a file's is its own size.
        return sizeValue(folder_ ? folderSize(path_) : fs::file_size(path_, ec));
    }
    case Member::Type:
        if (folder_) return Value::string(u"File folder");
        // The type text is the upper-cased extension of the path followed by " File".
        return Value::string(upperCase(pathExtension(fromUtf8(path_.string()))) + u" File");
    case Member::ParentFolder:
        // A root, or a path with no parent, yields Nothing instead of a Folder object.
        if (!path_.has_parent_path() || path_ == path_.root_path()) return Value::nothing();
        return makeFolderObject(path_.parent_path());
    case Member::Attributes:
        return Value::long_(attributesOf(path_));
    case Member::DateCreated:
        return fileTime(path_, TimeKind::Created);
    case Member::DateLastModified:
        return fileTime(path_, TimeKind::Modified);
    case Member::DateLastAccessed:
        return fileTime(path_, TimeKind::Accessed);
    case Member::Drive:
        // Always reports "C:", whatever the path.
        return Value::string(u"C:");
    case Member::IsRootFolder:
        return Value::boolean(path_ == path_.root_path());
    case Member::Files:
    case Member::SubFolders:
        // A new collection is built on every access, and any arguments are passed to
        // lib::indexResult with it.
        return lib::indexResult(
            Value::object(new EntryCollection(path_, member == Member::SubFolders)), args);
    case Member::Copy:
    case Member::Move: {
        if (args.empty()) return ErrorCode::WrongNumberOfArguments;
        VBS_TRY(destination, lib::text(args[0]));
        VBS_TRY(overwrite, lib::optionalBool(args, 1, true));
        fs::path target = resolveScriptPath(destination);
        // Move updates path_, so later members of this object use the new location. Overwrite is
        // read for both members but applies only to Copy.
        if (member == Member::Move) {
            VBS_CHECK(moveEntry(path_, target));
            path_ = target;
            return Value();
        }
        VBS_CHECK(copyEntry(path_, target, overwrite));
        return Value();
    }
    case Member::Delete: {
        VBS_CHECK(deleteEntry(path_));
        return Value();
    }
    case Member::OpenAsTextStream: {
        VBS_TRY(mode, lib::optionalLong(args, 0, 1));
        VBS_TRY(format, lib::optionalLong(args, 1, 0));
        if (mode != 1 && mode != 2 && mode != 8) return ErrorCode::InvalidProcedureCall;
        // Create is false, so a missing file fails inside TextStream::open. Mode defaults to 1
        // (reading) and format to 0.
        return TextStream::open(path_, static_cast<IOMode>(mode), false, format, true);
    }
    case Member::CreateTextFile: {
        if (args.empty()) return ErrorCode::WrongNumberOfArguments;
        VBS_TRY(name, lib::text(args[0]));
        VBS_TRY(overwrite, lib::optionalBool(args, 1, true));
        VBS_TRY(unicode, lib::optionalBool(args, 2, false));
        // The name is converted to slashes and appended to this folder's path. It is not resolved
        // with the script path rules, so it is relative to this folder.
        return TextStream::open(path_ / toUtf8(toSlashes(name)), IOMode::Writing, true,
                                unicode ? -1 : 0, overwrite);
    }
    }
    return ErrorCode::NotSupported;
}

} // namespace

// Neither maker checks that the path exists: callers such as getFile and getFolder check first.
// Each call creates a new object.
Value makeFileObject(const fs::path& path) {
    return Value::object(new FileItem(path, false));
}

Value makeFolderObject(const fs::path& path) {
    return Value::object(new FileItem(path, true));
}

} // namespace vbs
