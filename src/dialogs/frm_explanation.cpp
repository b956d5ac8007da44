/*
 * Shows a question's explanation in a sizable message-area window with a maximize button. It
 * applies the script's appearance and caption and stores the text in the shared script state
 * before displaying it. A timer keeps the caption filled with the test title.
 */
#include "dialogs/frm_explanation.h"

#include "script/events.h"

#include <QTimer>

namespace velmora::dialogs {

frmExplanation::frmExplanation(const QString& text, const QString& testTitle, QWidget* parent)
    : MessageAreaWindow(QStringLiteral("explanation"), QStringLiteral("Explanation"), 6705, 4515,
                        parent),
      testTitle_(testTitle) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    setWindowTitle(QStringLiteral("Explanation"));
    script::events().applyAppearance(QStringLiteral("explanation"), this);
    // A null caption keeps "Explanation", while an empty but non-null caption blanks the title,
    // and the timer then replaces the blank with testTitle_ within 500 ms.
    if (!script::scriptState().explanationCaption.isNull())
        setWindowTitle(script::scriptState().explanationCaption);
    script::scriptState().explanationText = text;
    setMessage(text, true);
    auto* captionTimer = new QTimer(this);
    captionTimer->setInterval(500);
    connect(captionTimer, &QTimer::timeout, this, [this] {
        if (windowTitle().isEmpty()) setWindowTitle(testTitle_);
    });
    captionTimer->start();
    // Load fires only after the caption, text and timer are set.
    fireLoad();
}

void frmExplanation::run(const QString& text, const QString& testTitle, QWidget* parent) {
    frmExplanation window(text, testTitle, parent);
    window.exec();
}

} // namespace velmora::dialogs
