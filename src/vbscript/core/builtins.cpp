// The registry of built-in functions, constants and creatable classes.
#include "vbscript/core/builtins.h"

namespace vbs {

static std::u16string key(std::string_view name) {
    std::u16string k(name.begin(), name.end());
    return lowerCase(k);
}

void BuiltinRegistry::addFunction(std::string_view name, BuiltinFn fn, int minArgs, int maxArgs) {
    functions_[key(name)] = BuiltinFunction{std::u16string(name.begin(), name.end()), fn,
                                            uint8_t(minArgs), uint8_t(maxArgs)};
}

void BuiltinRegistry::addConstant(std::string_view name, Value value) {
    constants_[key(name)] = std::move(value);
}

void BuiltinRegistry::addCreatable(std::string_view progId, ObjectFactory factory) {
    creatables_[key(progId)] = factory;
}

const BuiltinFunction* BuiltinRegistry::findFunction(std::u16string_view name) const {
    auto it = functions_.find(lowerCase(name));
    return it == functions_.end() ? nullptr : &it->second;
}

const Value* BuiltinRegistry::findConstant(std::u16string_view name) const {
    auto it = constants_.find(lowerCase(name));
    return it == constants_.end() ? nullptr : &it->second;
}

ObjectFactory BuiltinRegistry::findCreatable(std::u16string_view progId) const {
    auto it = creatables_.find(lowerCase(progId));
    return it == creatables_.end() ? nullptr : it->second;
}

} // namespace vbs
