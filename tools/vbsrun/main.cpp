// vbsrun FILE.vbs [args]: runs a script with a WScript object, like the console script host.
// vbsrun --dump-ast FILE prints the syntax tree, --dump-code FILE the bytecode. Exit status 0,
// or 1 with the error record on standard error after a syntax or uncaught runtime error.
#include "vbscript/core/bytecode.h"
#include "vbscript/core/compiler.h"
#include "vbscript/core/engine.h"
#include "vbscript/core/interp.h"
#include "vbscript/core/parser.h"
#include "wscript.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <pthread.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Script files may be UTF-8 (with or without BOM), UTF-16 with BOM, or single-byte text.
std::u16string decodeScript(const std::string& bytes) {
    // A leading FF FE marks little-endian UTF-16. Each pair of bytes after it forms one unit, low
    // byte first, and an odd trailing byte is dropped by the loop bound.
    if (bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xFE) {
        std::u16string out;
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            out.push_back(char16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8)));
        return out;
    }
    // A UTF-8 byte-order mark is skipped; any other input goes to the UTF-8 decoder as it stands.
    if (bytes.size() >= 3 && uint8_t(bytes[0]) == 0xEF && uint8_t(bytes[1]) == 0xBB &&
        uint8_t(bytes[2]) == 0xBF)
        return vbs::fromUtf8(std::string_view(bytes).substr(3));
    return vbs::fromUtf8(bytes);
}

// The settings read from the command line, plus the exit status that runJob leaves for main to
// return.
struct Job {
    std::string path;
    std::vector<std::string> args;
    bool dumpAst = false;
    bool dumpCode = false;
    long timeoutMs = 0;
    int status = 0;
};

void printError(const std::string& path, const vbs::ErrorRecord& e) {
    // The column is printed plus one, so a stored column of 0 appears as 1.
    std::fprintf(stderr, "%s(%d, %d) %s: %s\n", path.c_str(), e.line, e.column + 1,
                 vbs::toUtf8(e.source).c_str(), vbs::toUtf8(e.description).c_str());
    if (!e.text.empty()) std::fprintf(stderr, "  %s\n", vbs::toUtf8(e.text).c_str());
}

// The bytecode of the global code and of every procedure.
void printCode(vbs::Program& program) {
    vbs::Engine engine;
    vbs::Interpreter& interp = engine.interpreter();
    // Compiles the whole program once through a fresh interpreter. Each body is then compiled
    // again on its own for printing, and global code gets no slots and no parameters.
    vbs::Compiler(interp).compileProgram(program);
    auto print = [&](const std::string& title, const vbs::Block& body, uint32_t slots,
                     const vbs::ProcDecl* proc) {
        uint32_t params = proc ? uint32_t(proc->params.size()) : 0;
        std::printf("%s:\n%s\n", title.c_str(),
                    vbs::dumpCode(*vbs::compileBody(body, slots, params)).c_str());
    };
    print("global code", program.statements, 0, nullptr);
    for (auto& p : program.procs)
        print(vbs::toUtf8(p->name), p->body, p->slotCount, p.get());
    for (auto& c : program.classes)
        for (auto& p : c->procs)
            print(vbs::toUtf8(c->name) + "." + vbs::toUtf8(p->name), p->body, p->slotCount,
                  p.get());
}

// Exit status 2 means the file could not be opened and 1 means a syntax or runtime error. The dump
// options only parse and print the program, never run it.
void runJob(Job& job) {
    std::ifstream in(job.path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "vbsrun: cannot open %s\n", job.path.c_str());
        job.status = 2;
        return;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::u16string source = decodeScript(buffer.str());
    if (job.dumpAst || job.dumpCode) {
        vbs::Parser parser(source);
        auto program = parser.parseProgram();
        if (!program) {
            const auto& e = parser.error();
            std::fprintf(stderr, "%s(%u, %u) %s: %s\n", job.path.c_str(), e.line, e.column + 1,
                         vbs::toUtf8(e.error.source).c_str(),
                         vbs::toUtf8(e.error.description).c_str());
            job.status = 1;
            return;
        }
        if (job.dumpAst)
            std::fputs(vbs::dumpProgram(*program).c_str(), stdout);
        else
            printCode(*program);
        return;
    }
    vbs::Engine engine;
    vbsrun::TerminalUI ui;
    engine.setHostUI(&ui);
    engine.setTimeoutMs(job.timeoutMs);
    // The interpreter's stack budget, 200 << 20 = 209,715,200 bytes, stays below the 256 MB thread
    // stack created in main.
    engine.interpreter().setStackBudget(200u << 20);
    // WScript is added before addCode, so the script's global code can already use it.
    engine.addNamedObject(u"WScript", vbsrun::makeWScript(job.path, job.args, &engine), false);
    bool ok = engine.addCode(source);
    // Script output is flushed before the error goes to standard error, so the two appear in the
    // order they happened.
    std::fflush(stdout);
    if (!ok) {
        printError(job.path, engine.error());
        job.status = 1;
    }
    engine.reset(); // runs Class_Terminate of objects still held by globals
    std::fflush(stdout);
}

// pthread entry point: runs the job passed as the thread argument.
void* threadMain(void* p) {
    runJob(*static_cast<Job*>(p));
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    Job job;
    int i = 1;
    // Options are read only until the first other argument; that argument is the script, and
    // everything after it is passed to the script.
    for (; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dump-ast") == 0)
            job.dumpAst = true;
        else if (std::strcmp(argv[i], "--dump-code") == 0)
            job.dumpCode = true;
        else if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc)
            job.timeoutMs = std::atol(argv[++i]);
        else
            break;
    }
    if (i >= argc) {
        std::fprintf(stderr,
                     "usage: vbsrun [--dump-ast | --dump-code] [--timeout ms] FILE.vbs [args]\n");
        return 2;
    }
    job.path = argv[i++];
    for (; i < argc; ++i)
        job.args.push_back(argv[i]);
    // deep script recursion needs a big native stack: run on a thread of 256 MB
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, size_t(256) << 20);
    pthread_t thread;
    // If the big-stack thread cannot be created, the job runs on the main thread instead.
    if (pthread_create(&thread, &attr, threadMain, &job) != 0)
        runJob(job);
    else
        pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    return job.status;
}
