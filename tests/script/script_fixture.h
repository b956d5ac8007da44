#pragma once
// A small package for the script host: Test.dat with a title, vmqd.dat with question IDs and
// scripts, the runtime script "SCR_" and any further files; a recorder for message boxes; a
// line executor that understands "click next" and "click back".

#include "data/question_file.h"
#include "data/runtime_script_file.h"
#include "data/test_data.h"
#include "data/test_definition.h"
#include "platform/codepage.h"
#include "platform/messages.h"
#include "script/line_executor.h"
#include "script/script_host.h"
#include "script/script_values.h"
#include "script/script_state.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <utility>
#include <vector>

namespace velmora::script::testing {

inline QApplication& testApplication() {
    static int argc = 1;
    static char name[] = "script_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

struct ScriptQuestion {
    QString id;
    QString script;
};

class ScriptPackage {
public:
    explicit ScriptPackage(const QString& title = "Sample Test",
                           const std::vector<ScriptQuestion>& questions = {}) {
        data::TestDefinitionRecord def;
        def.setText(data::DefinitionField::Title, title);
        data::writeTestDefinition(folder() + "Test.dat", def);
        int number = 1;
        for (const ScriptQuestion& q : questions) {
            data::QuestionRecord record;
            record.setId(q.id);
            record.setScript(q.script);
            data::writeQuestionRecord(folder(), number++, record);
        }
    }
    QString folder() const { return dir_.path() + "/"; }
    void writeFile(const QString& name, const QByteArray& bytes) const {
        QFile file(folder() + name);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    void writeRuntimeScript(const QString& text) const {
        writeFile("SCR_", data::encodeScriptFile(toAnsi(text)));
    }
    // Every file of the package with a hash of its bytes, to show that nothing changed.
    std::vector<std::pair<QString, QByteArray>> snapshot() const {
        std::vector<std::pair<QString, QByteArray>> files;
        for (const QString& name : QDir(folder()).entryList(QDir::Files, QDir::Name)) {
            QFile file(folder() + name);
            file.open(QIODevice::ReadOnly);
            files.emplace_back(name,
                               QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1));
        }
        return files;
    }

private:
    QTemporaryDir dir_;
};

class MessageRecorder final : public MessagePresenter {
public:
    MessageRecorder() { previous_ = setMessagePresenter(this); }
    ~MessageRecorder() override { setMessagePresenter(previous_); }
    void showMessage(const QString& text, const QString& title) override {
        shown.push_back({title, text});
    }
    bool askYesNo(const QString& text, const QString& title) override {
        shown.push_back({title, text});
        return true;
    }
    QString showInputDialog(const QString& message, const QString& title,
                            const QString& kind) override {
        inputs << kind + u'|' + title + u'|' + message;
        return inputAnswer;
    }
    std::vector<std::pair<QString, QString>> shown; // title, text
    QStringList inputs;                             // kind|title|message
    QString inputAnswer = QStringLiteral("12.6 apples");

private:
    MessagePresenter* previous_ = nullptr;
};

// Records every line it is given; "click next" and "click back" set the pending navigation.
class RecordingExecutor final : public LineExecutor {
public:
    RecordingExecutor() { previous_ = setLineExecutor(this); }
    ~RecordingExecutor() override { setLineExecutor(previous_); }
    void executeLine(const QString& line) override {
        lines << line;
        if (line.compare("click next", Qt::CaseInsensitive) == 0)
            scriptState().pendingNavigation = Navigation::Next;
        if (line.compare("click back", Qt::CaseInsensitive) == 0)
            scriptState().pendingNavigation = Navigation::Back;
    }
    QString expandText(const QString& text) override { return text.toUpper(); }
    QStringList lines;

private:
    LineExecutor* previous_ = nullptr;
};

// A fresh script state for each test.
inline void resetScriptState() {
    scriptState() = ScriptState();
}

// A host on a package, installed as the events object for the test's life.
class ScriptHostOn {
public:
    explicit ScriptHostOn(const ScriptPackage& package, std::int64_t timeoutMs = kScriptTimeoutMs)
        : data(package.folder()), host(data) {
        testApplication();
        resetScriptState();
        data.readDefinition();
        host.setTimeoutMs(timeoutMs);
        previous = setEvents(&host);
    }
    ~ScriptHostOn() { setEvents(previous); }
    // The value of an expression as text ("<error>" when it fails).
    QString value(const QString& expression) {
        vbs::Value result;
        if (!host.engine().evaluate(toEngineText(expression), result)) {
            host.engine().clearError();
            return "<error>";
        }
        const auto text = vbs::toString(result.deref());
        return text ? fromEngineText(text.value()) : QString("<object>");
    }
    // Runs statements; false (and the error cleared) when they fail.
    bool run(const QString& statements) {
        const bool ok = host.engine().executeStatement(toEngineText(statements));
        if (!ok) host.engine().clearError();
        return ok;
    }

    data::TestData data;
    ScriptHost host;
    Events* previous = nullptr;
};

} // namespace velmora::script::testing
