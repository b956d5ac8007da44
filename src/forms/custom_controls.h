#pragma once
// The nine kinds of control a script can create on a script-built window: the name a script
// gives the kind (and the control array's name), the event a control of the kind raises, its
// size when created, and whether the canvas loads a picture into it.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace velmora::forms {

// X(kind, name, event, width, height in twips, takes a picture)
#define VELMORA_CUSTOM_CONTROL_KINDS(X)                                                            \
    X(Image, "image", "click", 1215, 1215, true)                                                   \
    X(Text, "text", "change", 1215, 315, false)                                                    \
    X(Label, "label", "click", 1215, 255, false)                                                   \
    X(Button, "button", "click", 1215, 495, true)                                                  \
    X(CheckBox, "checkbox", "click", 1215, 255, false)                                             \
    X(Option, "option", "click", 1215, 255, false)                                                 \
    X(DropDown, "dropdown", "change", 1215, 315, false)                                            \
    X(List, "list", "click", 1215, 1035, false)                                                    \
    X(Browser, "browser", "navigatecomplete", 3015, 2415, false)

enum class CustomControlKind {
#define VELMORA_X(kind, name, event, width, height, picture) kind,
    VELMORA_CUSTOM_CONTROL_KINDS(VELMORA_X)
#undef VELMORA_X
};

struct CustomControlKindInfo {
    CustomControlKind kind;
    const char* name;
    const char* event;
    int widthTwips, heightTwips;
    bool takesPicture;
};

inline constexpr CustomControlKindInfo kCustomControlKinds[] = {
#define VELMORA_X(kind, name, event, width, height, picture)                                       \
    {CustomControlKind::kind, name, event, width, height, picture},
    VELMORA_CUSTOM_CONTROL_KINDS(VELMORA_X)
#undef VELMORA_X
};

const CustomControlKindInfo& customControlInfo(CustomControlKind kind);
// The kind a script names, compared trimmed and without regard to case.
std::optional<CustomControlKind> customControlKind(const QString& text);
// The kind of a control made by makeCustomControl, or nullopt for any other widget.
std::optional<CustomControlKind> customControlKindOf(const QWidget& control);
// The handler a control of kind on window word raises: word + "_" + kind + "_" + event.
QString customControlEvent(const QString& windowWord, CustomControlKind kind);

// A new control of kind on parent, hidden, of the kind's size; raise runs when it raises its
// event. nullptr when it cannot be made (the browser plugin cannot be loaded).
QWidget* makeCustomControl(CustomControlKind kind, QWidget& parent, const QString& testDataFolder,
                           std::function<void()> raise);

// Runs a function when a control raises its event: a click released over a picture or label,
// or a signal connected to fire().
class ControlEventRelay final : public QObject {
    Q_OBJECT
public:
    ControlEventRelay(QObject* control, std::function<void()> raise);

public Q_SLOTS:
    void fire();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> raise_;
};

} // namespace velmora::forms
