#pragma once
// Helpers shared by the windows that show a message: the link conversion of the HTML label,
// the line count that decides on the scrolling copy, design sizes and control arrays.

#include <QString>

class QFont;
class QWidget;

namespace velmora::dialogs {

// True when the text holds "[link]" or "http://" (any case): the window shows it as HTML.
bool textHasLinks(const QString& text);

// The HTML label's text: every address beginning with "http://" or "file:///" (any case) up to
// the next blank or line break becomes a link (escaped, so "&", "<" and quotes in it stay as
// written), line breaks become "<br>", all inside "<html><body>" ... "</body></html>". A text
// marked "[link]" keeps its own markup; any other text is escaped and shows as written.
QString linkedHtml(const QString& text);

// Lines the text takes in a box widthPixels wide with font (wrapped at word boundaries).
int wrappedLineCount(const QString& text, const QFont& font, int widthPixels);

// The inner (client) size of a window of the given outer design size, in twips.
inline constexpr int kBorderTwips = 90;
inline constexpr int kTitleAndBorderTwips = 405;

// Controls of a control array share their name and carry their index in the property "index".
void setControlIndex(QWidget* widget, int index);
int controlIndex(const QWidget* widget);

// Places widget at a rectangle given in twips.
void placeTwips(QWidget* widget, int left, int top, int width, int height);

// Moves a top-level window to the middle of the screen it is on (the primary screen before it
// is shown).
void centreOnScreen(QWidget* window);

} // namespace velmora::dialogs
