/*
 * Drives frmBrowser and HtmlCanvas through a real web view and waits on their signals, up to 30
 * seconds at each step. Each test first makes sure the one shared QApplication exists.
 * RecordedEvents stands in for the client and logs what the window reports, in order, and its
 * allow flag lets a test refuse an offered event. evaluate runs script in the page and spins the
 * event loop until the result comes back. A small local HTTP server serves a page whose form is
 * sent with POST, so the form reading and the posted body can be compared.
 */
#include "browser/browser_page.h"
#include "browser/frm_browser.h"
#include "browser/html_canvas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <gtest/gtest.h>


// The browser engine's own code frees some objects with a size that does not match their type;
// AddressSanitizer would stop the tests on it. Only read by sanitizer builds.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }

namespace velmora::browser {
namespace {

// Built once and never deleted; argc and argv are static because QApplication keeps references to
// them, and the sandbox variable and the shared OpenGL attribute have to be set before the
// application is constructed for the web engine to start.
QApplication& application() {
    static int argc = 1;
    static char name[] = "browser_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        return new QApplication(argc, argv);
    }();
    return *app;
}

// What the window tells the client, written down.
struct RecordedEvents final : DocumentWindowEvents {
    void opened(QWidget*) override { calls << "opened"; }
    void closed(QWidget*) override { calls << "closed"; }
    // Logs the event name and answers with allow, so a test can veto an action such as closing.
    bool offered(const QString& event) override {
        calls << event;
        return allow;
    }
    bool resized() override { return true; }
    void pageLoaded() override { calls << "loaded"; }
    void bodyRead(const QString& html) override { body = html; }
    // Each field is appended as name=value; in the order the window gives them.
    void formRead(const FormFields& fields) override {
        calls << "form";
        for (const auto& [name, value] : fields) form += name + '=' + value + ';';
    }
    QPagedPaintDevice* openPrinter() override { return nullptr; }
    QStringList calls;
    QString body, form;
    bool allow = true;
};

// An ASSERT here only returns from this helper, so the calling test goes on.
void write(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// runJavaScript answers asynchronously; the loop blocks on new events until the callback has
// stored the value.
QVariant evaluate(QWebEngineView* view, const QString& script) {
    QVariant result;
    bool done = false;
    view->page()->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return result;
}

// The first page has a form, the second has none, and each link leads to the other page.
TEST(DocumentWindow, FillsTheFormBeforeAPageLeavesAndKeepsTheBody) {
    application();
    RecordedEvents events;
    QTemporaryDir dir;
    write(dir.filePath("page.htm"),
          "<html><body><form action='next.htm'><input name=a value='x y'>"
          "<input type=checkbox name=c checked><input type=checkbox name=d>"
          "<input type=radio name=r value=one><input type=radio name=r value=two checked>"
          "<input value=unnamed><input type=submit value=Go></form>"
          "<a id=l href='next.htm'>next</a></body></html>");
    write(dir.filePath("next.htm"), "<html><body><p>Thanks</p><a id=l href='page.htm'>back</a>"
                                    "</body></html>");
    auto window = std::make_unique<frmBrowser>(events);
    EXPECT_EQ(window->windowTitle(), "Document");
    QSignalSpy shown(window.get(), &frmBrowser::documentShown);
    // documentShown fires once per page shown, so each wait below matches one navigation.
    window->navigate(dir.filePath("page.htm"));
    window->show();
    ASSERT_TRUE(shown.wait(30000));
    EXPECT_TRUE(events.body.startsWith("<body>"));
    // A script sets fields by name: the text, the check box, the radio group by its value.
    window->setFormElement("a", "set <by> \"script\"'");
    window->setFormElement("d", "true");
    window->setFormElement("r", "one");
    evaluate(window->htmlArea(), "document.getElementById('l').click()");
    ASSERT_TRUE(shown.wait(30000));
    // The unnamed input and the unclicked submit are left out; both boxes read as True and the
    // radio group reads its chosen value.
    EXPECT_EQ(events.form, "a=set <by> \"script\"';c=True;d=True;r=one;");
    EXPECT_TRUE(events.body.contains("Thanks"));
    // The page without a form leaves without a form reading.
    evaluate(window->htmlArea(), "document.getElementById('l').click()");
    ASSERT_TRUE(shown.wait(30000));
    // Leaving the second page, which has no form, adds a "loaded" entry with no "form" before it.
    EXPECT_EQ(events.calls, QStringList({"opened", "loaded", "form", "loaded", "loaded"}));
    // Close is offered: switched off, the window stays.
    events.allow = false;
    window->closeButton()->click();
    EXPECT_TRUE(window->isVisible());
    events.allow = true;
    window->closeButton()->click();
    EXPECT_FALSE(window->isVisible());
    window.reset();
    // mid(5) skips the five entries asserted above, leaving the two close offers and the final
    // "closed" from destroying the window.
    EXPECT_EQ(events.calls.mid(5),
              QStringList({"browser_cmdok_click", "browser_cmdok_click", "closed"}));
}

// A web server on this machine: "/" is a page with a form sent with POST; every other address
// answers "Got"; the body of the last POST is kept.
class TinyWebServer {
public:
    // Listens on any free port on localhost; each accepted socket gets its own readyRead handler.
    TinyWebServer() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { read(socket); });
        });
    }
    QString address() const { return QString("http://127.0.0.1:%1/").arg(server_.serverPort()); }
    QByteArray posted;

private:
    // Collects bytes per socket until the headers end and the whole body has come. For example,
    // headers ending at index 100 with Content-Length 13 need 100 + 4 + 13 = 117 bytes before an
    // answer is sent.
    void read(QTcpSocket* socket) {
        QByteArray& buffer = buffers_[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0) return;
        const QByteArray head = buffer.left(end);
        qsizetype length = 0;
        for (const QByteArray& line : head.split('\n'))
            if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
        if (buffer.size() < end + 4 + length) return;
        if (head.startsWith("POST ")) posted = buffer.mid(end + 4, length);
        // The trailing space in "GET / " matches only the root address; every other path answers
        // "Got".
        const QByteArray body =
            head.startsWith("GET / ")
                ? "<html><body><form method=post action='/sent'><input name=a value='x y'>"
                  "<input type=submit id=s name=go value=Send></form></body></html>"
                : "<html><body>Got</body></html>";
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n"
                      "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        // The socket is closed and its buffer dropped once the reply is written.
        socket->disconnectFromHost();
        buffers_.remove(socket);
    }
    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> buffers_;
};

// Clicking the submit button sends the form with POST to /sent; the reading includes the clicked
// button's name and value, and the server receives the same fields URL-encoded, the space as "+".
TEST(DocumentWindow, AFormSentWithPostKeepsItsDataAfterTheReading) {
    application();
    RecordedEvents events;
    TinyWebServer server;
    frmBrowser window(events);
    QSignalSpy shown(&window, &frmBrowser::documentShown);
    window.navigate(server.address());
    window.show();
    ASSERT_TRUE(shown.wait(30000));
    evaluate(window.htmlArea(), "document.getElementById('s').click()");
    ASSERT_TRUE(shown.wait(30000));
    EXPECT_TRUE(events.body.contains("Got"));
    EXPECT_EQ(events.form, "a=x y;go=Send;");
    EXPECT_EQ(server.posted, "a=x+y&go=Send");
}

// Margins are in pixels; the twips notes match 15 twips to a pixel (120 / 8 and 90 / 6).
TEST(DocumentWindow, LayoutAndButtons) {
    application();
    RecordedEvents events;
    frmBrowser window(events);
    window.resize(700, 500);
    window.show();
    const QRect close = window.closeButton()->geometry();
    EXPECT_EQ(close.right() + 1, window.width() - 8);       // 120 twips
    EXPECT_EQ(window.printButton()->geometry().right() + 1, close.left() - 6); // 90 twips
    EXPECT_EQ(window.htmlArea()->geometry().left(), 8);
    EXPECT_TRUE(window.printButton()->isHidden());
    EXPECT_EQ(window.closeButton()->text(), "&Close");
}

// Backslash addresses under dep are mapped into the data folder whatever their letter case;
// pages\b.htm lands beside dep in the folder above it; web addresses, a drive path and a bare name
// come back unchanged.
TEST(HtmlCanvas, UrlTakesPackagePathsInsideThePackageFolder) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("dep/help");
    write(dir.filePath("dep/help/a.htm"), "<html></html>");
    const QString data = dir.path() + "/dep/";
    const struct {
        const char* address;
        QString expected;
    } cases[] = {
        {"dep\\help\\a.htm", dir.path() + "/dep/help/a.htm"},
        {"DEP\\help\\A.HTM", dir.path() + "/dep/help/a.htm"},
        {"pages\\b.htm", dir.path() + "/pages/b.htm"},
        {"http://example.org/x\\y", "http://example.org/x\\y"},
        {"WWW.example.org\\y", "WWW.example.org\\y"},
        {"C:\\docs\\c.htm", "C:\\docs\\c.htm"},
        {"plain.htm", "plain.htm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(htmlCanvasAddress(c.address, data), c.expected) << c.address;
    application();
    HtmlCanvas canvas(data);
    // The browser view is created on the first navigation, not with the canvas.
    EXPECT_EQ(canvas.view(), nullptr); // no browser before the first navigation
    QSignalSpy changed(&canvas, &HtmlCanvas::UrlChanged);
    // Setting Url through the property system emits UrlChanged once and stores the mapped local
    // path.
    canvas.setProperty("Url", "dep\\help\\a.htm");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(canvas.Url(), dir.path() + "/dep/help/a.htm");
    ASSERT_NE(canvas.view(), nullptr);
    QSignalSpy loaded(canvas.view(), &QWebEngineView::loadFinished);
    ASSERT_TRUE(loaded.wait(30000));
    EXPECT_EQ(canvas.view()->url(), QUrl::fromLocalFile(dir.path() + "/dep/help/a.htm"));
}

// Calls the canvas's members by name through the meta-object system, the way a script would reach
// them.
TEST(HtmlCanvas, BrowserMembersByName) {
    application();
    QTemporaryDir dir;
    write(dir.filePath("a.htm"), "<html><head><title>First</title></head></html>");
    write(dir.filePath("b.htm"), "<html><head><title>Second</title></head></html>");
    HtmlCanvas canvas(dir.path() + "/dep/");
    // Before any navigation LocationURL is empty.
    EXPECT_EQ(canvas.property("LocationURL").toString(), "");
    canvas.setUrl(dir.filePath("a.htm"));
    QSignalSpy loaded(canvas.view(), &QWebEngineView::loadFinished);
    // With a null member step only waits for the next load; each load is checked by page title and
    // Busy must be false afterwards.
    const auto step = [&](const char* member, const char* title) {
        if (member) {
            ASSERT_TRUE(QMetaObject::invokeMethod(&canvas, member)) << member;
        }
        ASSERT_TRUE(loaded.wait(30000)) << (member ? member : "Url");
        EXPECT_EQ(canvas.property("LocationName").toString(), title) << (member ? member : "Url");
        EXPECT_FALSE(canvas.property("Busy").toBool());
    };
    step(nullptr, "First");
    ASSERT_TRUE(QMetaObject::invokeMethod(&canvas, "Navigate2", Q_ARG(QString, dir.filePath("b.htm"))));
    step(nullptr, "Second");
    EXPECT_EQ(canvas.property("LocationURL").toString(), QUrl::fromLocalFile(dir.filePath("b.htm")).toString());
    step("GoBack", "First");
    step("GoForward", "Second");
    // GoHome leads back to the first page that was set.
    step("GoHome", "First");
}

} // namespace
} // namespace velmora::browser
