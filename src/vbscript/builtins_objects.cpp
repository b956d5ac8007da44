// The creatable standard objects: RegExp, Scripting.Dictionary, Scripting.FileSystemObject and
// WScript.Shell. Hosts add their own ProgIDs to the same registry.
#include "vbscript/builtins_lib.h"
#include "vbscript/dictionary.h"
#include "vbscript/filesystem.h"
#include "vbscript/regexp_object.h"
#include "vbscript/shell.h"

namespace vbs {

namespace {

template <class T> Result<Value> create(BuiltinContext&) {
    return Value::object(new T);
}

const struct {
    const char* progId;
    ObjectFactory factory;
} kCreatables[] = {
    {"RegExp", create<RegExpObject>},
    {"VBScript.RegExp", create<RegExpObject>},
    {"Scripting.Dictionary", create<Dictionary>},
    {"Scripting.FileSystemObject", create<FileSystemObject>},
    {"WScript.Shell", create<ShellObject>},
};

} // namespace

void registerStandardObjects(BuiltinRegistry& registry) {
    for (const auto& c : kCreatables)
        registry.addCreatable(c.progId, c.factory);
}

} // namespace vbs
