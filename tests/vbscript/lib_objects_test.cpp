// The standard objects driven through their late-bound interface, as scripts use them.
#include "vbscript/core/builtins.h"
#include "vbscript/library/regexp_object.h"
#include "vbscript/objects/dictionary.h"
#include "vbscript/objects/filesystem.h"
#include "vbscript/objects/filesystem_paths.h"
#include "vbscript/objects/shell.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace vbs {
namespace {

namespace fs = std::filesystem;

// Builders for string, Long and Boolean argument Values, so each call below reads like the script
// call it stands for.
Value S(std::u16string_view s) {
    return Value::string(std::u16string(s));
}
Value L(int v) {
    return Value::long_(v);
}
Value B(bool v) {
    return Value::boolean(v);
}

// Calls a member and returns its result, failing the test on an error.
Value get(Object& o, std::u16string_view name, std::vector<Value> args = {},
          Invoke kind = Invoke::Get) {
    auto r = o.invoke(name, kind, args);
    EXPECT_TRUE(r.ok()) << toUtf8(name) << ": " << (r.ok() ? "" : toUtf8(r.error().description));
    // After a failure an Empty Value comes back, so the test keeps running and reports any later
    // mismatches too.
    return r.ok() ? r.take() : Value();
}

// Returns the error number of a failed call, or 0 when the call succeeds. This lets an expected
// error be compared directly, without the failure that get would record.
int errorOf(Object& o, std::u16string_view name, std::vector<Value> args = {},
            Invoke kind = Invoke::Get) {
    auto r = o.invoke(name, kind, args);
    return r.ok() ? 0 : r.error().number;
}

// Renders a Value through the script's own string conversion. A failed conversion gives "<error>",
// which no expectation uses, so it always shows up as a mismatch.
std::string text(const Value& v) {
    auto s = toString(v);
    return s.ok() ? toUtf8(s.value()) : "<error>";
}

// Unwraps the object held by a Value; the Value must hold an object, because the pointer is
// dereferenced without a check.
Object& obj(const Value& v) {
    return *v.asObject();
}

// ---------------------------------------------------------------- Dictionary

TEST(DictionaryObject, AddItemExistsRemoveKeepOrder) {
    Ref<Dictionary> d(new Dictionary);
    get(*d, u"Add", {S(u"b"), L(2)});
    get(*d, u"Add", {S(u"a"), L(1)});
    get(*d, u"Add", {L(3), S(u"three")});
    // The key "a" is already present, so this Add must fail with 457 and leave the three entries
    // in place.
    EXPECT_EQ(errorOf(*d, u"Add", {S(u"a"), L(9)}), 457);
    EXPECT_EQ(text(get(*d, u"Count")), "3");
    EXPECT_EQ(text(get(*d, u"Item", {S(u"a")})), "1");
    // An empty member name reaches the default member, which reads like Item: key Long 3 gives
    // "three".
    EXPECT_EQ(text(get(*d, u"", {L(3)})), "three");
    EXPECT_EQ(text(get(*d, u"exists", {S(u"A")})), "False"); // binary compare by default
    // Numeric keys match by value across numeric types: Double 3.0 finds the Long key 3. The
    // string "3" on the next line does not.
    EXPECT_EQ(text(get(*d, u"Exists", {Value::double_(3.0)})), "True");
    EXPECT_EQ(text(get(*d, u"Exists", {S(u"3")})), "False");
    get(*d, u"Remove", {S(u"b")});
    // Removing a key that is no longer there raises 32811.
    EXPECT_EQ(errorOf(*d, u"Remove", {S(u"b")}), 32811);
    // Keys keep insertion order after a removal: b, a, 3 less b leaves a, 3.
    const Value keys = get(*d, u"Keys");
    ASSERT_TRUE(keys.isArray());
    ASSERT_EQ(keys.asArray()->items.size(), 2u);
    EXPECT_EQ(text(keys.asArray()->items[0]), "a");
    EXPECT_EQ(text(keys.asArray()->items[1]), "3");
}

TEST(DictionaryObject, ReadingAMissingKeyAddsIt) {
    Ref<Dictionary> d(new Dictionary);
    // Reading a missing key through Item returns Empty and also adds that key, which is why Count
    // becomes 1.
    EXPECT_TRUE(get(*d, u"Item", {S(u"x")}).isEmpty());
    EXPECT_EQ(text(get(*d, u"Count")), "1");
    get(*d, u"Item", {S(u"y"), L(5)}, Invoke::Let);
    get(*d, u"", {S(u"y"), L(6)}, Invoke::Let);
    // Assigning through Item and then through the default member targets the same key y. The value
    // ends at 6, and only one entry is added for y.
    EXPECT_EQ(text(get(*d, u"Item", {S(u"y")})), "6");
    EXPECT_EQ(text(get(*d, u"Count")), "2");
}

TEST(DictionaryObject, TextCompareModeAndKeyRename) {
    Ref<Dictionary> d(new Dictionary);
    get(*d, u"CompareMode", {L(1)}, Invoke::Let);
    get(*d, u"Add", {S(u"Key"), L(1)});
    // With CompareMode 1, "KEY" equals "Key", so the Add counts as a duplicate.
    EXPECT_EQ(errorOf(*d, u"Add", {S(u"KEY"), L(2)}), 457);
    EXPECT_EQ(text(get(*d, u"Exists", {S(u"kEy")})), "True");
    // CompareMode can only be changed while the dictionary is empty; with one entry present the
    // Let fails with 5.
    EXPECT_EQ(errorOf(*d, u"CompareMode", {L(0)}, Invoke::Let), 5); // not empty any more
    get(*d, u"Key", {S(u"key"), S(u"other")}, Invoke::Let);
    // The Key Let found "Key" through the text-compare lookup of "key" and renamed it to "other".
    // Case-insensitive lookup then still finds it as "OTHER".
    EXPECT_EQ(text(get(*d, u"Exists", {S(u"OTHER")})), "True");
    EXPECT_EQ(text(get(*d, u"Exists", {S(u"key")})), "False");
    get(*d, u"RemoveAll");
    EXPECT_EQ(text(get(*d, u"Count")), "0");
}

TEST(DictionaryObject, ManyRemovalsKeepIndexConsistent) {
    Ref<Dictionary> d(new Dictionary);
    // Adds keys 0 to 199, then removes the 100 even ones. Lookups and enumeration must still agree
    // on the odd survivors, for example 151 maps to 1510.
    for (int i = 0; i < 200; ++i)
        get(*d, u"Add", {L(i), L(i * 10)});
    for (int i = 0; i < 200; i += 2)
        get(*d, u"Remove", {L(i)});
    EXPECT_EQ(text(get(*d, u"Count")), "100");
    EXPECT_EQ(text(get(*d, u"Item", {L(151)})), "1510");
    EXPECT_EQ(text(get(*d, u"Exists", {L(150)})), "False");
    auto e = d->enumerate();
    ASSERT_TRUE(e.ok());
    Value first;
    ASSERT_TRUE(e.value()->next(first));
    // Key 0 was removed, so enumeration starts at the first surviving key in insertion order, 1.
    EXPECT_EQ(text(first), "1");
}

TEST(DictionaryObject, ObjectKeysCompareByIdentity) {
    Ref<Dictionary> d(new Dictionary);
    Ref<Dictionary> k1(new Dictionary), k2(new Dictionary);
    get(*d, u"Add", {Value::object(k1.get()), L(1)});
    EXPECT_EQ(text(get(*d, u"Exists", {Value::object(k1.get())})), "True");
    EXPECT_EQ(text(get(*d, u"Exists", {Value::object(k2.get())})), "False");
}

// ---------------------------------------------------------------- RegExp

TEST(RegExpObjectTest, ExecuteGlobalMatchesWithSubMatches) {
    Ref<RegExpObject> re(new RegExpObject);
    get(*re, u"Pattern", {S(u"(\\w+)@(\\w+)\\.com")}, Invoke::Let);
    get(*re, u"Global", {B(true)}, Invoke::Let);
    // Global is set, so Execute collects both addresses rather than stopping at the first.
    const Value matches = get(*re, u"Execute", {S(u"a@b.com, cc@dd.com")});
    EXPECT_EQ(text(get(obj(matches), u"Count")), "2");
    const Value second = get(obj(matches), u"Item", {L(1)});
    EXPECT_EQ(text(get(obj(second), u"Value")), "cc@dd.com");
    EXPECT_EQ(text(get(obj(second), u"FirstIndex")), "9");
    EXPECT_EQ(text(get(obj(second), u"Length")), "9");
    const Value subs = get(obj(second), u"SubMatches");
    EXPECT_EQ(text(get(obj(subs), u"Count")), "2");
    // SubMatches indexes from zero, so index 1 is the second group, "dd".
    EXPECT_EQ(text(get(obj(subs), u"", {L(1)})), "dd");
    // The collection holds 2 matches, so Item(2) is past the end and raises 5.
    EXPECT_EQ(errorOf(obj(matches), u"Item", {L(2)}), 5);
}

TEST(RegExpObjectTest, NonGlobalTestReplaceAndFlags) {
    Ref<RegExpObject> re(new RegExpObject);
    get(*re, u"Pattern", {S(u"o")}, Invoke::Let);
    // Without Global only the first "o" is replaced ("f0o"); after Global is set, both are
    // ("f00").
    EXPECT_EQ(text(get(*re, u"Replace", {S(u"foo"), S(u"0")})), "f0o");
    get(*re, u"Global", {B(true)}, Invoke::Let);
    EXPECT_EQ(text(get(*re, u"Replace", {S(u"foo"), S(u"0")})), "f00");
    get(*re, u"Pattern", {S(u"^B")}, Invoke::Let);
    // With neither flag, ^ only matches at the very start and "B" does not match "b", so the test
    // fails.
    EXPECT_EQ(text(get(*re, u"Test", {S(u"a\nb")})), "False");
    get(*re, u"IgnoreCase", {B(true)}, Invoke::Let);
    get(*re, u"Multiline", {B(true)}, Invoke::Let);
    // IgnoreCase lets "B" match "b", and Multiline lets ^ match right after the newline.
    EXPECT_EQ(text(get(*re, u"Test", {S(u"a\nb")})), "True");
    EXPECT_EQ(text(get(*re, u"Pattern")), "^B");
}

TEST(RegExpObjectTest, BadPatternRaisesTheRegexError) {
    Ref<RegExpObject> re(new RegExpObject);
    get(*re, u"Pattern", {S(u"(a")}, Invoke::Let);
    EXPECT_EQ(errorOf(*re, u"Test", {S(u"a")}), 5020);
    get(*re, u"Pattern", {S(u"[a")}, Invoke::Let);
    EXPECT_EQ(errorOf(*re, u"Execute", {S(u"a")}), 5019);
}

// ---------------------------------------------------------------- paths

TEST(ScriptPaths, NameParts) {
    // Each row gives a path and the expected file name, base name, extension and parent. Both
    // separator kinds are accepted, a trailing separator is ignored ("/a/b/" gives "b" and parent
    // "/a"), and a root parent keeps its separator ("C:\x" gives "C:\").
    const struct {
        const char16_t* path;
        const char* file;
        const char* base;
        const char* ext;
        const char* parent;
    } cases[] = {
        {u"C:\\dir\\name.tar.gz", "name.tar.gz", "name.tar", "gz", "C:\\dir"},
        {u"/a/b/", "b", "b", "", "/a"},
        {u"file", "file", "file", "", ""},
        {u"C:\\x", "x", "x", "", "C:\\"},
        {u"dir/sub\\f.txt", "f.txt", "f", "txt", "dir/sub"},
        {u"/x", "x", "x", "", "/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toUtf8(pathFileName(c.path)), c.file) << toUtf8(c.path);
        EXPECT_EQ(toUtf8(pathBaseName(c.path)), c.base) << toUtf8(c.path);
        EXPECT_EQ(toUtf8(pathExtension(c.path)), c.ext) << toUtf8(c.path);
        EXPECT_EQ(toUtf8(pathParent(c.path)), c.parent) << toUtf8(c.path);
    }
    // buildPath adds a separator only when the folder lacks one, using a backslash after "C:\a"
    // and a slash after "/tmp".
    EXPECT_EQ(toUtf8(buildPath(u"C:\\a", u"b.txt")), "C:\\a\\b.txt");
    EXPECT_EQ(toUtf8(buildPath(u"C:\\a\\", u"b.txt")), "C:\\a\\b.txt");
    EXPECT_EQ(toUtf8(buildPath(u"/tmp", u"b")), "/tmp/b");
    // Wildcards ignore case and must cover the whole name: "*.txt" rejects "a.txt.bak" because of
    // the trailing ".bak".
    EXPECT_TRUE(wildcardMatch(u"*.TXT", u"a.txt"));
    EXPECT_TRUE(wildcardMatch(u"a?c*", u"abcdef"));
    EXPECT_FALSE(wildcardMatch(u"*.txt", u"a.txt.bak"));
}

class TempFolder : public ::testing::Test {
protected:
    // Each test gets its own folder under the temp directory, named by process id and test name so
    // concurrent runs do not collide. Leftovers are removed first, and the destructor removes the
    // folder again.
    TempFolder() {
        root_ = fs::temp_directory_path() /
                ("vbslib_test_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~TempFolder() override { fs::remove_all(root_); }

    // Script-side path of a file in the test folder, converted to UTF-16 for passing as a string
    // argument.
    std::u16string path(const std::string& rest) const { return fromUtf8((root_ / rest).string()); }
    // Raw file bytes, so encodings and line ends can be checked byte for byte.
    std::string read(const std::string& rest) const {
        std::ifstream in(root_ / rest, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path root_;
};

TEST_F(TempFolder, DriveLettersAndLetterCaseResolve) {
    fs::create_directories(root_ / "Data" / "Sub");
    std::ofstream(root_ / "Data" / "Sub" / "Test.DAT") << "x";
    ::setenv("VELMORA_DRIVE_Q", root_.c_str(), 1);
    // With drive Q mapped to the test folder by the environment variable, each existing path
    // component is matched case-insensitively and resolved to its on-disk spelling. A last
    // component that does not exist ("new.txt") keeps the spelling given.
    EXPECT_EQ(resolveScriptPath(u"Q:\\data\\SUB\\test.dat"), root_ / "Data" / "Sub" / "Test.DAT");
    EXPECT_EQ(resolveScriptPath(u"q:/Data/sub/new.txt"), root_ / "Data" / "Sub" / "new.txt");
    ::unsetenv("VELMORA_DRIVE_Q");
    // Once the mapping variable is gone, the drive prefix is dropped and the rest maps to an
    // absolute native path.
    EXPECT_EQ(nativePath(u"Q:\\etc"), "/etc");
}

TEST_F(TempFolder, WriteThenReadTextFileInAnsi) {
    Ref<FileSystemObject> fso(new FileSystemObject);
    // A default CreateTextFile writes single-byte text: é becomes 0xE9 and € becomes 0x80, and
    // WriteLine ends the line with CR LF.
    const Value out = get(*fso, u"CreateTextFile", {S(path("t.txt"))});
    get(obj(out), u"WriteLine", {S(u"caf\u00e9 \u20ac")});
    get(obj(out), u"Write", {S(u"last")});
    // A stream opened for writing refuses ReadLine with 54.
    EXPECT_EQ(errorOf(obj(out), u"ReadLine"), 54);
    get(obj(out), u"Close");
    EXPECT_EQ(read("t.txt"), "caf\xe9 \x80\r\nlast");

    // "T.TXT" finds the file written as "t.txt" through case-insensitive resolution.
    const Value in = get(*fso, u"OpenTextFile", {S(path("T.TXT"))});
    EXPECT_EQ(text(get(obj(in), u"AtEndOfStream")), "False");
    // The single-byte text is read back into the same characters; it is compared here as UTF-8
    // bytes.
    EXPECT_EQ(toUtf8(get(obj(in), u"ReadLine").asString()), "caf\xc3\xa9 \xe2\x82\xac");
    // Line counts from 1, so after one ReadLine it reports 2.
    EXPECT_EQ(text(get(obj(in), u"Line")), "2");
    EXPECT_EQ(text(get(obj(in), u"ReadLine")), "last");
    EXPECT_EQ(text(get(obj(in), u"AtEndOfStream")), "True");
    // Reading past the end raises 62, and a read-only stream refuses Write with 54.
    EXPECT_EQ(errorOf(obj(in), u"ReadLine"), 62);
    EXPECT_EQ(errorOf(obj(in), u"Write", {S(u"x")}), 54);
}

TEST_F(TempFolder, AppendUnicodeAndOverwriteRules) {
    Ref<FileSystemObject> fso(new FileSystemObject);
    // The third argument asks for Unicode, so the file holds the FF FE mark followed by "A" as the
    // two bytes 41 00, four bytes in all.
    const Value u = get(*fso, u"CreateTextFile", {S(path("u.txt")), B(true), B(true)});
    get(obj(u), u"Write", {S(u"A")});
    get(obj(u), u"Close");
    EXPECT_EQ(read("u.txt"), std::string("\xFF\xFE"
                                         "A\0",
                                         4));
    // Overwrite False on an existing file raises 58.
    EXPECT_EQ(errorOf(*fso, u"CreateTextFile", {S(path("u.txt")), B(false)}), 58);
    // Mode 8 appends and format -1 keeps Unicode, so the reopened file with mode 1 reads back
    // "AB".
    const Value a = get(*fso, u"OpenTextFile", {S(path("u.txt")), L(8), B(false), L(-1)});
    get(obj(a), u"Write", {S(u"B")});
    get(obj(a), u"Close");
    const Value r = get(*fso, u"OpenTextFile", {S(path("u.txt")), L(1), B(false), L(-1)});
    EXPECT_EQ(text(get(obj(r), u"ReadAll")), "AB");
    // A missing file raises 53. A missing folder raises 76 even when the create flag is True.
    EXPECT_EQ(errorOf(*fso, u"OpenTextFile", {S(path("missing.txt"))}), 53);
    EXPECT_EQ(errorOf(*fso, u"OpenTextFile", {S(path("nodir/x.txt")), L(2), B(true)}), 76);
}

TEST_F(TempFolder, FileAndFolderOperations) {
    Ref<FileSystemObject> fso(new FileSystemObject);
    get(*fso, u"CreateFolder", {S(path("d"))});
    // Creating a folder that already exists raises 58.
    EXPECT_EQ(errorOf(*fso, u"CreateFolder", {S(path("d"))}), 58);
    EXPECT_EQ(text(get(*fso, u"FolderExists", {S(path("D"))})), "True");
    std::ofstream(root_ / "d" / "a.txt") << "aa";
    std::ofstream(root_ / "d" / "b.log") << "b";
    get(*fso, u"CopyFile", {S(path("d/*.txt")), S(path("copy.txt"))});
    EXPECT_EQ(read("copy.txt"), "aa");
    EXPECT_EQ(errorOf(*fso, u"CopyFile", {S(path("d/a.txt")), S(path("copy.txt")), B(false)}), 58);
    get(*fso, u"MoveFile", {S(path("copy.txt")), S(path("d\\"))});
    EXPECT_EQ(text(get(*fso, u"FileExists", {S(path("d/copy.txt"))})), "True");
    EXPECT_EQ(errorOf(*fso, u"MoveFile", {S(path("nothing.txt")), S(path("x.txt"))}), 53);

    const Value folder = get(*fso, u"GetFolder", {S(path("d"))});
    const Value files = get(obj(folder), u"Files");
    // The folder now holds a.txt, b.log and copy.txt.
    EXPECT_EQ(text(get(obj(files), u"Count")), "3");
    // Item looks up names case-insensitively, while Name reports the on-disk spelling.
    const Value file = get(obj(files), u"Item", {S(u"A.TXT")});
    EXPECT_EQ(text(get(obj(file), u"Name")), "a.txt");
    EXPECT_EQ(text(get(obj(file), u"Size")), "2");
    EXPECT_EQ(text(get(obj(get(obj(file), u"ParentFolder")), u"Name")), "d");
    EXPECT_EQ(errorOf(*fso, u"GetFile", {S(path("d/none"))}), 53);
    EXPECT_EQ(errorOf(*fso, u"GetFolder", {S(path("none"))}), 76);

    get(*fso, u"DeleteFile", {S(path("d/*.txt"))});
    // The collection fetched before the delete reports the folder's current contents: after a.txt
    // and copy.txt go, only b.log remains.
    EXPECT_EQ(text(get(obj(files), u"Count")), "1");
    // A wildcard that matches nothing raises 53.
    EXPECT_EQ(errorOf(*fso, u"DeleteFile", {S(path("d/*.txt"))}), 53);
    get(*fso, u"DeleteFolder", {S(path("d"))});
    EXPECT_FALSE(fs::exists(root_ / "d"));
}

// ---------------------------------------------------------------- Shell

TEST(ShellObjectTest, RunWaitsForTheExitCodeAndExpandsVariables) {
    Ref<ShellObject> shell(new ShellObject);
    // With the wait flag True, Run returns the command's exit code (3). Without waiting it returns
    // 0.
    EXPECT_EQ(text(get(*shell, u"Run", {S(u"exit 3"), L(0), B(true)})), "3");
    EXPECT_EQ(text(get(*shell, u"Run", {S(u"true"), L(0), B(false)})), "0");
    ::setenv("VBSLIB_TEST_VAR", "value", 1);
    // A defined variable is expanded; an undefined one is left as written, percent signs included.
    EXPECT_EQ(text(get(*shell, u"ExpandEnvironmentStrings", {S(u"%VBSLIB_TEST_VAR%-%NOPE_X%")})),
              "value-%NOPE_X%");
    const Value env = get(*shell, u"Environment", {S(u"Process")});
    // The Process environment's default member reads a variable by name.
    EXPECT_EQ(text(get(obj(env), u"", {S(u"VBSLIB_TEST_VAR")})), "value");
}

TEST(StandardObjects, RegistryCreatesEveryProgIdAndRejectsUnknown) {
    BuiltinRegistry registry;
    registerStandardLibrary(registry);
    BuiltinContext ctx;
    // ProgIDs are matched without regard to case, and RegExp is reachable under both names.
    for (const char16_t* id : {u"Scripting.Dictionary", u"scripting.filesystemobject",
                               u"VBScript.RegExp", u"RegExp", u"WScript.Shell"}) {
        const ObjectFactory factory = registry.findCreatable(id);
        ASSERT_NE(factory, nullptr) << toUtf8(id);
        auto made = factory(ctx);
        ASSERT_TRUE(made.ok());
        EXPECT_TRUE(made.value().isObject());
    }
    EXPECT_EQ(registry.findCreatable(u"No.Such.Object"), nullptr);
}

} // namespace
} // namespace vbs
