// TextStream: reading a whole text file, writing and appending.
#include "vbscript/core/builtins_lib.h"
#include "vbscript/objects/filesystem.h"

#include <fstream>
#include <iterator>

namespace vbs {

namespace fs = std::filesystem;

namespace {

enum class Member {
    Read,
    ReadLine,
    ReadAll,
    Skip,
    SkipLine,
    AtEndOfStream,
    AtEndOfLine,
    Line,
    Column,
    Write,
    WriteLine,
    WriteBlankLines,
    Close
};

// findMember scans this table in order and compares without regard to case, so "readline" finds
// ReadLine.
const struct {
    const char16_t* name;
    Member member;
} kMembers[] = {
    {u"Read", Member::Read},
    {u"ReadLine", Member::ReadLine},
    {u"ReadAll", Member::ReadAll},
    {u"Skip", Member::Skip},
    {u"SkipLine", Member::SkipLine},
    {u"AtEndOfStream", Member::AtEndOfStream},
    {u"AtEndOfLine", Member::AtEndOfLine},
    {u"Line", Member::Line},
    {u"Column", Member::Column},
    {u"Write", Member::Write},
    {u"WriteLine", Member::WriteLine},
    {u"WriteBlankLines", Member::WriteBlankLines},
    {u"Close", Member::Close},
};

std::optional<Member> findMember(std::u16string_view name) {
    for (const auto& m : kMembers)
        if (equalsNoCase(name, m.name)) return m.member;
    return std::nullopt;
}

// Reads the bytes without newline translation. Only a failed open, or a stream left with badbit
// set, counts as failure; reaching end-of-file is normal.
bool readFile(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

// Without unicode, each byte maps to one unit through lib::ansiToChar. With unicode, pairs of
// bytes are read low byte first after skipping a leading FF FE mark: bytes FF FE 41 00 42 give
// "A", and the odd final byte is ignored.
std::u16string decodeText(const std::string& bytes, bool unicode) {
    std::u16string out;
    if (!unicode) {
        out.reserve(bytes.size());
        for (unsigned char b : bytes)
            out += lib::ansiToChar(b);
        return out;
    }
    std::size_t i = 0;
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE)
        i = 2;
    for (; i + 1 < bytes.size(); i += 2)
        out += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    return out;
}

// Mirrors decodeText but writes no byte-order mark; open writes that. Unicode text takes two bytes
// per unit, low byte first, and other text takes one byte per unit from lib::charToAnsi.
std::string encodeText(std::u16string_view text, bool unicode) {
    std::string out;
    for (char16_t c : text) {
        if (unicode) {
            out += static_cast<char>(c & 0xFF);
            out += static_cast<char>(c >> 8);
        } else {
            out += static_cast<char>(lib::charToAnsi(c));
        }
    }
    return out;
}

TextStream::~TextStream() {
    close();
}

// Both the Close member and the destructor call this; resetting out_ to null stops a second call
// from closing the file again. Once closed_ is set, every member except Close fails with
// BadFileNameOrNumber.
void TextStream::close() {
    if (out_) std::fclose(out_);
    out_ = nullptr;
    closed_ = true;
}

// Checks existence once, then acts by mode. A directory gives PermissionDenied, and a missing file
// whose parent is not a folder gives PathNotFound. Reading loads and decodes the whole file here,
// so later reads never touch the disk. Writing and Appending keep the file handle in out_ until
// close.
Result<Value> TextStream::open(const fs::path& path, IOMode mode, bool create, int format,
                               bool overwrite) {
    std::error_code ec;
    const bool exists = fs::exists(path, ec);
    if (exists && fs::is_directory(path, ec)) return ErrorCode::PermissionDenied;
    if (!exists && !path.parent_path().empty() && !fs::is_directory(path.parent_path(), ec))
        return ErrorCode::PathNotFound;
    Ref<TextStream> stream(new TextStream);
    stream->mode_ = mode;
    // Only format -1 selects UTF-16; any other value, such as 0 or -2, reads and writes single
    // bytes.
    stream->unicode_ = format == -1;
    if (mode == IOMode::Reading) {
        std::string bytes;
        if (!exists) {
            if (!create) return ErrorCode::FileNotFound;
            // Creating a missing file for reading leaves it empty, so content_ is empty and the
            // first read fails with InputPastEnd.
            std::FILE* file = std::fopen(path.c_str(), "wb");
            if (!file) return ErrorCode::PermissionDenied;
            std::fclose(file);
        } else if (!readFile(path, bytes)) {
            return ErrorCode::PermissionDenied;
        }
        stream->content_ = decodeText(bytes, stream->unicode_);
        return Value::object(stream.get());
    }
    // An existing file needs overwrite only for Writing; Appending to an existing file is always
    // allowed.
    if (exists && mode == IOMode::Writing && !overwrite) return ErrorCode::FileAlreadyExists;
    if (!exists && !create) return ErrorCode::FileNotFound;
    // The size is measured before fopen, because "wb" truncates the file.
    std::uintmax_t size = exists ? fs::file_size(path, ec) : 0;
    stream->out_ = std::fopen(path.c_str(), mode == IOMode::Appending ? "ab" : "wb");
    if (!stream->out_) return ErrorCode::PermissionDenied;
    // The byte-order mark is written only when the file starts empty. That is always the case for
    // Writing. For Appending it happens only when the file was missing, was empty, or its size
    // could not be read, so appending UTF-16 text to a non-empty file adds no second mark.
    const bool fresh = mode == IOMode::Writing || size == 0 || ec;
    if (stream->unicode_ && fresh) std::fwrite("\xFF\xFE", 1, 2, stream->out_);
    return Value::object(stream.get());
}

// Builds a stream over text already in memory, with no file behind it.
Value TextStream::reading(std::u16string text) {
    auto* stream = new TextStream;
    stream->content_ = std::move(text);
    return Value::object(stream);
}

void TextStream::advance(std::u16string_view text) {
    for (char16_t c : text) {
        if (c == u'\n') {
            ++line_;
            column_ = 1;
        } else {
            ++column_;
        }
    }
}

// substr clamps count to what remains, so Read(100) near the end returns the rest. Read(0) returns
// "" before the end but fails once pos_ has reached it.
Result<Value> TextStream::readChars(std::size_t count) {
    if (pos_ >= content_.size()) return ErrorCode::InputPastEnd;
    const std::u16string text = content_.substr(pos_, count);
    pos_ += text.size();
    advance(text);
    return Value::string(text);
}

Result<Value> TextStream::readLine() {
    if (pos_ >= content_.size()) return ErrorCode::InputPastEnd;
    std::size_t end = pos_;
    // A line ends at CR, LF or CR LF, and the terminator is consumed but not returned: "a\r\nb"
    // yields "a" and leaves pos_ on 'b'. A final line without a terminator is returned whole.
    while (end < content_.size() && content_[end] != u'\n' && content_[end] != u'\r')
        ++end;
    std::u16string text = content_.substr(pos_, end - pos_);
    if (end < content_.size()) {
        if (content_[end] == u'\r' && end + 1 < content_.size() && content_[end + 1] == u'\n')
            ++end;
        ++end;
    }
    pos_ = end;
    ++line_;
    column_ = 1;
    return Value::string(std::move(text));
}

Status TextStream::write(std::u16string_view text) {
    const std::string bytes = encodeText(text, unicode_);
    // Empty text writes nothing and succeeds. After a short write the method reports DeviceIOError
    // and leaves Line and Column unchanged.
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size())
        return makeError(ErrorCode::DeviceIOError);
    advance(text);
    return Ok{};
}

bool TextStream::hasMember(std::u16string_view name) const {
    return findMember(name).has_value();
}

Result<Value> TextStream::invoke(std::u16string_view name, Invoke kind, std::span<Value> args) {
    const auto member = findMember(name);
    if (!member) return ErrorCode::NotSupported;
    // No member accepts assignment, so any Let or Set is refused.
    if (kind == Invoke::Let || kind == Invoke::Set) return ErrorCode::WrongNumberOfArguments;
    // Close is handled before the closed_ check, so it can be called any number of times.
    if (*member == Member::Close) {
        close();
        return Value();
    }
    if (closed_) return ErrorCode::BadFileNameOrNumber;
    const bool reading = mode_ == IOMode::Reading;
    // This first switch only checks the mode: reading members need Reading, writing members need
    // Writing or Appending, and Line and Column work in every mode.
    switch (*member) {
    case Member::Line:
        return Value::long_(line_);
    case Member::Column:
        return Value::long_(column_);
    case Member::Read:
    case Member::ReadLine:
    case Member::ReadAll:
    case Member::Skip:
    case Member::SkipLine:
    case Member::AtEndOfStream:
    case Member::AtEndOfLine:
        if (!reading) return ErrorCode::BadFileMode;
        break;
    default:
        if (reading) return ErrorCode::BadFileMode;
        break;
    }
    switch (*member) {
    case Member::Read: {
        if (args.size() != 1) return ErrorCode::WrongNumberOfArguments;
        VBS_TRY(count, lib::longArg(args[0]));
        if (count < 0) return ErrorCode::InvalidProcedureCall;
        return readChars(static_cast<std::size_t>(count));
    }
    case Member::ReadLine:
        return readLine();
    case Member::ReadAll: {
        if (pos_ >= content_.size()) return ErrorCode::InputPastEnd;
        return readChars(content_.size() - pos_);
    }
    case Member::Skip: {
        if (args.size() != 1) return ErrorCode::WrongNumberOfArguments;
        VBS_TRY(count, lib::longArg(args[0]));
        if (count < 0) return ErrorCode::InvalidProcedureCall;
        // Skip past the end consumes whatever is left; skipping when already at the end fails like
        // Read.
        VBS_CHECK(readChars(static_cast<std::size_t>(count)));
        return Value();
    }
    case Member::SkipLine: {
        VBS_CHECK(readLine());
        return Value();
    }
    case Member::AtEndOfStream:
        return Value::boolean(pos_ >= content_.size());
    case Member::AtEndOfLine:
        // This is also true at the end of the content.
        return Value::boolean(pos_ >= content_.size() || content_[pos_] == u'\r' ||
                              content_[pos_] == u'\n');
    case Member::Write: {
        if (args.size() != 1) return ErrorCode::WrongNumberOfArguments;
        VBS_TRY(text, lib::text(args[0]));
        VBS_CHECK(write(text));
        return Value();
    }
    case Member::WriteLine: {
        std::u16string text;
        if (!args.empty()) {
            VBS_TRY(t, lib::text(args[0]));
            text = std::move(t);
        }
        // Always appends CR LF, so WriteLine with no argument writes a blank line.
        VBS_CHECK(write(text + u"\r\n"));
        return Value();
    }
    case Member::WriteBlankLines: {
        if (args.size() != 1) return ErrorCode::WrongNumberOfArguments;
        VBS_TRY(count, lib::longArg(args[0]));
        if (count < 0) return ErrorCode::InvalidProcedureCall;
        std::u16string text;
        // WriteBlankLines(0) builds empty text, which write accepts without output.
        for (int i = 0; i < count; ++i)
            text += u"\r\n";
        VBS_CHECK(write(text));
        return Value();
    }
    default:
        return ErrorCode::NotSupported;
    }
}

} // namespace vbs
