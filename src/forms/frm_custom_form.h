#pragma once
// frmCustomForm: the empty window on which a script creates controls of the nine kinds at run
// time ("customform.CreateControl", "customform.button(1).Caption = ..."). Every kind is a
// control array named after the kind whose hidden element 0 is made with the first element a
// script asks for. The form is loaded at its first use (a CreateControl or showing it), which
// raises its load event; CloseForm closes it and drops its controls, so the next use loads it
// afresh.

#include "forms/custom_controls.h"

#include <QWidget>

namespace velmora::forms {

inline constexpr char kCustomFormScriptName[] = "CustomForm";
inline constexpr int kCustomFormWidthTwips = 6270;
inline constexpr int kCustomFormHeightTwips = 4530;

class frmCustomForm final : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("ScriptMembers", "meta")
public:
    // Registered with the scripts under scriptName (its lower case is the word of its events).
    explicit frmCustomForm(const QString& testDataFolder,
                           const QString& scriptName = QLatin1String(kCustomFormScriptName),
                           QWidget* parent = nullptr);
    ~frmCustomForm() override;

    // A new element of the kind's control array, one above its highest index, brought to the
    // front and visible exactly when the form is; its index, or -1 for another kind or when the
    // control cannot be made.
    Q_INVOKABLE int CreateControl(const QString& kind);
    Q_INVOKABLE void CloseForm();

    // The element of kind with that index, or nullptr.
    QWidget* control(CustomControlKind kind, int index) const;

protected:
    bool event(QEvent* event) override;

private:
    void ensureLoaded();
    QWidget* makeElement(CustomControlKind kind, int index);
    int highestIndex(CustomControlKind kind) const;
    void fitLabels();

    QString scriptName_;
    QString word_;
    QString testDataFolder_;
    bool loaded_ = false;
};

} // namespace velmora::forms
