// Scripting.FileSystemObject.
#include "vbscript/objects/filesystem.h"

#include "vbscript/core/builtins_lib.h"
#include "vbscript/objects/filesystem_ops.h"
#include "vbscript/objects/filesystem_paths.h"

#include <cstdlib>
#include <random>

namespace vbs {

namespace fs = std::filesystem;

namespace {

using Args = std::span<Value>;

// Converts a script argument to text and resolves it with the script path rules, so every member
// that takes a path resolves it the same way. A failed text conversion leaves through VBS_TRY
// before any file system call.
Result<fs::path> pathArg(const Value& v) {
    VBS_TRY(text, lib::text(v));
    return resolveScriptPath(text);
}

Result<Value> fileExists(Args args) {
    VBS_TRY(path, pathArg(args[0]));
    std::error_code ec;
    // The error_code overload keeps a failed check from throwing and gives False. A folder with
    // this name also gives False, because only regular files count.
    return Value::boolean(fs::is_regular_file(path, ec));
}

Result<Value> folderExists(Args args) {
    VBS_TRY(path, pathArg(args[0]));
    std::error_code ec;
    // Mirrors fileExists: a regular file with this name gives False.
    return Value::boolean(fs::is_directory(path, ec));
}

Result<Value> driveExists(Args args) {
    VBS_TRY(text, lib::text(args[0]));
    std::error_code ec;
    // Only one to three characters are accepted, and when there are two or more the second must be
    // a colon. For example, "D:\" has size 3 and text[1] == ':', so the root of D is tested. "DD",
    // or a longer path such as "C:\x", gives False without touching the disk.
    if (text.size() >= 1 && text.size() <= 3 && (text.size() == 1 || text[1] == u':'))
        return Value::boolean(fs::is_directory(driveRoot(text[0]), ec));
    return Value::boolean(false);
}

// CreateTextFile(filename[, overwrite[, unicode]])
Result<Value> createTextFile(Args args) {
    VBS_TRY(path, pathArg(args[0]));
    VBS_TRY(overwrite, lib::optionalBool(args, 1, true));
    VBS_TRY(unicode, lib::optionalBool(args, 2, false));
    // Overwrite defaults to True and unicode to False. Unicode maps to format -1 and otherwise to
    // 0 (ANSI). Create is passed as true.
    return TextStream::open(path, IOMode::Writing, true, unicode ? -1 : 0, overwrite);
}

// OpenTextFile(filename[, iomode[, create[, format]]])
Result<Value> openTextFile(Args args) {
    VBS_TRY(path, pathArg(args[0]));
    VBS_TRY(mode, lib::optionalLong(args, 1, 1));
    VBS_TRY(create, lib::optionalBool(args, 2, false));
    VBS_TRY(format, lib::optionalLong(args, 3, 0));
    // Only the three IOMode values 1, 2 and 8 pass, so the static_cast below always yields a
    // declared enumerator. Format is limited to -2..0.
    if (mode != 1 && mode != 2 && mode != 8) return ErrorCode::InvalidProcedureCall;
    if (format < -2 || format > 0) return ErrorCode::InvalidProcedureCall;
    return TextStream::open(path, static_cast<IOMode>(mode), create, format, true);
}

// The spec is expanded first, so a spec that matches nothing fails before anything is deleted.
// Matches are then deleted in turn, and the first failure stops the loop with the earlier
// deletions already done.
Result<Value> deleteMatches(Args args, bool folders) {
    VBS_TRY(fileSpec, lib::text(args[0]));
    VBS_TRY(paths, expandSpec(fileSpec, folders));
    for (const fs::path& p : paths)
        VBS_CHECK(deleteEntry(p));
    return Value();
}

Result<Value> deleteFile(Args args) {
    return deleteMatches(args, false);
}
Result<Value> deleteFolder(Args args) {
    return deleteMatches(args, true);
}

// CopyFile/CopyFolder(source, destination[, overwrite]), MoveFile/MoveFolder(source, dest).
Result<Value> transfer(Args args, bool folders, bool move) {
    VBS_TRY(fileSpec, lib::text(args[0]));
    VBS_TRY(destination, lib::text(args[1]));
    VBS_TRY(overwrite, lib::optionalBool(args, 2, true));
    VBS_TRY(paths, expandSpec(fileSpec, folders));
    const fs::path target = resolveScriptPath(destination);
    // A destination ending in a backslash or slash asks for the entries to go into that folder.
    const bool intoFolder =
        !destination.empty() && (destination.back() == u'\\' || destination.back() == u'/');
    std::error_code ec;
    // A trailing separator, or a wildcard that matched several entries, requires the target to be
    // an existing folder, or PathNotFound is raised before anything moves. A single entry with a
    // non-folder target is copied or moved to that name.
    if ((intoFolder || paths.size() > 1) && !fs::is_directory(target, ec))
        return ErrorCode::PathNotFound;
    // Entries are handled in expansion order and the first failure stops the loop. Move never
    // reads the overwrite flag: the table allows MoveFile and MoveFolder only two arguments.
    for (const fs::path& p : paths) {
        if (move)
            VBS_CHECK(moveEntry(p, target));
        else
            VBS_CHECK(copyEntry(p, target, overwrite));
    }
    return Value();
}

Result<Value> copyFile(Args args) {
    return transfer(args, false, false);
}
Result<Value> copyFolder(Args args) {
    return transfer(args, true, false);
}
Result<Value> moveFile(Args args) {
    return transfer(args, false, true);
}
Result<Value> moveFolder(Args args) {
    return transfer(args, true, true);
}

Result<Value> createFolderMember(Args args) {
    VBS_TRY(path, pathArg(args[0]));
    VBS_CHECK(createFolder(path));
    // The Folder object is built only after createFolder succeeded.
    return makeFolderObject(path);
}

Result<Value> getFile(Args args) {
    VBS_TRY(path, pathArg(args[0]));
    std::error_code ec;
    // The path must name a regular file, so a folder path raises FileNotFound here rather than
    // yielding a File object.
    if (!fs::is_regular_file(path, ec)) return ErrorCode::FileNotFound;
    return makeFileObject(path);
}

Result<Value> getFolder(Args args) {
    VBS_TRY(path, pathArg(args[0]));
    std::error_code ec;
    if (!fs::is_directory(path, ec)) return ErrorCode::PathNotFound;
    return makeFolderObject(path);
}

// The path helper is a template parameter, so four table entries share this wrapper. They work on
// the text as given, without resolving it against the script path rules.
template <std::u16string (*Part)(std::u16string_view)> Result<Value> namePart(Args args) {
    VBS_TRY(text, lib::text(args[0]));
    return Value::string(Part(text));
}

Result<Value> buildPathMember(Args args) {
    VBS_TRY(path, lib::text(args[0]));
    VBS_TRY(name, lib::text(args[1]));
    return Value::string(buildPath(path, name));
}

Result<Value> getTempName(Args) {
    // The generator is static and seeded once, so all calls share one sequence. Each name is "rad"
    // plus five uppercase hex digits plus ".tmp", which allows 16^5 = 1048576 names. No check is
    // made that the file is absent.
    static std::mt19937 generator{std::random_device{}()};
    static const char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string name = u"rad";
    for (int i = 0; i < 5; ++i)
        name += kHex[generator() % 16];
    return Value::string(name + u".tmp");
}

// GetSpecialFolder(0 Windows, 1 System, 2 Temporary)
Result<Value> getSpecialFolder(Args args) {
    VBS_TRY(which, lib::longArg(args[0]));
    std::error_code ec;
    // Selectors 0 and 1 both use the WINDIR variable and fall back to "/" when it is unset or
    // empty. Selector 2 uses the temporary directory, or "/tmp" when that lookup fails. Any other
    // number raises InvalidProcedureCall.
    switch (which) {
    case 0:
    case 1: {
        const char* windows = std::getenv("WINDIR");
        return makeFolderObject(windows && *windows ? fs::path(windows) : fs::path("/"));
    }
    case 2: {
        const fs::path temp = fs::temp_directory_path(ec);
        return makeFolderObject(ec ? fs::path("/tmp") : temp);
    }
    default:
        return ErrorCode::InvalidProcedureCall;
    }
}

Result<Value> getAbsolutePathName(Args args) {
    VBS_TRY(path, pathArg(args[0]));
    std::error_code ec;
    // The path is made absolute against the current directory and lexically normalised, which
    // drops "." and ".." segments. The loop then strips trailing slashes but keeps a lone "/". For
    // example, "/a/b/../c/" becomes "/a/c".
    const fs::path absolute = fs::absolute(path, ec).lexically_normal();
    std::string text = absolute.string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return Value::string(fromUtf8(text));
}

Result<Value> getDriveName(Args args) {
    VBS_TRY(text, lib::text(args[0]));
    // Only the text is inspected. When the second character is a colon, the first two characters
    // are returned with their case kept, so "c:\x" gives "c:". Anything else gives an empty
    // string.
    if (text.size() >= 2 && text[1] == u':') return Value::string(text.substr(0, 2));
    return Value::string(std::u16string());
}

Result<Value> getDrive(Args args) {
    VBS_TRY(driveSpec, lib::text(args[0]));
    // Validation of the spec is left to makeDriveObject.
    return makeDriveObject(driveSpec);
}

// minArgs and maxArgs are inclusive bounds that invoke checks before calling fn. This lets each fn
// read args[0] through args[minArgs-1] without its own count check.
struct Method {
    const char16_t* name;
    Result<Value> (*fn)(Args);
    std::size_t minArgs, maxArgs;
};

const Method kMethods[] = {
    {u"FileExists", fileExists, 1, 1},
    {u"FolderExists", folderExists, 1, 1},
    {u"DriveExists", driveExists, 1, 1},
    {u"CreateTextFile", createTextFile, 1, 3},
    {u"OpenTextFile", openTextFile, 1, 4},
    {u"DeleteFile", deleteFile, 1, 2},
    {u"DeleteFolder", deleteFolder, 1, 2},
    {u"CopyFile", copyFile, 2, 3},
    {u"CopyFolder", copyFolder, 2, 3},
    {u"MoveFile", moveFile, 2, 2},
    {u"MoveFolder", moveFolder, 2, 2},
    {u"CreateFolder", createFolderMember, 1, 1},
    {u"GetFile", getFile, 1, 1},
    {u"GetFolder", getFolder, 1, 1},
    {u"BuildPath", buildPathMember, 2, 2},
    {u"GetFileName", namePart<pathFileName>, 1, 1},
    {u"GetBaseName", namePart<pathBaseName>, 1, 1},
    {u"GetExtensionName", namePart<pathExtension>, 1, 1},
    {u"GetParentFolderName", namePart<pathParent>, 1, 1},
    {u"GetTempName", getTempName, 0, 0},
    {u"GetSpecialFolder", getSpecialFolder, 1, 1},
    {u"GetAbsolutePathName", getAbsolutePathName, 1, 1},
    {u"GetDriveName", getDriveName, 1, 1},
    {u"GetDrive", getDrive, 1, 1},
};

// Linear, case-insensitive search of kMethods, where the first matching row wins. hasMember and
// invoke both use it, so they agree on which names exist.
const Method* findMethod(std::u16string_view name) {
    for (const Method& m : kMethods)
        if (equalsNoCase(name, m.name)) return &m;
    return nullptr;
}

} // namespace

bool FileSystemObject::hasMember(std::u16string_view name) const {
    return findMethod(name) != nullptr;
}

Result<Value> FileSystemObject::invoke(std::u16string_view name, Invoke kind, Args args) {
    const Method* method = findMethod(name);
    if (!method) return ErrorCode::NotSupported;
    // Assigning to any member (Let or Set) is reported as a wrong argument count, as is an
    // argument count outside the row's bounds. For example, CopyFile with one argument fails here
    // before transfer reads args[1].
    if (kind == Invoke::Let || kind == Invoke::Set || args.size() < method->minArgs ||
        args.size() > method->maxArgs)
        return ErrorCode::WrongNumberOfArguments;
    return method->fn(args);
}

} // namespace vbs
