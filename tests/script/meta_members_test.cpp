// Windows and controls that declare their own script members (Q_CLASSINFO "ScriptMembers"):
// their properties and invokable methods by name, after the members every control has.
#include "script_fixture.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using velmora::script::testing::ScriptHostOn;
using velmora::script::testing::ScriptPackage;

// Declares ScriptMembers class info, a writable Url, a read-only Count and two invokable methods;
// Add stores its sum in count_, so Count reads back the last result.
class Panel final : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("ScriptMembers", "meta")
    Q_PROPERTY(QString Url READ url WRITE setUrl)
    Q_PROPERTY(int Count READ count)
public:
    using QWidget::QWidget;
    QString url() const { return url_; }
    void setUrl(const QString& url) { url_ = url; }
    int count() const { return count_; }
    Q_INVOKABLE int Add(int a, int b) { return count_ = a + b; }
    Q_INVOKABLE void Reset() { count_ = 0; }

private:
    QString url_;
    int count_ = 0;
};

TEST(MetaMembers, PropertiesAndMethodsByNameWithoutRegardToCase) {
    ScriptPackage package;
    ScriptHostOn h(package);
    h.host.LoadRuntimeScript();
    QWidget window;
    auto* panel = new Panel(&window);
    panel->setObjectName("pnlWeb");
    (new QPushButton(&window))->setObjectName("cmdNext");
    h.host.registerWindow("Main", &window);

    // URL is written in a different case from the Url property.
    ASSERT_TRUE(h.run("main.pnlWeb.URL = \"dep\\help.htm\""));
    EXPECT_EQ(panel->url(), "dep\\help.htm");
    EXPECT_EQ(h.value("main.pnlWeb.Url"), "dep\\help.htm");
    // The string "3" is converted for the int parameter, giving 5.
    EXPECT_EQ(h.value("main.pnlWeb.add(2, \"3\")"), "5");
    EXPECT_EQ(h.value("main.pnlWeb.Count"), "5");
    ASSERT_TRUE(h.run("main.pnlWeb.Reset"));
    EXPECT_EQ(panel->count(), 0);
    // The members every control has come first.
    ASSERT_TRUE(h.run("main.pnlWeb.Left = 150"));
    // Left is one of the common members, handled before the panel's own, and 150 lands as x 10.
    EXPECT_EQ(panel->x(), 10);
    // Each statement fails: a missing argument, an argument that is not a number, writing the
    // read-only Count, objectName, which Qt declares but Panel does not, and Url or objectName on
    // a button with no ScriptMembers.
    for (const char* statement :
         {"x = main.pnlWeb.Add(2)", "x = main.pnlWeb.Add(\"two\", 3)", "main.pnlWeb.Count = 3",
          "x = main.pnlWeb.objectName", "x = main.cmdNext.Url", "x = main.cmdNext.objectName"}) {
        SCOPED_TRACE(statement);
        EXPECT_FALSE(h.run(statement));
    }
}

} // namespace

#include "meta_members_test.moc"
