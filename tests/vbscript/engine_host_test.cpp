// The host interface of the engine: code, procedures by name, named objects, the error
// record, time-out, user-interface callbacks.
#include "vbscript/core/engine.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace vbs;

namespace {

// A host object with a property, a method, a default member and an enumerable collection.
class HostObject final : public Object {
public:
    std::vector<std::u16string> calls;
    Value title = Value::string(u"start");

    bool hasMember(std::u16string_view n) const override {
        return equalsNoCase(n, u"Title") || equalsNoCase(n, u"ShowMessage") ||
               equalsNoCase(n, u"Items");
    }
    Result<Value> invoke(std::u16string_view name, Invoke kind, std::span<Value> args) override {
        if (name.empty())
            return Value::string(u"default:" +
                                 std::u16string(args.empty() ? u"" : toString(args[0]).value()));
        if (equalsNoCase(name, u"Title")) {
            if (kind == Invoke::Let) {
                title = args.back();
                return Value();
            }
            return title;
        }
        if (equalsNoCase(name, u"ShowMessage")) {
            if (args.size() != 2) return ErrorCode::WrongNumberOfArguments;
            calls.push_back(toString(args[0]).value() + u"|" + toString(args[1]).value());
            return Value();
        }
        if (equalsNoCase(name, u"Items")) return Value::object(this);
        return makeError(438, u"Object doesn't support this property or method");
    }
    Result<std::unique_ptr<Enumerator>> enumerate() override {
        return std::unique_ptr<Enumerator>(std::make_unique<ListEnumerator>(
            std::vector<Value>{Value::long_(1), Value::long_(2), Value::long_(3)}));
    }
};

class RecordingUI final : public HostUI {
public:
    std::vector<std::u16string> messages;
    int msgBox(const std::u16string& prompt, int buttons, const std::u16string& title) override {
        messages.push_back(title + u":" + prompt + u":" +
                           std::u16string(1, char16_t(u'0' + buttons % 10)));
        return 7; // vbNo
    }
    std::optional<std::u16string> inputBox(const std::u16string&, const std::u16string&,
                                           const std::u16string&) override {
        return u"typed";
    }
};

std::u16string evalText(Engine& e, std::u16string_view expr) {
    Value v;
    if (!e.evaluate(expr, v)) return u"<error " + fromUtf8(std::to_string(e.error().number)) + u">";
    return toString(v).value();
}

} // namespace

TEST(EngineHost, SyntaxErrorIsReportedWithPositionAndLeavesNothingBehind) {
    Engine e;
    EXPECT_FALSE(e.addCode(u"Sub Good()\r\nEnd Sub\r\nx = (1 + \r\n"));
    EXPECT_EQ(e.error().number, 1023); // Expected expression
    EXPECT_EQ(e.error().line, 3);
    EXPECT_EQ(e.error().text, u"x = (1 + ");
    EXPECT_EQ(e.error().source, u"Microsoft VBScript compilation error");
    EXPECT_EQ(e.run(u"Good", {}), RunResult::NotDefined);
}

TEST(EngineHost, RunsProceduresByNameInAnyCaseWithArguments) {
    Engine e;
    ASSERT_TRUE(e.addCode(
        u"Function Add(a, b)\nAdd = a + b\nEnd Function\nSub Touch(x)\nx = 99\nEnd Sub\n"));
    std::vector<Value> args{Value::long_(2), Value::long_(40)};
    Value result;
    EXPECT_EQ(e.run(u"aDD", args, &result), RunResult::Ok);
    EXPECT_EQ(toLong(result).value(), 42);
    // arguments are passed by value: the host's values stay unchanged
    std::vector<Value> one{Value::long_(1)};
    EXPECT_EQ(e.run(u"touch", one), RunResult::Ok);
    EXPECT_EQ(toLong(one[0]).value(), 1);
    EXPECT_EQ(e.run(u"Missing", {}), RunResult::NotDefined);
    EXPECT_EQ(e.error().number, 35);
    EXPECT_TRUE(e.error().text.empty());
}

TEST(EngineHost, RuntimeErrorRecordCarriesLineAndSourceText) {
    Engine e;
    ASSERT_TRUE(e.addCode(u"Sub Broken()\n  Dim a\n  a = 1 / 0\nEnd Sub\n"));
    EXPECT_EQ(e.run(u"Broken", {}), RunResult::Error);
    EXPECT_EQ(e.error().number, 11);
    EXPECT_EQ(e.error().description, u"Division by zero");
    EXPECT_EQ(e.error().line, 3);
    EXPECT_EQ(e.error().column, 2);
    EXPECT_EQ(e.error().text, u"  a = 1 / 0");
    e.clearError();
    EXPECT_FALSE(e.error().isSet());
}

TEST(EngineHost, NamedObjectsWithAndWithoutGlobalMembers) {
    Engine e;
    auto cmd = makeObject<HostObject>();
    auto session = makeObject<HostObject>();
    e.addNamedObject(u"QSCommand", cmd, true);
    e.addNamedObject(u"Session", session, false);
    ASSERT_TRUE(
        e.addCode(u"Sub Go()\nShowMessage \"hi\", \"there\"\nQSCommand.ShowMessage \"a\", \"b\"\n"
                  u"Session.Title = \"changed\"\nEnd Sub\n"));
    EXPECT_EQ(e.run(u"go", {}), RunResult::Ok);
    ASSERT_EQ(cmd->calls.size(), 2u);
    EXPECT_EQ(cmd->calls[0], u"hi|there");
    EXPECT_EQ(cmd->calls[1], u"a|b");
    EXPECT_EQ(toString(session->title).value(), u"changed");
    // a plain name reaches the object added with global members, never Session
    EXPECT_TRUE(e.addCode(u"Option Explicit\nTitle = \"plain\"\n"));
    EXPECT_EQ(toString(cmd->title).value(), u"plain");
    EXPECT_EQ(toString(session->title).value(), u"changed");
    Engine other;
    other.addNamedObject(u"Session", makeObject<HostObject>(), false);
    EXPECT_FALSE(other.addCode(u"Option Explicit\nTitle = 1\n"));
    EXPECT_EQ(other.error().number, 500);
}

TEST(EngineHost, HostCollectionsDefaultMembersAndEvaluate) {
    Engine e;
    e.addNamedObject(u"Obj", makeObject<HostObject>(), false);
    ASSERT_TRUE(e.addCode(u"Dim total\nFor Each i In Obj.Items\ntotal = total + i\nNext\n"));
    EXPECT_EQ(evalText(e, u"total"), u"6");
    EXPECT_EQ(evalText(e, u"Obj(\"k\")"), u"default:k");
    EXPECT_EQ(evalText(e, u"\"v=\" & Obj"), u"v=default:");
    EXPECT_EQ(evalText(e, u"1 +"), u"<error 1023>");
}

TEST(EngineHost, ExecuteStatementAtGlobalScope) {
    Engine e;
    ASSERT_TRUE(e.executeStatement(u"Dim counter : counter = 41"));
    ASSERT_TRUE(e.executeStatement(u"counter = counter + 1"));
    EXPECT_EQ(evalText(e, u"counter"), u"42");
    EXPECT_FALSE(e.executeStatement(u"counter = counter / 0"));
    EXPECT_EQ(e.error().number, 11);
}

TEST(EngineHost, TimeOutStopsEndlessLoopsAndResumeNextCannotCatchIt) {
    // every kind of loop, in global code and in a procedure
    const char16_t* loops[] = {
        u"Do\nLoop",
        u"While True : Wend",
        u"Dim i : For i = 1 To 2000000000 : Next",
        u"Dim d : For d = 0.5 To 1E300 : Next",
        u"Sub Spin()\nDim i : For i = 1 To 2000000000 : i = i - 1 : Next\nEnd Sub\nSpin",
    };
    for (const char16_t* loop : loops) {
        Engine e;
        e.setTimeoutMs(100);
        EXPECT_FALSE(e.addCode(u"On Error Resume Next\n" + std::u16string(loop))) << toUtf8(loop);
        EXPECT_EQ(e.error().number, errorNumber(ErrorCode::TimeOut)) << toUtf8(loop);
        // the engine stays usable
        EXPECT_TRUE(e.addCode(u"Dim ok : ok = 1"));
        EXPECT_EQ(evalText(e, u"ok"), u"1");
    }
}

namespace {

// A host whose Slow method takes 20 ms (a slow loop body) and whose Wait method waits through
// the engine, the way a host's Sleep does.
class WaitingHost final : public Object {
public:
    explicit WaitingHost(Engine* engine) : engine_(engine) {}
    bool hasMember(std::u16string_view n) const override {
        return equalsNoCase(n, u"Slow") || equalsNoCase(n, u"Wait");
    }
    Result<Value> invoke(std::u16string_view name, Invoke, std::span<Value> args) override {
        if (equalsNoCase(name, u"Slow")) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return Value();
        }
        if (!engine_->sleep(toLong(args[0]).value())) return ErrorCode::TimeOut;
        return Value();
    }

private:
    Engine* engine_;
};

} // namespace

TEST(EngineHost, TimeOutIsKeptBySlowLoopBodiesAndHostWaits) {
    const char16_t* scripts[] = {
        u"Do : Host.Slow : Loop",
        u"Sub Again()\nHost.Slow\nAgain\nEnd Sub\nAgain",
        u"Host.Wait 600000",
        u"On Error Resume Next\nHost.Wait 600000\nDo : Loop",
    };
    for (const char16_t* script : scripts) {
        Engine e;
        e.setTimeoutMs(200);
        e.addNamedObject(u"Host", makeObject<WaitingHost>(&e), false);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(e.addCode(script)) << toUtf8(script);
        EXPECT_EQ(e.error().number, errorNumber(ErrorCode::TimeOut)) << toUtf8(script);
        // a count of loop turns would let the slow body run for minutes
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3))
            << toUtf8(script);
    }
    // a wait shorter than the time-out is a plain wait, and the next run has its own time-out
    Engine e;
    e.setTimeoutMs(5000);
    e.addNamedObject(u"Host", makeObject<WaitingHost>(&e), false);
    EXPECT_TRUE(e.addCode(u"Host.Wait 10"));
    EXPECT_TRUE(e.addCode(u"Host.Wait 10"));
}

TEST(EngineHost, MsgBoxAndInputBoxCallTheHostUnlessUserInterfaceIsDenied) {
    Engine e;
    RecordingUI ui;
    e.setHostUI(&ui);
    ASSERT_TRUE(e.addCode(
        u"Dim r, t\nr = MsgBox(\"Sure?\", vbYesNo, \"Title\")\nt = InputBox(\"Name\")\n"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], u"Title:Sure?:4");
    EXPECT_EQ(evalText(e, u"r"), u"7");
    EXPECT_EQ(evalText(e, u"t"), u"typed");
    e.setAllowUI(false);
    EXPECT_FALSE(e.addCode(u"MsgBox \"no\""));
    EXPECT_EQ(e.error().number, 70);
}

TEST(EngineHost, ResetForgetsCodeAndRunsClassTerminate) {
    Engine e;
    auto log = makeObject<HostObject>();
    e.addNamedObject(u"Log", log, false);
    ASSERT_TRUE(e.addCode(
        u"Class C\nSub Class_Terminate()\nLog.ShowMessage \"gone\", \"\"\nEnd Sub\nEnd Class\n"
        u"Dim keep : Set keep = New C\n"));
    EXPECT_TRUE(log->calls.empty());
    e.reset();
    ASSERT_EQ(log->calls.size(), 1u);
    EXPECT_EQ(log->calls[0], u"gone|");
    EXPECT_EQ(e.run(u"anything", {}), RunResult::NotDefined);
}

TEST(EngineHost, DeepRecursionEndsWithOutOfStackSpaceNotACrash) {
    Engine e;
    ASSERT_TRUE(e.addCode(u"Function Down(n)\nDown = Down(n + 1)\nEnd Function\n"));
    std::vector<Value> args{Value::long_(0)};
    EXPECT_EQ(e.run(u"Down", args), RunResult::Error);
    EXPECT_EQ(e.error().number, 28);
}

namespace {

// A host object whose call sites keep its members. Its member numbers start at `first`, and
// Renumber moves them (as a window registered anew gives other controls): a number used on an
// object it was not kept from, or after a renumbering, is an error here.
class KeepingHost final : public Object {
public:
    explicit KeepingHost(int32_t first) : first_(first) {}
    int keeps = 0;

    int32_t keepMember(std::u16string_view name) override {
        ++keeps;
        const int32_t at = place(name);
        return at < 0 ? -1 : first_ + at;
    }
    Result<Value> invokeKept(int32_t member, std::u16string_view name, Invoke kind,
                             std::span<Value> args) override {
        if (member != first_ + place(name)) return makeError(5, u"stale member number");
        return invoke(name, kind, args);
    }
    Result<Value> invoke(std::u16string_view name, Invoke, std::span<Value>) override {
        if (equalsNoCase(name, u"Renumber")) {
            first_ += 10;
            forgetKeptMembers();
            return Value();
        }
        const int32_t at = place(name);
        if (at < 0) return ErrorCode::NotSupported;
        return Value::string(std::u16string(kNames[at]) + u"@" + fromUtf8(std::to_string(first_)));
    }

private:
    static constexpr std::u16string_view kNames[] = {u"First", u"Second"};
    static int32_t place(std::u16string_view name) {
        for (int32_t i = 0; i < 2; ++i)
            if (equalsNoCase(name, kNames[i])) return i;
        return -1;
    }
    int32_t first_;
};

} // namespace

// A call site resolves a host object's member once and keeps it while it meets the same object;
// another object or a renumbering makes it resolve again.
TEST(EngineHost, CallSitesKeepHostMembersWhileTheObjectStays) {
    Engine e;
    auto a = makeObject<KeepingHost>(0);
    auto b = makeObject<KeepingHost>(100);
    e.addNamedObject(u"A", a, false);
    e.addNamedObject(u"B", b, false);
    ASSERT_TRUE(e.addCode(u"Function Read(o)\nRead = o.First & \",\" & o.Second\nEnd Function\n"
                          u"Function Twice()\nDim i\nFor i = 1 To 2\nTwice = Twice & A.Second\n"
                          u"Next\nEnd Function\n"));
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(evalText(e, u"Read(A)"), u"First@0,Second@0");
    EXPECT_EQ(a->keeps, 2);
    EXPECT_EQ(evalText(e, u"Read(B)"), u"First@100,Second@100");
    EXPECT_EQ(evalText(e, u"Twice()"), u"Second@0Second@0");
    EXPECT_EQ(evalText(e, u"A.Renumber()"), u"");
    EXPECT_EQ(evalText(e, u"Read(A)"), u"First@10,Second@10");
    EXPECT_EQ(evalText(e, u"Twice()"), u"Second@10Second@10");
    EXPECT_EQ(evalText(e, u"A.Third"), u"<error 438>");
}

namespace {

// A host object holding two others (as a window holds its controls): its call sites keep Left
// and Right, and P.Left.member takes the part it holds now straight from it. Swap exchanges the
// parts behind the same numbers; Detach lets them go, so that they are asked for by name.
class Panel final : public Object {
public:
    Ref<KeepingHost> parts[2] = {makeObject<KeepingHost>(0), makeObject<KeepingHost>(100)};
    bool attached = true;
    int asked = 0; // members reached through invoke or invokeKept

    int32_t keepMember(std::u16string_view name) override { return place(name); }
    Object* keptObject(int32_t member) override { return attached ? parts[member].get() : nullptr; }
    Result<Value> invokeKept(int32_t, std::u16string_view name, Invoke kind,
                             std::span<Value> args) override {
        return invoke(name, kind, args);
    }
    Result<Value> invoke(std::u16string_view name, Invoke, std::span<Value>) override {
        ++asked;
        if (equalsNoCase(name, u"Swap")) {
            std::swap(parts[0], parts[1]);
            return Value();
        }
        if (equalsNoCase(name, u"Detach")) {
            attached = false;
            return Value();
        }
        const int32_t at = place(name);
        if (at < 0) return ErrorCode::NotSupported;
        return attached ? Value::object(parts[at].get()) : Value::string(u"detached");
    }

private:
    static int32_t place(std::u16string_view name) {
        return equalsNoCase(name, u"Left") ? 0 : equalsNoCase(name, u"Right") ? 1 : -1;
    }
};

} // namespace

// obj.inner.member takes inner from the object that holds it at every use, without asking for
// it by name; an object that no longer holds it is asked by name.
TEST(EngineHost, MemberOfAHeldObjectIsReachedThroughTheHolder) {
    Engine e;
    auto panel = makeObject<Panel>();
    e.addNamedObject(u"P", panel, false);
    ASSERT_TRUE(e.addCode(u"Function Read()\nDim i\nFor i = 1 To 2\n"
                          u"Read = Read & P.Left.First & \"/\" & P.Right.Second & \" \"\n"
                          u"Next\nEnd Function\n"));
    EXPECT_EQ(evalText(e, u"Read()"), u"First@0/Second@100 First@0/Second@100 ");
    EXPECT_EQ(panel->asked, 0);
    EXPECT_EQ(evalText(e, u"P.Swap()"), u"");
    EXPECT_EQ(evalText(e, u"Read()"), u"First@100/Second@0 First@100/Second@0 ");
    EXPECT_EQ(evalText(e, u"P.Left.Third"), u"<error 438>");
    EXPECT_EQ(evalText(e, u"P.Middle.First"), u"<error 438>");
    EXPECT_EQ(evalText(e, u"P.Detach()"), u"");
    EXPECT_EQ(evalText(e, u"Read()"), u"<error 424>"); // Left is asked for: a text, no object
    EXPECT_EQ(panel->asked, 4);                        // Swap, Middle, Detach, Left
}
