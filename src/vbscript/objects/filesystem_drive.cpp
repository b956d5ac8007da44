// Drive objects of the file system object: a drive letter stands for its root folder
// (VELMORA_DRIVE_X or "/"), so a script can ask for free space and the root folder.
#include "vbscript/core/builtins_lib.h"
#include "vbscript/objects/filesystem.h"
#include "vbscript/objects/filesystem_paths.h"

namespace vbs {

namespace fs = std::filesystem;

namespace {

// Byte counts are returned as Double so that sizes beyond the 32-bit Long range still fit.
Value bytesValue(std::uintmax_t bytes) {
    return Value::double_(static_cast<double>(bytes));
}

class DriveObject final : public Object {
public:
    // makeDriveObject has already upper-cased and validated the letter. The root folder is fixed
    // once by driveRoot.
    explicit DriveObject(char16_t letter) : letter_(letter), root_(driveRoot(letter)) {}

    std::u16string typeName() const override { return u"IDrive"; }
    bool hasMember(std::u16string_view name) const override { return find(name) >= 0; }
    Result<Value> invoke(std::u16string_view name, Invoke kind, std::span<Value>) override {
        if (kind == Invoke::Let || kind == Invoke::Set) return ErrorCode::WrongNumberOfArguments;
        std::error_code ec;
        // Space is queried on every call, even for members that do not use it. When the query
        // fails, ec stays set and the size members below report 0.
        const fs::space_info space = fs::space(root_, ec);
        switch (find(name)) {
        case 0: // Path (the default member)
        case 1:
            return Value::string(std::u16string{letter_, u':'});
        case 2:
            return Value::string(std::u16string(1, letter_));
        case 3:
            return makeFolderObject(root_);
        case 4:
            // False when the space query failed or the root is not a directory.
            return Value::boolean(!ec && fs::is_directory(root_, ec));
        case 5:
        case 6:
            // FreeSpace and AvailableSpace both report the bytes available to the caller.
            return bytesValue(ec ? 0 : space.available);
        case 7:
            return bytesValue(ec ? 0 : space.capacity);
        case 8:
            return Value::long_(2); // a fixed drive
        case 9:
            return Value::string(u"NTFS");
        case 10:
            return Value::string(std::u16string());
        case 11:
            return Value::long_(0);
        default:
            return ErrorCode::NotSupported;
        }
    }

private:
    // Returns the slot in kMembers that the switch in invoke uses. An empty name matches only slot
    // 0, and non-empty names skip slot 0 and compare case-insensitively. -1 makes hasMember false
    // and invoke raise NotSupported.
    static int find(std::u16string_view name) {
        static const char16_t* const kMembers[] = {
            u"",          u"Path",       u"DriveLetter",    u"RootFolder",
            u"IsReady",   u"FreeSpace",  u"AvailableSpace", u"TotalSize",
            u"DriveType", u"FileSystem", u"VolumeName",     u"SerialNumber"};
        for (int i = 0; i < 12; ++i)
            if (name.empty() ? i == 0 : (i > 0 && equalsNoCase(name, kMembers[i]))) return i;
        return -1;
    }

    char16_t letter_;
    fs::path root_;
};

} // namespace

Result<Value> makeDriveObject(std::u16string_view driveSpec) {
    if (driveSpec.empty()) return ErrorCode::DeviceUnavailable;
    char16_t letter = driveSpec[0];
    // Subtracting 32 maps ASCII lower case to upper case, e.g. 'd' (0x64) becomes 'D' (0x44). Only
    // the first two characters are checked, so "c:\" also gives drive C.
    if (letter >= u'a' && letter <= u'z') letter = static_cast<char16_t>(letter - 32);
    const bool valid =
        letter >= u'A' && letter <= u'Z' && (driveSpec.size() == 1 || driveSpec[1] == u':');
    if (!valid) return ErrorCode::DeviceUnavailable;
    return Value::object(new DriveObject(letter));
}

} // namespace vbs
