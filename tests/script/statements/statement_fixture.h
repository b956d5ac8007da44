/*
 * Runs script statements against a small test package and records, as text, each request the
 * statements make of the windows. RecordingHost installs itself as the statement host when it is
 * built and puts the previous host back when it is destroyed. Each host call appends one entry to
 * its calls list. A few public fields let a test choose how printing and page loading turn out.
 * Statements builds the package, the test data over its folder, a ScriptHost over that data and an
 * executor over the host, then resets the shared script state and stores before each test.
 */
#pragma once
// A statement executor over a small package, with a host that records what the statements ask
// of the windows and a message recorder; the expansion upper-cases "$X" to "EXPANDED" so a
// test sees where a text was expanded.

#include "../script_fixture.h"
#include "data/test_data.h"
#include "script/script_host.h"
#include "script/script_state.h"
#include "script/statements/statement_executor.h"
#include "script/statements/statement_host.h"
#include "script/stores/script_stores.h"

#include <QStringList>

namespace velmora::script::statements::testing {

class RecordingHost final : public StatementHost {
public:
    // Keeps the host that was installed before; the destructor restores it, so fixtures that nest
    // unwind in reverse order.
    RecordingHost() { previous_ = setStatementHost(this); }
    ~RecordingHost() override { setStatementHost(previous_); }

    // Returns printerWorks, so a test can set it to false to make printing fail.
    bool printText(const QString& text) override {
        calls << "print:" + text;
        return printerWorks;
    }
    void endTest() override { calls << "endTest"; }
    void endApplication() override { calls << "endApplication"; }
    void clickMainButton(const QString& target) override { calls << "click:" + target; }
    bool choose(const QString& choice) override {
        calls << "choose:" + choice;
        return true;
    }
    void jumpToQuestion(int number) override { calls << "jump:" + QString::number(number); }
    // Only "Q7" resolves, to 7; every other id gives no number, so a test can reach the
    // unknown-question path.
    std::optional<int> questionNumberOfId(const QString& id) const override {
        if (id == "Q7") return 7;
        return std::nullopt;
    }
    void moveMainWindow(int left, int top, int width, int height) override {
        calls << QString("move:%1,%2,%3,%4").arg(left).arg(top).arg(width).arg(height);
    }
    // Records only the file name, so the expected entries do not depend on the temporary folder.
    // Each size adds its value and a unit, for example a width of 50 in percent gives ",50%".
    bool showPicture(const QString& path, std::optional<PictureSize> width,
                     std::optional<PictureSize> height) override {
        QString text = "picture:" + QFileInfo(path).fileName();
        if (width) text += QString(",%1%2").arg(width->value).arg(width->percent ? "%" : "px");
        if (height) text += QString(",%1%2").arg(height->value).arg(height->percent ? "%" : "px");
        calls << text;
        return true;
    }
    void showDocument(const QString& text) override { calls << "document:" + text; }
    void showHtml(const QString& location) override { calls << "html:" + location; }
    void trace(const QString& text) override { calls << "trace:" + text; }
    // Hands back pageBody through text and reports pageLoads, so a test sets both before the
    // statement runs.
    bool loadPageBody(const QString& address, QString& text) override {
        calls << "page:" + address;
        text = pageBody;
        return pageLoads;
    }
    void setQuestionTextColour(std::uint32_t colour) override {
        calls << "colour:" + QString::number(colour);
    }
    void openDocument(const QString& path) override { calls << "open:" + path; }
    // Joins the recipient, the body, the attachment's file name and the attachment bytes read as
    // Latin-1, separated by "|".
    bool sendMail(const mail::MailMessage& message) override {
        calls << "mail:" + message.to + "|" + message.body + "|" +
                     QFileInfo(message.attachmentPath).fileName() + "|" +
                     QString::fromLatin1(message.attachment);
        return true;
    }

    QStringList calls;
    bool printerWorks = true;
    QString pageBody; // what loadPageBody gives
    bool pageLoads = true;

private:
    StatementHost* previous_ = nullptr;
};

struct Statements {
    // Members are built in declaration order, so the package exists before data reads its folder,
    // and data exists before host and executor. The body then resets the application, the script
    // state and the stores before the definition is read.
    Statements() : data(package.folder()), host(data), executor(&host) {
        script::testing::testApplication();
        script::testing::resetScriptState();
        stores::scriptStores() = stores::ScriptStores();
        data.readDefinition();
        executor.setExpander(
            [](const QString& text) { return QString(text).replace("$X", "EXPANDED"); });
    }
    // Clears the stores again, so values stored by one test are not seen by the next.
    ~Statements() { stores::scriptStores() = stores::ScriptStores(); }
    // Runs a line; false when the statement failed.
    bool run(const QString& line) {
        // The line is copied, so execute works on its own string and the caller's text stays as
        // given.
        QString copy = line;
        return executor.execute(copy);
    }
    QString folder() const { return package.folder(); }
    // The name is appended directly to the folder, so it must supply any separator the folder
    // lacks. An unreadable file gives "<missing>", so a test can compare a single value either
    // way.
    QByteArray file(const QString& name) const {
        QFile f(package.folder() + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    script::testing::ScriptPackage package;
    script::testing::MessageRecorder messages;
    // Declared before host and executor and so destroyed after them, which keeps the recording
    // host installed for the executor's whole life.
    RecordingHost windows;
    data::TestData data;
    ScriptHost host;
    StatementExecutor executor;
};

} // namespace velmora::script::statements::testing
