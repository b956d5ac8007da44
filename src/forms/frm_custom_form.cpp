/*
 * Implements a script-built form whose controls form arrays by kind. Each element is a direct
 * child named after its kind, with its position in the "index" property. The form loads lazily,
 * raising its load event once, either on the first show or on the first control creation.
 * CloseForm unloads it by closing the form and discarding its controls, so the next use loads it
 * again.
 */
#include "forms/frm_custom_form.h"

#include "forms/centre_on_screen.h"
#include "platform/twips.h"
#include "script/events.h"

#include <QLabel>

namespace velmora::forms {

namespace {

const char* const kIndexProperty = "index";

} // namespace

frmCustomForm::frmCustomForm(const QString& testDataFolder, const QString& scriptName,
                             QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      scriptName_(scriptName), word_(scriptName.toLower()), testDataFolder_(testDataFolder) {
    setObjectName(QStringLiteral("frmCustomForm"));
    setWindowTitle(QStringLiteral("frmCustomForm"));
    setFixedSize(twipsToPixels(kCustomFormWidthTwips), twipsToPixels(kCustomFormHeightTwips));
    centreOnScreen(*this);
    script::events().registerWindow(scriptName_, this);
}

frmCustomForm::~frmCustomForm() {
    script::events().unregisterWindow(scriptName_, this);
}

void frmCustomForm::ensureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    // CloseForm resets loaded_, so the load event fires again on the next use.
    script::events().fireWindowEvent(word_, script::WindowEventKind::Load);
}

QWidget* frmCustomForm::control(CustomControlKind kind, int index) const {
    // Searches only direct children named after the kind, so controls of other kinds and nested
    // widgets are never found.
    for (QWidget* child : findChildren<QWidget*>(QLatin1String(customControlInfo(kind).name),
                                                 Qt::FindDirectChildrenOnly)) {
        const QVariant element = child->property(kIndexProperty);
        if (element.isValid() && element.toInt() == index) return child;
    }
    return nullptr;
}

int frmCustomForm::highestIndex(CustomControlKind kind) const {
    // Stays -1 when the array has no element yet.
    int highest = -1;
    for (const QWidget* child : findChildren<QWidget*>(QLatin1String(customControlInfo(kind).name),
                                                       Qt::FindDirectChildrenOnly)) {
        const QVariant element = child->property(kIndexProperty);
        if (element.isValid()) highest = std::max(highest, element.toInt());
    }
    return highest;
}

QWidget* frmCustomForm::makeElement(CustomControlKind kind, int index) {
    const QString handler = customControlEvent(word_, kind);
    QWidget* element = makeCustomControl(kind, *this, testDataFolder_, [handler, index] {
        // The handler gets the element's index, so one handler serves the whole array.
        script::events().fireControlEvent(handler, index);
    });
    if (!element) return nullptr;
    element->setObjectName(QLatin1String(customControlInfo(kind).name));
    element->setProperty(kIndexProperty, index);
    return element;
}

int frmCustomForm::CreateControl(const QString& kindText) {
    const auto kind = customControlKind(kindText);
    if (!kind) return -1;
    ensureLoaded();
    // An empty array first gets an element 0 that is not shown, so the first call returns 1 and
    // the next returns 2; if element 0 cannot be made, the result is -1.
    if (highestIndex(*kind) < 0 && !makeElement(*kind, 0)) return -1;
    const int index = highestIndex(*kind) + 1;
    QWidget* element = makeElement(*kind, index);
    if (!element) return -1;
    element->raise();
    element->setVisible(isVisible());
    if (auto* label = qobject_cast<QLabel*>(element); label && *kind == CustomControlKind::Label)
        label->adjustSize();
    return index;
}

void frmCustomForm::CloseForm() {
    close();
    // Unloaded: the controls go (later, as a handler of one of them may be running) and the
    // next use loads the form again.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!customControlKindOf(*child)) continue;
        // Clearing the name and index first takes the element out of control() and highestIndex at
        // once, before deleteLater removes it.
        child->setObjectName(QString());
        child->setProperty(kIndexProperty, QVariant());
        child->hide();
        child->deleteLater();
    }
    loaded_ = false;
}

// Labels size themselves to their caption.
void frmCustomForm::fitLabels() {
    for (QLabel* label :
         findChildren<QLabel*>(QLatin1String(customControlInfo(CustomControlKind::Label).name),
                               Qt::FindDirectChildrenOnly))
        label->adjustSize();
}

bool frmCustomForm::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        ensureLoaded();
        // Labels are fitted on show and on each layout request, so a caption set by a script
        // resizes its label.
        fitLabels();
        break;
    case QEvent::LayoutRequest: // a child's caption or size hint changed
        fitLabels();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

} // namespace velmora::forms
