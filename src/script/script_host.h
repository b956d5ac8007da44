#pragma once
// The script host: the one engine instance of the process, the runtime and question scripts in
// it, the VMScript line stores, and every event the windows raise (it is the Events object
// start-up installs with setEvents()).

#include "script/events.h"
#include "script/host_objects.h"
#include "script/named_objects.h"
#include "script/script_text.h"
#include "vbscript/engine.h"

#include <QHash>
#include <QStringList>
#include <memory>

namespace velmora::data {
class TestData;
}

namespace velmora::script {

inline constexpr std::int64_t kScriptTimeoutMs = 10000000;
// The timer every registered window gets for its "_eventtimer" event.
inline constexpr char kEventTimerName[] = "EventTimer";

// Who wants to know when windows come and go (the control-event machinery).
class WindowListener {
public:
    virtual ~WindowListener() = default;
    virtual void windowRegistered(const QString& scriptName, QObject* window) = 0;
    virtual void windowUnregistered(const QString& scriptName, QObject* window) = 0;
};

class ScriptHost final : public Events {
public:
    explicit ScriptHost(data::TestData& data);
    ~ScriptHost() override;

    // Components that build named objects give their factories before LoadRuntimeScript.
    ObjectFactories& objectFactories() { return factories_; }
    void setTimeoutMs(std::int64_t milliseconds) { timeoutMs_ = milliseconds; }
    // InputBox (MsgBox goes through the client's message box).
    void
    setInputBox(std::function<std::optional<QString>(const QString& prompt, const QString& title,
                                                     const QString& defaultText)>
                    inputBox);
    void setWindowListener(WindowListener* listener) { listener_ = listener; }

    void LoadRuntimeScript();
    void LoadTestScriptLines();
    void CompileQuestionScripts();
    void RegisterWindow(const QString& name, QObject* window);
    bool RunHandler(const QString& name);
    bool RunHandler1(const QString& name, const QVariant& argument);
    bool RunHandler2(const QString& name, const QVariant& first, const QVariant& second);
    void ReportScriptError();
    void FillQuestionScriptLines();
    // The question's section of event (QuestionScriptLines) with its special lines.
    void RunSection(const QString& sectionName);
    // The package-level sections of header in TestScriptLines, with their special lines.
    void RunPackageSection(const QString& header);
    // "onstart" of QuillScript, then the VMScript "onstart" section.
    void RunStartHandlers();
    // The load event of the host window "bg" at the end of start-up: an error there shows the
    // start-up box and is cleared.
    void FireBackgroundLoad();

    bool LegacyScriptEnabled() const;
    const QString& QuillScriptText() const { return quillScriptText_; }
    const QString& RuntimeScriptText() const { return runtimeScriptText_; }
    const QStringList& QuestionScriptLines() const { return questionLines_; }
    const QStringList& TestScriptLines() const { return testLines_; }

    vbs::Engine& engine() { return engine_; }
    data::TestData& testData() { return data_; }
    // The script object of a registered window by its script name ("main", "feedback", ...);
    // empty when that window is not open.
    vbs::Ref<vbs::Object> windowObject(const QString& scriptName) const;
    // The engine's last error as the error boxes show it.
    ScriptErrorInfo errorInfo() const;
    // The window registered under a script name (any case), or nullptr.
    QObject* registeredWindow(const QString& scriptName) const;

    // Events
    void runHandler(const QString& name, const QVariantList& arguments = {}) override;
    void runSection(const QString& header) override;
    void runQuestionSection(const QString& event) override;
    void runStatement(const QString& statement) override;
    void applyAppearance(const QString& windowWord, QObject* window) override;
    void registerWindow(const QString& scriptName, QObject* window) override;
    void unregisterWindow(const QString& scriptName, QObject* window) override;

private:
    class MessageUI;

    enum class ErrorBox { Script, StartUp };
    bool run(const QString& name, std::span<const vbs::Value> args,
             ErrorBox box = ErrorBox::Script);
    void addOwnFactories();
    void addNamedObjects();
    QString readRuntimeScript() const;
    QString readInclude(const QString& fileName) const;

    data::TestData& data_;
    vbs::Engine engine_;
    std::unique_ptr<MessageUI> ui_;
    ObjectFactories factories_;
    std::int64_t timeoutMs_ = kScriptTimeoutMs;
    WindowListener* listener_ = nullptr;
    QHash<QString, vbs::Ref<QtObjectAdaptor>> windows_; // by lower-case name
    QString runtimeScriptText_;
    QString quillScriptText_;
    QStringList questionLines_;
    QStringList testLines_;
};

} // namespace velmora::script
