// The creatable standard objects: Scripting.Dictionary, Scripting.FileSystemObject and
// WScript.Shell. Hosts add their own ProgIDs to the same registry.
#include "vbscript/objects/dictionary.h"
#include "vbscript/objects/filesystem.h"
#include "vbscript/objects/objects.h"
#include "vbscript/objects/shell.h"

namespace vbs {

namespace {

template <class T> Result<Value> create(BuiltinContext&) {
    return Value::object(new T);
}

const struct {
    const char* progId;
    ObjectFactory factory;
} kCreatables[] = {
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
