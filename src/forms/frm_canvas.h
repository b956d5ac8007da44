#pragma once
// frmCanvas: the window of a script-driven application. The package's script puts controls on
// it (frmcanvas.CreateControl kind, name); at its first activation every control gets the hand
// pointer and pictures, images and buttons the picture named after them from the test data
// folder. It raises "On_frmCanvas_Load" then, "On_frmCanvas_KeyPress" (key code, shift state)
// for every key pressed while it is active, whichever of its controls has the focus,
// "On_frmCanvas_Resize" at every size change and "on_frmcanvas_eventtimer" at every tick of
// its event timer. Closing it closes every other window, raises "onend" and ends the client.

#include <QWidget>

class QTimer;

namespace velmora::forms {

inline constexpr char kCanvasScriptName[] = "frmcanvas";
inline constexpr int kCanvasWidthTwips = 4680;
inline constexpr int kCanvasHeightTwips = 3090;

// X(identifier, handler)
#define VELMORA_CANVAS_EVENTS(X)                                                                   \
    X(Load, "On_frmCanvas_Load")                                                                   \
    X(KeyPress, "On_frmCanvas_KeyPress")                                                           \
    X(Resize, "On_frmCanvas_Resize")                                                               \
    X(EventTimer, "on_frmcanvas_eventtimer")                                                       \
    X(End, "onend")

namespace canvas_event {
#define VELMORA_X(identifier, handler) inline constexpr char identifier[] = handler;
VELMORA_CANVAS_EVENTS(VELMORA_X)
#undef VELMORA_X
} // namespace canvas_event

class frmCanvas final : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("ScriptMembers", "meta")
public:
    explicit frmCanvas(const QString& testDataFolder,
                       const QString& scriptName = QLatin1String(kCanvasScriptName),
                       QWidget* parent = nullptr);
    ~frmCanvas() override;

    // A control of one of the custom form's kinds, named name; a click on it raises
    // "frmcanvas_" + name + "_click". False for another kind, an empty name, a name the canvas
    // already has, or a control that cannot be made.
    Q_INVOKABLE bool CreateControl(const QString& kind, const QString& name);

    bool activated() const { return activated_; }

Q_SIGNALS:
    // After "On_frmCanvas_Load".
    void loaded();
    // After "onend": the client ends.
    void closed();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void firstActivation();
    void loadPictures();
    bool keyPressed(QObject* receiver, const QKeyEvent& key);

    QString scriptName_;
    QString testDataFolder_;
    QTimer* eventTimer_ = nullptr;
    bool activated_ = false;
    bool closing_ = false;
};

} // namespace velmora::forms
