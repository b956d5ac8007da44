// The document window in the client: the browser plugin is mapped only when the first document
// is shown; the VMScript statement and QSCommand.ShowHtml open it, the scripts' handlers see its
// pages, a form posted in it is read back through "$_form(" and its body through
// "$BROWSER.HTMLSOURCE"; the hidden browser fetches pages for the session store.
#include "data/runtime_script_file.h"
#include "delivery_fixture.h"
#include "forms/frm_custom_form.h"
#include "platform/codepage.h"
#include "script/script_host.h"
#include "script/script_state.h"
#include "script/script_values.h"
#include "script/statements/statement_executor.h"
#include "script/statements/statement_rows.h"
#include "script/stores/script_stores.h"
#include "script/vmscript/text_expander.h"
#include "startup/client_browser.h"
#include "startup/client_command_windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

// The browser engine's own code frees some objects with a size that does not match their type;
// AddressSanitizer would stop the tests on it. Only read by sanitizer builds.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }

namespace {

using namespace velmora;
namespace vt = velmora::testing;

QByteArray maps() {
    QFile file(QStringLiteral("/proc/self/maps"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the event loop until done() holds or ms have passed; whether it holds.
bool waitUntil(const std::function<bool()>& done, int ms = 30000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

// The URL the embedded browser inside widget shows (read through its "url" property).
QUrl shownUrl(const QWidget* widget) {
    for (const QWidget* child : widget->findChildren<QWidget*>())
        if (child->inherits("QWebEngineView")) return child->property("url").toUrl();
    return {};
}

// Closes the document window once its page body holds `until` (and, given a PDF file, after
// pressing Print and seeing the file complete), noting its caption and whether Print shows;
// gives up after a minute.
class DocumentCloser : public QObject {
public:
    explicit DocumentCloser(QString until, QString pdf = {})
        : until_(std::move(until)), pdf_(std::move(pdf)) {
        timer_.callOnTimeout([this] { poll(); });
        timer_.start(50);
        deadline_.start();
    }
    QString caption;
    bool printShown = false;

private:
    void poll() {
        QWidget* window = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("frmBrowser") && top->isVisible()) window = top;
        if (!window) return;
        if (!script::scriptState().browserSource.contains(until_) && deadline_.elapsed() < 60000)
            return;
        const bool late = deadline_.elapsed() >= 60000;
        if (!pdf_.isEmpty() && !printed_ && !late) {
            printed_ = true;
            window->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
            return;
        }
        if (!pdf_.isEmpty() && !pdfComplete() && !late) return;
        caption = window->windowTitle();
        printShown = window->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->isVisible();
        window->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    }
    bool pdfComplete() const {
        QFile file(pdf_);
        return file.open(QIODevice::ReadOnly) && file.readAll().trimmed().endsWith("%%EOF");
    }
    QString until_, pdf_;
    bool printed_ = false;
    QTimer timer_;
    QElapsedTimer deadline_;
};

class ClientDocumentWindow : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        vt::testApplication();
        script::scriptState() = script::ScriptState();
        script::stores::scriptStores() = script::stores::ScriptStores();
        data = package.load();
        write("SCR_", data::encodeScriptFile(toAnsi(QStringLiteral(
                          "Dim shown\r\n"
                          "Sub OnShowHtmlDocument()\r\n"
                          "  shown = shown + 1\r\n"
                          "  If shown = 1 Then QSCommand.SetFormElement \" a = from script \"\r\n"
                          "End Sub\r\n"))));
        write("page.htm",
              "<html><body><form action='next.htm'><input name=a value=start>"
              "<input type=checkbox name=c checked></form><a id=l href='next.htm'>next</a>"
              "<script>var t = setInterval(function () {"
              "  if (document.forms[0].a.value != 'start') {"
              "    clearInterval(t); document.getElementById('l').click(); }"
              "}, 50);</script></body></html>");
        write("next.htm", "<html><body><p>Thanks &amp; goodbye</p></body></html>");
        host = std::make_unique<script::ScriptHost>(*data);
        previous = script::setEvents(host.get());
        host->LoadRuntimeScript();
        statements = std::make_unique<ClientStatements>(*host);
        previousStatements = script::statements::setStatementHost(statements.get());
        commands = std::make_unique<ClientCommandWindows>(*host, *data, *statements);
        script::statements::setTestFolder(package.folder());
    }
    void TearDown() override {
        script::statements::setTestFolder({});
        commands.reset();
        script::statements::setStatementHost(previousStatements);
        script::setEvents(previous);
        host.reset();
    }
    void write(const QString& name, const QByteArray& bytes) {
        QFile file(package.folder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    bool runLine(const QString& line) {
        script::statements::StatementExecutor executor(host.get());
        QString copy = line;
        return executor.execute(copy);
    }
    bool runStatement(const QString& statement) {
        const bool ok = host->engine().executeStatement(script::toEngineText(statement));
        host->engine().clearError();
        return ok;
    }

    vt::RecordingPresenter messages;
    vt::TestPackage package{{vt::QuestionSource{}}};
    std::unique_ptr<data::TestData> data;
    std::unique_ptr<script::ScriptHost> host;
    std::unique_ptr<ClientStatements> statements;
    std::unique_ptr<ClientCommandWindows> commands;
    script::Events* previous = nullptr;
    script::statements::StatementHost* previousStatements = nullptr;
};

TEST_F(ClientDocumentWindow, StatementAndCommandShowDocumentsAndFormsReachTheScripts) {
    // Nothing shown yet: the browser is not in the process.
    EXPECT_FALSE(maps().contains("libQt6WebEngineCore"));
    EXPECT_FALSE(maps().contains("libvelmora-browser"));
    {
        // The handler fills the form; the page then leaves for next.htm.
        DocumentCloser closer("Thanks");
        EXPECT_TRUE(runLine("command.showhtml page.htm"));
        EXPECT_EQ(closer.caption, "Document");
        EXPECT_FALSE(closer.printShown);
    }
    EXPECT_TRUE(maps().contains("libvelmora-browser.so"));
    EXPECT_FALSE(script::scriptState().documentWindowOpen);
    EXPECT_EQ(script::vms::ExpandText("$_form(a)"), "from script");
    EXPECT_EQ(script::vms::ExpandText("$_form(c)"), "True");
    const QString source = script::vms::ExpandText("$BROWSER.HTMLSOURCE");
    EXPECT_TRUE(source.startsWith("<body>")) << source.toStdString();
    EXPECT_TRUE(source.contains("Thanks &amp; goodbye"));
    {
        // With Print shown; Print writes the page to the PDF file of the print setting.
        const QString pdf = package.folder() + "document.pdf";
        qputenv("VELMORA_PRINT_TO_PDF", pdf.toLocal8Bit());
        DocumentCloser closer("Thanks", pdf);
        EXPECT_TRUE(runStatement("x = QSCommand.ShowHtml(\"" + package.folder() +
                                 "next.htm\", \"Your results\", True)"));
        qunsetenv("VELMORA_PRINT_TO_PDF");
        EXPECT_EQ(closer.caption, "Your results");
        EXPECT_TRUE(closer.printShown);
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith("%PDF"));
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
}

TEST_F(ClientDocumentWindow, PagesForTheSessionStoreAndTheInlineBrowser) {
    write("values.htm", "<html><body><b>a &lt;b&gt;</b></body></html>");
    QString text;
    ASSERT_TRUE(loadWebPageBody("file://" + package.folder() + "values.htm", text));
    EXPECT_EQ(text, "<body><b>a &lt;b&gt;</b></body>");
    // A web address that does not answer: the message names it.
    EXPECT_FALSE(runLine("$_session.populate(http://127.0.0.1:9/values)"));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].startsWith(
        "VMScript Error: Unable to load session values from a web address:\r\n\r\n"
        "http://127.0.0.1:9/values\r\n\r\n"));
    EXPECT_FALSE(QFile::exists(package.folder() + "vms_tmp_fromurl_"));
    // The main window's hidden browser: filled with a browser on first use, which navigates.
    QWidget main;
    auto* wb1 = new QWidget(&main);
    wb1->setObjectName("wb1");
    navigateInlineBrowser(&main, "file://" + package.folder() + "values.htm");
    QWidget* browser = wb1->findChild<QWidget*>("HtmlCanvas");
    ASSERT_NE(browser, nullptr);
    const QUrl next = QUrl::fromLocalFile(package.folder() + "next.htm");
    navigateInlineBrowser(&main, next.toString());
    EXPECT_EQ(wb1->findChildren<QWidget*>("HtmlCanvas").size(), 1);
    EXPECT_TRUE(waitUntil([&] { return shownUrl(browser) == next; })) << shownUrl(browser).toString().toStdString();
}

// A browser control a script puts on the custom form: its Url and Navigate reach the browser of
// the plugin, and every page it loads raises "customform_browser_navigatecomplete" with the
// control's index.
TEST_F(ClientDocumentWindow, TheCustomFormsBrowserControlNavigatesAndTellsTheScript) {
    ASSERT_TRUE(host->engine().addCode(
        script::toEngineText("Dim loaded\r\nSub customform_browser_navigatecomplete(i)\r\n"
                             "  loaded = loaded & i & \";\"\r\nEnd Sub\r\n")));
    const auto loaded = [this] {
        vbs::Value result;
        host->engine().evaluate(u"loaded", result);
        return script::fromEngineValue(result).toString();
    };
    forms::frmCustomForm form(package.folder());
    form.show();
    ASSERT_TRUE(runStatement("customform.CreateControl \"browser\""));
    ASSERT_TRUE(runStatement("customform.browser(1).Url = \"" + package.folder() + "next.htm\""));
    EXPECT_TRUE(waitUntil([&] { return loaded() == "1;"; })) << loaded().toStdString();
    ASSERT_TRUE(runStatement("customform.browser(1).Navigate \"" +
                             QUrl::fromLocalFile(package.folder() + "page.htm").toString() + "\""));
    EXPECT_TRUE(waitUntil([&] { return loaded() == "1;1;"; })) << loaded().toStdString();
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('|').toStdString();
}

} // namespace
