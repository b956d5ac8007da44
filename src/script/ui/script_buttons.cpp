/*
 * Creates and finds the elements of a window's script button array. Each element is a direct child
 * QPushButton named kScriptButtonName that carries its index in the "index" property; its click
 * fires the lowercased window word + "_button_click" with that index through events(). Lookups
 * scan only direct children, so a like-named button deeper in the window is not an element.
 */
#include "script/ui/script_buttons.h"

#include "platform/twips.h"
#include "script/events.h"

#include <QPushButton>
#include <QWidget>

namespace velmora::script {

namespace {

const char* const kIndexProperty = "index";

QPushButton* makeElement(QWidget& window, const QString& word, int index) {
    auto* button = new QPushButton(&window);
    button->setObjectName(QLatin1String(kScriptButtonName));
    button->setProperty(kIndexProperty, index);
    button->hide();
    // Word and index are captured by value, and the button is the context, so the connection ends
    // with the button.
    QObject::connect(button, &QPushButton::clicked, button, [word, index] {
        events().fireControlEvent(word + QStringLiteral("_button_click"), index);
    });
    return button;
}

int highestIndex(const QWidget& window) {
    // -1 when the window has no element yet.
    int highest = -1;
    for (const QPushButton* b : window.findChildren<QPushButton*>(QLatin1String(kScriptButtonName),
                                                                  Qt::FindDirectChildrenOnly))
        highest = std::max(highest, b->property(kIndexProperty).toInt());
    return highest;
}

} // namespace

int addScriptButton(QWidget& window, const QString& windowWord, const ScriptButtonDesign& design) {
    const QString word = windowWord.toLower();
    // The first call creates hidden element 0, so the first added button gets index 1; with
    // highest index 3 the next is 4.
    if (highestIndex(window) < 0) makeElement(window, word, 0);
    const int index = highestIndex(window) + 1;
    QPushButton* button = makeElement(window, word, index);
    button->setText(design.caption);
    button->setGeometry(
        twipsRect(design.twips.x(), design.twips.y(), design.twips.width(), design.twips.height()));
    button->raise();
    button->setVisible(design.visible);
    return index;
}

QPushButton* scriptButton(const QWidget& window, int index) {
    for (QPushButton* b : window.findChildren<QPushButton*>(QLatin1String(kScriptButtonName),
                                                            Qt::FindDirectChildrenOnly))
        if (b->property(kIndexProperty).toInt() == index) return b;
    return nullptr;
}

} // namespace velmora::script
