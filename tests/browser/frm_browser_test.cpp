#include "browser/frm_browser.h"
#include "browser/html_canvas.h"
#include "script/events.h"
#include "script/script_state.h"
#include "script/stores/script_stores.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <gtest/gtest.h>


// The browser engine's own code frees some objects with a size that does not match their type;
// AddressSanitizer would stop the tests on it. Only read by sanitizer builds.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }

namespace velmora::browser {
namespace {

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

struct SectionEvents final : script::Events {
    SectionEvents() { previous = script::setEvents(this); }
    ~SectionEvents() override { script::setEvents(previous); }
    void runSection(const QString& header) override {
        if (header.startsWith(QLatin1String("browser_"))) return; // the window's own events
        sections << header;
        if (header == QLatin1String("onsubmitform")) formAtSubmit = script::stores::scriptStores().form.serialize();
    }
    void runHandler(const QString& name, const QVariantList&) override { handlers << name; }
    QStringList sections, handlers;
    QString formAtSubmit;
    script::Events* previous;
};

void write(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(DocumentWindow, ShowsAPageAndFillsTheFormStoreBeforeItLeaves) {
    application();
    SectionEvents events;
    QTemporaryDir dir;
    write(dir.filePath("page.htm"),
          "<html><body><form action='next.htm'><input name=a value='x y'>"
          "<input type=checkbox name=c checked><input type=checkbox name=d>"
          "<input type=radio name=r value=one><input type=radio name=r value=two checked>"
          "<input type=submit value=Go></form><a id=l href='next.htm'>next</a></body></html>");
    write(dir.filePath("next.htm"), "<html><body><p>Thanks</p></body></html>");
    frmBrowser window;
    EXPECT_TRUE(script::scriptState().documentWindowOpen);
    EXPECT_EQ(window.windowTitle(), "Document");
    QSignalSpy shown(&window, &frmBrowser::documentShown);
    window.navigate(dir.filePath("page.htm"));
    window.show();
    ASSERT_TRUE(shown.wait(30000));
    EXPECT_TRUE(script::scriptState().documentHtml.startsWith("<body>"));
    EXPECT_EQ(events.sections, QStringList({"onshowhtmldocument"}));
    window.htmlArea()->page()->runJavaScript("document.getElementById('l').click()");
    ASSERT_TRUE(shown.wait(30000));
    EXPECT_EQ(events.formAtSubmit, "<a>x y</a>\r\n<c>True</c>\r\n<d>False</d>\r\n<r>two</r>\r\n");
    EXPECT_EQ(events.sections, QStringList({"onshowhtmldocument", "onsubmitform", "onshowhtmldocument"}));
    EXPECT_TRUE(script::scriptState().documentHtml.contains("Thanks"));
    EXPECT_TRUE(events.handlers.contains("browser_load"));
}

TEST(DocumentWindow, LayoutAndButtons) {
    application();
    frmBrowser window;
    window.resize(700, 500);
    window.show();
    const QRect close = window.closeButton()->geometry();
    EXPECT_EQ(close.right() + 1, window.width() - 8);       // 120 twips
    EXPECT_EQ(window.printButton()->geometry().right() + 1, close.left() - 6); // 90 twips
    EXPECT_EQ(window.htmlArea()->geometry().left(), 8);
    EXPECT_TRUE(window.printButton()->isHidden());
    EXPECT_EQ(window.closeButton()->text(), "&Close");
}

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
    EXPECT_EQ(canvas.view(), nullptr); // no browser before the first navigation
    QSignalSpy changed(&canvas, &HtmlCanvas::UrlChanged);
    canvas.setProperty("Url", "dep\\help\\a.htm");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(canvas.Url(), dir.path() + "/dep/help/a.htm");
    ASSERT_NE(canvas.view(), nullptr);
    QSignalSpy loaded(canvas.view(), &QWebEngineView::loadFinished);
    ASSERT_TRUE(loaded.wait(30000));
    EXPECT_EQ(canvas.view()->url(), QUrl::fromLocalFile(dir.path() + "/dep/help/a.htm"));
}

} // namespace
} // namespace velmora::browser
