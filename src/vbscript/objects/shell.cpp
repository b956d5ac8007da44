/*
 * Implements WScript.Shell on POSIX. ShellObject::invoke dispatches by name without regard to
 * case. Run and Exec both expand %NAME% references and then hand the line to /bin/sh -c through
 * posix_spawn. Exec waits for the command, collects its standard output and error through
 * temporary files, and returns an ExecObject whose streams already hold all of that output.
 * Environment returns a fresh EnvironmentObject on each call; it reads and changes the process
 * environment directly, so every such object sees the same variables. CurrentDirectory reads or
 * sets the process working directory, which relative paths used later depend on.
 */
#include "vbscript/objects/shell.h"

#include "vbscript/core/builtins_lib.h"
#include "vbscript/objects/filesystem.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The process environment array: EnvironmentObject enumerates it, and posix_spawn passes it on, so
// children see variables changed with setenv and unsetenv.
extern char** environ;

namespace vbs {

namespace {

// The process environment: Item(name) read and write, Remove, Count, For Each "NAME=value".
class EnvironmentObject final : public Object {
public:
    std::u16string typeName() const override { return u"IWshEnvironment"; }
    bool hasMember(std::u16string_view name) const override {
        for (const char16_t* m : {u"Item", u"Count", u"Length", u"Remove"})
            if (equalsNoCase(name, m)) return true;
        return false;
    }
    Result<Value> invoke(std::u16string_view name, Invoke kind, std::span<Value> args) override {
        const bool assign = kind == Invoke::Let || kind == Invoke::Set;
        // An empty name is the default member, so env("PATH") behaves like env.Item("PATH").
        // Reading takes one argument and assigning takes a key and a value; an unset variable
        // reads as an empty string.
        if (name.empty() || equalsNoCase(name, u"Item")) {
            if (args.size() != (assign ? 2u : 1u)) return ErrorCode::WrongNumberOfArguments;
            VBS_TRY(key, lib::text(args[0]));
            const std::string variable = toUtf8(key);
            if (assign) {
                VBS_TRY(value, lib::text(args[1]));
                ::setenv(variable.c_str(), toUtf8(value).c_str(), 1);
                return Value();
            }
            const char* value = std::getenv(variable.c_str());
            return Value::string(value ? fromUtf8(value) : std::u16string());
        }
        if (assign) return ErrorCode::WrongNumberOfArguments;
        if (equalsNoCase(name, u"Count") || equalsNoCase(name, u"Length"))
            return Value::long_(static_cast<std::int32_t>(entries().size()));
        if (equalsNoCase(name, u"Remove")) {
            if (args.size() != 1) return ErrorCode::WrongNumberOfArguments;
            VBS_TRY(key, lib::text(args[0]));
            ::unsetenv(toUtf8(key).c_str());
            return Value();
        }
        return ErrorCode::NotSupported;
    }
    Result<std::unique_ptr<Enumerator>> enumerate() override {
        // The entries are captured when enumeration starts, so changes made inside the loop do not
        // appear in it.
        return std::unique_ptr<Enumerator>(std::make_unique<ListEnumerator>(entries()));
    }

private:
    static std::vector<Value> entries() {
        std::vector<Value> out;
        // Each entry is the raw "NAME=value" string.
        for (char** e = environ; e && *e; ++e)
            out.push_back(Value::string(fromUtf8(*e)));
        return out;
    }
};

// The result of Exec: the command has already finished; its output is read from StdOut and
// StdErr.
class ExecObject final : public Object {
public:
    ExecObject(int exitCode, int pid, std::u16string out, std::u16string err)
        : exitCode_(exitCode), pid_(pid), out_(TextStream::reading(std::move(out))),
          err_(TextStream::reading(std::move(err))) {}

    std::u16string typeName() const override { return u"IWshExec"; }
    bool hasMember(std::u16string_view name) const override {
        for (const char16_t* m :
             {u"Status", u"ExitCode", u"ProcessID", u"StdOut", u"StdErr", u"StdIn", u"Terminate"})
            if (equalsNoCase(name, m)) return true;
        return false;
    }
    Result<Value> invoke(std::u16string_view name, Invoke kind, std::span<Value>) override {
        if (kind == Invoke::Let || kind == Invoke::Set) return ErrorCode::WrongNumberOfArguments;
        // Status is always 1 and Terminate does nothing, because the command has finished before
        // this object exists. StdIn builds a new empty read stream on every call.
        if (equalsNoCase(name, u"Status")) return Value::long_(1); // finished
        if (equalsNoCase(name, u"ExitCode")) return Value::long_(exitCode_);
        if (equalsNoCase(name, u"ProcessID")) return Value::long_(pid_);
        if (equalsNoCase(name, u"StdOut")) return out_;
        if (equalsNoCase(name, u"StdErr")) return err_;
        if (equalsNoCase(name, u"StdIn")) return TextStream::reading(std::u16string());
        if (equalsNoCase(name, u"Terminate")) return Value();
        return ErrorCode::NotSupported;
    }

private:
    int exitCode_;
    int pid_;
    Value out_;
    Value err_;
};

// A missing file reads as an empty string, and a failure to remove it is ignored.
std::u16string readAndRemove(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return fromUtf8(bytes);
}

// Exec(command): runs the command to its end, keeping its output.
Result<Value> exec(std::span<Value> args) {
    if (args.size() != 1) return ErrorCode::WrongNumberOfArguments;
    VBS_TRY(command, lib::text(args[0]));
    std::error_code ec;
    // If no temporary folder is found, folder is empty and the output files are created relative
    // to the current directory.
    const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    static int counter = 0;
    // The process id and a per-process counter keep names apart, both across calls and across
    // concurrent processes, e.g. "vbsexec_4242_1.out".
    const std::string stem =
        "vbsexec_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
    const std::filesystem::path out = folder / (stem + ".out"), err = folder / (stem + ".err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input comes from /dev/null, so a command that reads input sees its end at once.
    // Standard output and error go to files that are created or truncated with mode 0600.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string line = toUtf8(expandEnvironmentStrings(command));
    std::vector<char*> argv = {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"),
                               const_cast<char*>(line.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // This fails only when /bin/sh itself cannot start. A command the shell cannot find still
    // gives an ExecObject, with the shell's exit status in ExitCode.
    if (spawned != 0) return ErrorCode::FileNotFound;
    int status = 0;
    // Retries when a signal interrupts the wait; any other wait error ends the loop with status
    // still 0.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) break;
    // A child ended by a signal reports 128 here, without the signal number that runCommand adds.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    return Value::object(new ExecObject(code, pid, readAndRemove(out), readAndRemove(err)));
}

// Run(command[, windowStyle[, waitOnReturn]])
Result<Value> run(std::span<Value> args) {
    if (args.empty() || args.size() > 3) return ErrorCode::WrongNumberOfArguments;
    VBS_TRY(command, lib::text(args[0]));
    VBS_TRY(style, lib::optionalLong(args, 1, 1));
    (void)style; // window styles have no meaning for a command run by the shell
    VBS_TRY(wait, lib::optionalBool(args, 2, false));
    // Without a third argument Run does not wait and returns 0 once the command has started.
    const int code = runCommand(toUtf8(expandEnvironmentStrings(command)), wait);
    // runCommand returns -1 only when the shell could not be spawned or waited for.
    if (code == -1) return ErrorCode::FileNotFound;
    return Value::long_(code);
}

Result<Value> expand(std::span<Value> args) {
    if (args.size() != 1) return ErrorCode::WrongNumberOfArguments;
    VBS_TRY(text, lib::text(args[0]));
    return Value::string(expandEnvironmentStrings(text));
}

Result<Value> currentDirectory(Invoke kind, std::span<Value> args) {
    std::error_code ec;
    if (kind == Invoke::Let) {
        if (args.size() != 1) return ErrorCode::WrongNumberOfArguments;
        VBS_TRY(text, lib::text(args[0]));
        std::filesystem::current_path(toUtf8(text), ec);
        if (ec) return ErrorCode::PathNotFound;
        return Value();
    }
    return Value::string(fromUtf8(std::filesystem::current_path(ec).string()));
}

} // namespace

// Copies text between percent pairs unchanged. With HOME=/h, "%HOME%/x" becomes "/h/x". For an
// unknown or empty name the text up to the closing % is copied and scanning resumes at that %, so
// "%NOPE%%HOME%" becomes "%NOPE%/h", and a lone "%%" stays as written.
std::u16string expandEnvironmentStrings(std::u16string_view text) {
    std::u16string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find(u'%', i);
        if (open == std::u16string_view::npos) break;
        const std::size_t close = text.find(u'%', open + 1);
        if (close == std::u16string_view::npos) break;
        out.append(text.substr(i, open - i));
        const std::u16string_view name = text.substr(open + 1, close - open - 1);
        const char* value = name.empty() ? nullptr : std::getenv(toUtf8(name).c_str());
        if (value) {
            out += fromUtf8(value);
            i = close + 1;
        } else {
            out.append(text.substr(open, close - open));
            i = close; // the closing % may open the next name
        }
    }
    out.append(text.substr(std::min(i, text.size())));
    return out;
}

int runCommand(const std::string& commandLine, bool wait) {
    // Without waiting the shell starts the command in the background and returns at once,
    // so no child is left unreaped.
    const std::string script = wait ? commandLine : "(" + commandLine + ") >/dev/null 2>&1 &";
    std::vector<char*> argv = {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"),
                               const_cast<char*>(script.c_str()), nullptr};
    pid_t pid = 0;
    // No file actions are given, so the command shares this process's standard input, output and
    // error.
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    if (!wait) return 0;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A child ended by a signal maps to 128 plus the signal number, e.g. 137 for SIGKILL (9).
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

bool ShellObject::hasMember(std::u16string_view name) const {
    for (const char16_t* m :
         {u"Run", u"Exec", u"ExpandEnvironmentStrings", u"Environment", u"CurrentDirectory"})
        if (equalsNoCase(name, m)) return true;
    return false;
}

Result<Value> ShellObject::invoke(std::u16string_view name, Invoke kind, std::span<Value> args) {
    // CurrentDirectory comes before the assignment check because it is the only member that
    // accepts Let.
    if (equalsNoCase(name, u"CurrentDirectory")) return currentDirectory(kind, args);
    if (kind == Invoke::Let || kind == Invoke::Set) return ErrorCode::WrongNumberOfArguments;
    if (equalsNoCase(name, u"Run")) return run(args);
    if (equalsNoCase(name, u"Exec")) return exec(args);
    if (equalsNoCase(name, u"ExpandEnvironmentStrings")) return expand(args);
    if (equalsNoCase(name, u"Environment")) {
        if (args.size() > 1) return ErrorCode::WrongNumberOfArguments;
        // An optional argument is accepted but not used; every call builds a new object over the
        // same process environment.
        return Value::object(new EnvironmentObject);
    }
    return ErrorCode::NotSupported;
}

} // namespace vbs
