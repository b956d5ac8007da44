/*
 * Derives a question's prompt line, required tick count, prefix, counter and scroll-bar numbers
 * from plain inputs. The two scroll functions share roundHalfEven and the kScrollMaxLimit cap, and
 * they scale the bar by factor when the canvas is taller than the cap.
 */
#include "delivery/presentation.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace velmora::delivery {

QString promptText(const PromptInput& in) {
    QString prompt;
    if (in.correctCount == 1)
        prompt = QStringLiteral("Mark the best choice.");
    else if (in.correctCount > 1 && in.revealSwitchOn)
        prompt = QStringLiteral("Mark the best ") + QString::number(in.correctCount) +
                 QStringLiteral(" choices.");
    else
        prompt = QStringLiteral("Mark all correct choices.");
    // Weight zero clears the prompt, but answer kind "3" is checked afterwards, so a typed-answer
    // question still gets its prompt at weight zero.
    if (in.weightZero) prompt.clear();
    if (in.answerKind == QLatin1String("3")) prompt = QStringLiteral("Enter the correct answer.");
    return prompt;
}

int requiredChoiceCount(const PromptInput& in) {
    int count = in.correctCount;
    // More than one correct choice with the switch exactly off gives 0 (any number). Kind "2" is
    // checked last, so it forces 1 whatever the count.
    if (count > 1 && in.revealSwitchOff) count = 0;
    if (in.answerKind == QLatin1String("2")) count = 1;
    return count;
}

QString questionPrefix(const QString& prefixSetting, int position) {
    qsizetype start = 0;
    // Only leading blanks are stripped, so a prefix such as "Q: " keeps its trailing blank. A
    // setting of blanks only becomes empty and yields the position prefix, for example "3. ".
    while (start < prefixSetting.size() && prefixSetting[start] == u' ')
        ++start;
    const QString prefix = prefixSetting.mid(start);
    if (prefix.trimmed().toLower() == QLatin1String("none")) return {};
    if (prefix.isEmpty()) return QString::number(position) + QStringLiteral(". ");
    return prefix;
}

QString counterText(int position, int count) {
    return QString::number(position) + QStringLiteral(" of ") + QString::number(count);
}

int roundHalfEven(double value) {
    // In the default rounding mode nearbyint rounds halves to even: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

ScrollSetup setupScroll(int currentY, int viewportHeight) {
    ScrollSetup s;
    s.currentY = currentY;
    s.canvasHeight = std::max(currentY + 100, viewportHeight);
    // The drawing fits with 100 twips to spare below it, so the bar stays hidden.
    if (currentY <= viewportHeight - 100) return s;
    // Example: currentY 40000 gives y 42500. 42600 exceeds 32700, so maximum is 32700 and factor
    // is about 1.30. largeChange is then 42500/3/factor, which is 10900.
    const int y = currentY + 2500;
    s.canvasHeight = y;
    s.currentY = y;
    if (y + 100 > kScrollMaxLimit) {
        s.maximum = kScrollMaxLimit;
        s.factor = static_cast<double>(y) / kScrollMaxLimit;
    } else {
        s.maximum = roundHalfEven(y - viewportHeight + 100);
        s.factor = 1.0;
    }
    s.largeChange = roundHalfEven(s.canvasHeight / 3.0 / s.factor);
    s.visible = true;
    return s;
}

ScrollSetup scriptScroll(int requestedHeight, int viewportHeight) {
    // The area was offered 2, 3, 4 and 5 times the pane's height in turn; every height is
    // accepted here, so the last one stands.
    constexpr int kPaneMultiple = 5;
    const int height = std::min(requestedHeight, kScrollMaxLimit);
    ScrollSetup s;
    s.canvasHeight = viewportHeight * kPaneMultiple;
    s.currentY = s.canvasHeight;
    // The height > 0 test keeps the division defined; a zero or negative requested height takes
    // the unscaled branch.
    if (s.currentY + 100 > height && height > 0) {
        s.maximum = height;
        s.factor = static_cast<double>(s.currentY) / height;
    } else {
        s.maximum = std::max(0, s.currentY - viewportHeight + 100);
        s.factor = 1.0;
    }
    s.largeChange = roundHalfEven(s.canvasHeight / 3.0 / s.factor);
    s.visible = true;
    return s;
}

} // namespace velmora::delivery
