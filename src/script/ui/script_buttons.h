#pragma once
// The script button array of a window: a control array named "button" whose buttons a script
// creates at run time. A click on element i raises the window word + "_button_click" with i
// (no take-over).

#include <QRect>
#include <QString>

class QPushButton;
class QWidget;

namespace velmora::script {

inline constexpr char kScriptButtonName[] = "button";

struct ScriptButtonDesign {
    QString caption;
    bool visible = true;
    QRect twips; // left, top, width, height
};

// Adds an element one above the window's highest index (element 0 is the hidden design-time
// one, created on first use), brought to the front; returns its index.
int addScriptButton(QWidget& window, const QString& windowWord, const ScriptButtonDesign& design);
// The element of that index, or nullptr.
QPushButton* scriptButton(const QWidget& window, int index);

} // namespace velmora::script
