// The host-facing engine: a thin front over the interpreter.
#include "vbscript/core/engine.h"

#include "vbscript/core/interp.h"

namespace vbs {

// Owns one Interpreter, created in the constructor, and forwards every call to it. The optional
// registration callback fills the interpreter's built-in registry before any code is added. Only
// the constructor and setLanguage do any work of their own.
Engine::Engine(LibraryRegistration library) : interp_(std::make_unique<Interpreter>()) {
    if (library) library(interp_->builtins());
}
Engine::~Engine() = default;

bool Engine::setLanguage(std::u16string_view language) {
    // Compares without regard to case and changes nothing, so it only reports whether the name is
    // supported.
    return equalsNoCase(language, u"VBScript");
}
void Engine::reset() {
    interp_->reset();
}
void Engine::setAllowUI(bool allow) {
    interp_->setAllowUI(allow);
}
void Engine::setHostUI(HostUI* ui) {
    interp_->setHostUI(ui);
}
void Engine::setTimeoutMs(int64_t milliseconds) {
    interp_->setTimeoutMs(milliseconds);
}

bool Engine::sleep(int64_t milliseconds) {
    return interp_->sleepFor(milliseconds);
}

void Engine::addNamedObject(std::u16string_view name, Ref<Object> object, bool globalMembers) {
    interp_->addNamedObject(name, std::move(object), globalMembers);
}

bool Engine::addCode(std::u16string_view code) {
    return interp_->addCode(code);
}

RunResult Engine::run(std::u16string_view name, std::span<const Value> args, Value* result) {
    return interp_->run(name, args, result);
}

// Goes through the same interpreter entry point as addCode.
bool Engine::executeStatement(std::u16string_view code) {
    return interp_->addCode(code);
}

bool Engine::evaluate(std::u16string_view expression, Value& result) {
    return interp_->evaluate(expression, result);
}

const ErrorRecord& Engine::error() const {
    return interp_->errorRecord();
}
void Engine::clearError() {
    interp_->clearErrorRecord();
}
BuiltinRegistry& Engine::builtins() {
    return interp_->builtins();
}

} // namespace vbs
