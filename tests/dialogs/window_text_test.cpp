#include "dialogs/window_text.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

using namespace velmora::dialogs;

TEST(Links, FoundByLinkMarkerOrAddressInAnyCase) {
    EXPECT_TRUE(textHasLinks("see [LINK] here"));
    EXPECT_TRUE(textHasLinks("HTTP://example.com"));
    EXPECT_FALSE(textHasLinks("https://example.com")); // only the plain form counts
    EXPECT_FALSE(textHasLinks("no address"));
}

TEST(Links, AddressesBecomeLinksAndLinesBreaks) {
    EXPECT_EQ(linkedHtml("Read http://a.org/x now\r\nand file:///c:/doc.htm"),
              "<html><body>Read <a href=\"http://a.org/x\">http://a.org/x</a> now<br>and "
              "<a href=\"file:///c:/doc.htm\">file:///c:/doc.htm</a></body></html>");
    EXPECT_EQ(linkedHtml("it's HTTP://X.Y"),
              "<html><body>it's <a href=\"HTTP://X.Y\">HTTP://X.Y</a></body></html>");
}

TEST(Links, PlainTextAndAddressesAreEscapedAuthoredMarkupIsNot) {
    // Escaping applies inside the address too, so & and < in the query appear as &amp; and &lt; in
    // both href and link text.
    EXPECT_EQ(linkedHtml("1 < 2 & \"x\" http://a.org/?q=1&r=<'2'>"),
              "<html><body>1 &lt; 2 &amp; &quot;x&quot; <a href=\"http://a.org/?q=1&amp;r=&lt;'2'&gt;\">"
              "http://a.org/?q=1&amp;r=&lt;'2'&gt;</a></body></html>");
    EXPECT_EQ(linkedHtml("<b>See</b> <a href='SCRIPT:Go()'>this</a> [link]"),
              "<html><body><b>See</b> <a href='SCRIPT:Go()'>this</a> [link]</body></html>");
}

} // namespace
