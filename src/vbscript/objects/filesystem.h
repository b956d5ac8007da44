#pragma once
// Scripting.FileSystemObject with its TextStream, File, Folder, Files and SubFolders objects.
// Paths follow the script path rules of filesystem_paths.h; text files are Windows-1252
// ("ANSI") unless Unicode (UTF-16 little-endian) is asked for.

#include "vbscript/core/object.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace vbs {

enum class IOMode { Reading = 1, Writing = 2, Appending = 8 };

class TextStream final : public Object {
public:
    ~TextStream() override;
    std::u16string typeName() const override { return u"TextStream"; }
    Result<Value> invoke(std::u16string_view name, Invoke kind, std::span<Value> args) override;
    bool hasMember(std::u16string_view name) const override;

    // Opens path; format: -1 Unicode, 0 ANSI, -2 the system default (ANSI).
    static Result<Value> open(const std::filesystem::path& path, IOMode mode, bool create,
                              int format, bool overwrite);
    // A stream that reads the given text (the output of a finished command).
    static Value reading(std::u16string text);

private:
    TextStream() = default;
    Result<Value> readChars(std::size_t count);
    Result<Value> readLine();
    Status write(std::u16string_view text);
    void advance(std::u16string_view text);
    void close();

    IOMode mode_ = IOMode::Reading;
    bool unicode_ = false;
    std::u16string content_; // the whole file, for reading
    std::size_t pos_ = 0;
    std::FILE* out_ = nullptr;
    bool closed_ = false;
    int line_ = 1;
    int column_ = 1;
};

class FileSystemObject final : public Object {
public:
    std::u16string typeName() const override { return u"FileSystemObject"; }
    Result<Value> invoke(std::u16string_view name, Invoke kind, std::span<Value> args) override;
    bool hasMember(std::u16string_view name) const override;
};

// File and Folder objects of an existing path.
Value makeFileObject(const std::filesystem::path& path);
Value makeFolderObject(const std::filesystem::path& path);
// The Drive object of "C", "C:" or "C:\" (Device unavailable for anything else).
Result<Value> makeDriveObject(std::u16string_view driveSpec);

// Text file content in and out.
std::u16string decodeText(const std::string& bytes, bool unicode);
std::string encodeText(std::u16string_view text, bool unicode);

} // namespace vbs
