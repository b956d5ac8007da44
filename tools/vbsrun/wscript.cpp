/*
 * The WScript object a script sees under vbsrun, and the terminal versions of MsgBox and InputBox.
 * WScript dispatches member names case-insensitively, and its constructor creates one Arguments
 * object and three Stream objects, which later calls return again and again. Text written by Echo
 * or the streams is joined with joined and written as UTF-8, while every reading member reads
 * standard input, whichever file the stream wraps. CreateObject looks the ProgID up in the
 * engine's builtin registry, so it creates the same objects that registry offers.
 */
#include "wscript.h"

#include "vbscript/core/engine.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace vbsrun {

using namespace vbs;

namespace {

bool is(std::u16string_view a, const char16_t* b) {
    return equalsNoCase(a, b);
}

void write(FILE* f, const std::u16string& text) {
    std::string s = toUtf8(text);
    std::fwrite(s.data(), 1, s.size(), f);
}

// Converts each argument to text and joins them with sep. Null is written as the word "Null", and
// the first argument that fails to convert ends the join with that error.
Result<std::u16string> joined(std::span<Value> args, const char16_t* sep) {
    std::u16string out;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += sep;
        if (args[i].isNull()) {
            out += u"Null";
            continue;
        }
        auto s = toString(args[i]);
        if (!s.ok()) return s.takeError();
        out += s.value();
    }
    return out;
}

// StdOut / StdErr / StdIn streams.
class Stream final : public Object {
public:
    explicit Stream(FILE* f) : f_(f) {}
    std::u16string typeName() const override { return u"TextStream"; }
    bool hasMember(std::u16string_view n) const override {
        return is(n, u"write") || is(n, u"writeline") || is(n, u"writeblanklines") ||
               is(n, u"readline") || is(n, u"readall") || is(n, u"atendofstream") ||
               is(n, u"close");
    }
    // The invoke kind is ignored: every member behaves the same whether read, called or assigned.
    Result<Value> invoke(std::u16string_view name, Invoke, std::span<Value> args) override {
        if (is(name, u"write") || is(name, u"writeline")) {
            auto s = joined(args, u"");
            if (!s.ok()) return s.takeError();
            write(f_, s.value());
            if (is(name, u"writeline")) std::fputc('\n', f_);
            return Value();
        }
        if (is(name, u"writeblanklines")) {
            // With no argument one blank line is written; a count of 0 or less writes none.
            auto n = args.empty() ? Result<int32_t>(1) : toLong(args[0]);
            if (!n.ok()) return n.takeError();
            for (int32_t i = 0; i < n.value(); ++i)
                std::fputc('\n', f_);
            return Value();
        }
        if (is(name, u"readline")) {
            std::string line;
            if (!std::getline(std::cin, line)) return ErrorCode::InputPastEnd;
            // A trailing CR is dropped, so input with CR LF line ends gives the same lines as LF
            // input.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return Value::string(fromUtf8(line));
        }
        if (is(name, u"readall")) {
            std::string all((std::istreambuf_iterator<char>(std::cin)),
                            std::istreambuf_iterator<char>());
            return Value::string(fromUtf8(all));
        }
        // True once peeking at standard input hits end of input.
        if (is(name, u"atendofstream")) return Value::boolean(std::cin.peek() == EOF);
        if (is(name, u"close")) return Value();
        return ErrorCode::NotSupported;
    }

private:
    FILE* f_;
};

// WScript.Arguments
class Arguments final : public Object {
public:
    explicit Arguments(std::vector<std::u16string> a) : args_(std::move(a)) {}
    std::u16string typeName() const override { return u"Object"; }
    bool hasMember(std::u16string_view n) const override {
        return is(n, u"item") || is(n, u"count") || is(n, u"length");
    }
    Result<Value> invoke(std::u16string_view name, Invoke, std::span<Value> args) override {
        // The empty name is the default member, so Arguments(0) works like Arguments.Item(0).
        // Indexes run from 0 to Count - 1.
        if (name.empty() || is(name, u"item")) {
            if (args.size() != 1) return ErrorCode::WrongNumberOfArguments;
            auto i = toLong(args[0]);
            if (!i.ok()) return i.takeError();
            if (i.value() < 0 || size_t(i.value()) >= args_.size())
                return ErrorCode::SubscriptOutOfRange;
            return Value::string(args_[size_t(i.value())]);
        }
        if (is(name, u"count") || is(name, u"length")) return Value::long_(int32_t(args_.size()));
        return ErrorCode::NotSupported;
    }
    // Enumeration walks copies of the arguments as string Values, in command-line order.
    Result<std::unique_ptr<Enumerator>> enumerate() override {
        std::vector<Value> items;
        for (auto& a : args_)
            items.push_back(Value::string(a));
        return std::unique_ptr<Enumerator>(std::make_unique<ListEnumerator>(std::move(items)));
    }

private:
    std::vector<std::u16string> args_;
};

class WScript final : public Object {
public:
    WScript(std::u16string path, std::vector<std::u16string> args, Engine* engine)
        : path_(std::move(path)), engine_(engine) {
        arguments_ = Value::object(new Arguments(std::move(args)));
        stdout_ = Value::object(new Stream(stdout));
        stderr_ = Value::object(new Stream(stderr));
        stdin_ = Value::object(new Stream(stdin));
    }
    std::u16string typeName() const override { return u"Object"; }
    bool hasMember(std::u16string_view n) const override {
        for (auto* m : {u"echo", u"arguments", u"quit", u"stdout", u"stderr", u"stdin",
                        u"scriptname", u"scriptfullname", u"sleep", u"name", u"version",
                        u"createobject", u"interactive", u"fullname", u"path"})
            if (is(n, m)) return true;
        return false;
    }
    Result<Value> invoke(std::u16string_view name, Invoke kind, std::span<Value> args) override {
        if (is(name, u"echo")) {
            auto s = joined(args, u" ");
            if (!s.ok()) return s.takeError();
            write(stdout, s.value());
            std::fputc('\n', stdout);
            return Value();
        }
        if (is(name, u"arguments")) {
            if (args.empty()) return arguments_;
            // With arguments, Arguments forwards them to the default member of the Arguments
            // object, so WScript.Arguments(0) returns the first argument.
            return arguments_.asObject()->invoke(u"", Invoke::Get, args); // WScript.Arguments(0)
        }
        if (is(name, u"stdout")) return stdout_;
        if (is(name, u"stderr")) return stderr_;
        if (is(name, u"stdin")) return stdin_;
        if (is(name, u"quit")) {
            int code = 0;
            if (!args.empty()) {
                auto c = toLong(args[0]);
                // A code that cannot be read as a number leaves the exit status at 0.
                if (c.ok()) code = c.value();
            }
            std::fflush(stdout);
            std::fflush(stderr);
            // _Exit ends the process at once, without flushing stdio buffers or running
            // destructors, which is why both streams are flushed just before.
            std::_Exit(code);
        }
        if (is(name, u"scriptfullname")) return Value::string(path_);
        if (is(name, u"scriptname")) {
            size_t slash = path_.find_last_of(u"/\\");
            return Value::string(slash == std::u16string::npos ? path_ : path_.substr(slash + 1));
        }
        if (is(name, u"sleep")) {
            auto ms = args.empty() ? Result<int32_t>(0) : toLong(args[0]);
            if (!ms.ok()) return ms.takeError();
            // Pending output is flushed before the wait so it appears first. A false result from
            // the engine's sleep is raised as TimeOut.
            std::fflush(stdout);
            if (!engine_->sleep(ms.value())) return ErrorCode::TimeOut;
            return Value();
        }
        if (is(name, u"name")) return Value::string(u"Windows Script Host");
        if (is(name, u"version")) return Value::string(u"5.8");
        if (is(name, u"fullname")) return Value::string(u"vbsrun");
        if (is(name, u"path")) return Value::string(u"");
        // Assigning to Interactive is accepted and ignored; reading it gives False.
        if (is(name, u"interactive")) return kind == Invoke::Let ? Value() : Value::boolean(false);
        if (is(name, u"createobject")) {
            if (args.empty()) return ErrorCode::WrongNumberOfArguments;
            auto progId = toString(args[0]);
            if (!progId.ok()) return progId.takeError();
            // A ProgID not in the engine's registry raises CantCreateObject.
            ObjectFactory f = engine_->builtins().findCreatable(progId.value());
            if (!f) return ErrorCode::CantCreateObject;
            BuiltinContext ctx;
            return f(ctx);
        }
        return ErrorCode::NotSupported;
    }

private:
    std::u16string path_;
    Engine* engine_;
    Value arguments_, stdout_, stderr_, stdin_;
};

} // namespace

Ref<Object> makeWScript(const std::string& scriptPath, const std::vector<std::string>& args,
                        Engine* engine) {
    // The UTF-8 script path and arguments are converted to UTF-16 before the object takes them.
    std::vector<std::u16string> wide;
    for (auto& a : args)
        wide.push_back(fromUtf8(a));
    return Ref<Object>(new WScript(fromUtf8(scriptPath), std::move(wide), engine));
}

int TerminalUI::msgBox(const std::u16string& prompt, int buttons, const std::u16string& title) {
    if (!title.empty()) {
        write(stdout, title);
        std::fputs(": ", stdout);
    }
    write(stdout, prompt);
    std::fputc('\n', stdout);
    // The low three bits select the button set. For example, buttons 36 gives 36 & 7 = 4, so the
    // call answers 6 without waiting for input.
    switch (buttons & 7) {
    case 3:
    case 4:
        return 6; // vbYes
    case 2:
        return 3; // vbAbort
    case 5:
        return 4; // vbRetry
    default:
        return 1; // vbOK
    }
}

std::optional<std::u16string> TerminalUI::inputBox(const std::u16string& prompt,
                                                   const std::u16string&,
                                                   const std::u16string& defaultText) {
    // The prompt has no newline after it, so stdout is flushed before waiting for the answer.
    write(stdout, prompt);
    std::fputc(' ', stdout);
    std::fflush(stdout);
    std::string line;
    // The title is not shown. End of input gives no value, and an empty line gives the default
    // text.
    if (!std::getline(std::cin, line)) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) return defaultText;
    return fromUtf8(line);
}

} // namespace vbsrun
