/*
 * Text and placement helpers for the message windows. They test a message for links and turn it
 * into label HTML with clickable addresses. They count wrapped lines with the real font and keep a
 * control-array index as a widget property. They also place widgets in twips or at the screen's
 * centre. linkedHtml walks the address matches in order, escaping or keeping the text between
 * them.
 */
#include "dialogs/window_text.h"

#include "platform/twips.h"

#include <QFont>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTextLayout>
#include <QWidget>

namespace velmora::dialogs {

bool textHasLinks(const QString& text) {
    return text.contains(QLatin1String("[link]"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("http://"), Qt::CaseInsensitive);
}

namespace {
// Text shown as it is inside the label: the characters markup gives a meaning to are escaped.
QString escapedForLabel(const QString& text) {
    QString escaped = text;
    // The ampersand goes first; replacing it later would turn the "&" of the entities just written
    // into "&amp;".
    escaped.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    escaped.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    escaped.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    escaped.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return escaped;
}
} // namespace

QString linkedHtml(const QString& text) {
    static const QRegularExpression address(QStringLiteral("(http://|file:///)[^ \\r\\n]*"),
                                            QRegularExpression::CaseInsensitiveOption);
    // A text marked "[link]" holds the author's own markup; any other is plain text.
    const bool authored = text.contains(QLatin1String("[link]"), Qt::CaseInsensitive);
    const auto plain = [authored](const QString& part) {
        return authored ? part : escapedForLabel(part);
    };
    QString linked;
    qsizetype last = 0;
    // The gap before each match goes through plain, while the address itself is always escaped so
    // that a quote in it cannot end the href attribute.
    for (auto it = address.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString shown = escapedForLabel(m.captured());
        linked += plain(text.mid(last, m.capturedStart() - last));
        linked += QStringLiteral("<a href=\"") + shown + QStringLiteral("\">") + shown +
                  QStringLiteral("</a>");
        last = m.capturedEnd();
    }
    // The text after the last address, or the whole text when there is none.
    linked += plain(text.mid(last));
    linked = QStringLiteral("<html><body>") + linked + QStringLiteral("</body></html>");
    // CRLF is replaced before a single CR or LF, so one Windows line break gives one <br>, not
    // two.
    linked.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    linked.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    linked.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    return linked;
}

int wrappedLineCount(const QString& text, const QFont& font, int widthPixels) {
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    int lines = 0;
    for (const QString& paragraph : normalized.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        int paragraphLines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(1, widthPixels));
            ++paragraphLines;
        }
        layout.endLayout();
        // Each paragraph counts at least one line, so "a\n\nb" counts three even if the empty
        // paragraph lays out nothing.
        lines += std::max(1, paragraphLines);
    }
    return lines;
}

void setControlIndex(QWidget* widget, int index) {
    widget->setProperty("index", index);
}

int controlIndex(const QWidget* widget) {
    const QVariant v = widget->property("index");
    // A widget never given an index reads as -1.
    return v.isValid() ? v.toInt() : -1;
}

void placeTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(twipsRect(left, top, width, height));
}

void centreOnScreen(QWidget* window) {
    // The window's own screen is used when it has one, else the primary screen; with no screen at
    // all the window stays where it is.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    window->move(area.left() + (area.width() - window->width()) / 2,
                 area.top() + (area.height() - window->height()) / 2);
}

} // namespace velmora::dialogs
