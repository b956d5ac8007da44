/*
 * Creates the script-visible controls. One maker per kind builds the widget and hooks its click or
 * change to a ControlEventRelay, a child of the control that calls the script's function.
 * makeCustomControl picks the maker by the kind's position, tags the control with its kind in a
 * dynamic property, hides it and gives it the kind's size in twips. The lookup functions read the
 * same table and property back.
 */
#include "forms/custom_controls.h"

#include "platform/twips.h"
#include "platform/ui/browser_plugin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace velmora::forms {

namespace {

const char* const kKindProperty = "velmoraControlKind";

using Raise = std::function<void()>;

// The relay is parented to the control, so Qt deletes it together with the control.
ControlEventRelay* relay(QWidget* control, Raise raise) {
    return new ControlEventRelay(control, std::move(raise));
}

// A click on a picture or a label: the left button released over it.
QWidget* clickable(QLabel* label, Raise raise) {
    // A label has no clicked signal, so the relay filters the label's own mouse events instead.
    label->installEventFilter(relay(label, std::move(raise)));
    return label;
}

QWidget* makeImage(QWidget& parent, const QString&, Raise raise) {
    return clickable(new QLabel(&parent), std::move(raise));
}

QWidget* makeLabel(QWidget& parent, const QString&, Raise raise) {
    return clickable(new QLabel(&parent), std::move(raise));
}

QWidget* makeText(QWidget& parent, const QString&, Raise raise) {
    auto* text = new QLineEdit(&parent);
    QObject::connect(text, &QLineEdit::textChanged, relay(text, std::move(raise)),
                     &ControlEventRelay::fire);
    return text;
}

QWidget* makeButton(QWidget& parent, const QString&, Raise raise) {
    auto* button = new QPushButton(&parent);
    QObject::connect(button, &QPushButton::clicked, relay(button, std::move(raise)),
                     &ControlEventRelay::fire);
    return button;
}

// A check box raises its click whenever its value changes, by the student or by a script.
QWidget* makeCheckBox(QWidget& parent, const QString&, Raise raise) {
    auto* box = new QCheckBox(&parent);
    QObject::connect(box, &QCheckBox::stateChanged, relay(box, std::move(raise)),
                     &ControlEventRelay::fire);
    return box;
}

// Option buttons raise their click when they become the chosen one.
QWidget* makeOption(QWidget& parent, const QString&, Raise raise) {
    auto* option = new QRadioButton(&parent);
    // Option buttons with the same parent act as one group, so choosing one clears the others.
    option->setAutoExclusive(true);
    ControlEventRelay* events = relay(option, std::move(raise));
    // Toggled fires both for the button losing the choice and for the one gaining it; only the
    // gaining one raises.
    QObject::connect(option, &QRadioButton::toggled, events, [events](bool on) {
        if (on) events->fire();
    });
    return option;
}

QWidget* makeDropDown(QWidget& parent, const QString&, Raise raise) {
    auto* box = new QComboBox(&parent);
    QObject::connect(box, &QComboBox::currentTextChanged, relay(box, std::move(raise)),
                     &ControlEventRelay::fire);
    return box;
}

QWidget* makeList(QWidget& parent, const QString&, Raise raise) {
    auto* list = new QListWidget(&parent);
    // Raises only when the current row changes, so a click on the row that is already current
    // raises nothing.
    QObject::connect(list, &QListWidget::currentRowChanged, relay(list, std::move(raise)),
                     &ControlEventRelay::fire);
    return list;
}

// The browser control comes from the browser plugin; its NavigateComplete signal is found by
// name.
QWidget* makeBrowser(QWidget& parent, const QString& testDataFolder, Raise raise) {
    QWidget* browser = createHtmlCanvas(testDataFolder, &parent);
    // A null browser is passed on, and makeCustomControl then returns nullptr too.
    if (!browser) return nullptr;
    // The string-based connect resolves the signal at run time, so a browser without
    // NavigateComplete leaves the relay unconnected instead of failing the build.
    QObject::connect(browser, SIGNAL(NavigateComplete()), relay(browser, std::move(raise)),
                     SLOT(fire()));
    return browser;
}

using Maker = QWidget* (*)(QWidget&, const QString&, Raise);

// In the order of the kinds.
constexpr Maker kMakers[] = {makeImage,  makeText,     makeLabel, makeButton, makeCheckBox,
                             makeOption, makeDropDown, makeList,  makeBrowser};
// kMakers is indexed by the kind's enum value, so a kind added to the table without a maker stops
// the build here.
static_assert(std::size(kMakers) == std::size(kCustomControlKinds));

} // namespace

const CustomControlKindInfo& customControlInfo(CustomControlKind kind) {
    return kCustomControlKinds[static_cast<int>(kind)];
}

std::optional<CustomControlKind> customControlKind(const QString& text) {
    const QString wanted = text.trimmed();
    for (const CustomControlKindInfo& info : kCustomControlKinds)
        if (wanted.compare(QLatin1String(info.name), Qt::CaseInsensitive) == 0) return info.kind;
    return std::nullopt;
}

std::optional<CustomControlKind> customControlKindOf(const QWidget& control) {
    const QVariant kind = control.property(kKindProperty);
    if (!kind.isValid()) return std::nullopt;
    // The property holds the enum as an int, written by makeCustomControl.
    return static_cast<CustomControlKind>(kind.toInt());
}

QString customControlEvent(const QString& windowWord, CustomControlKind kind) {
    const CustomControlKindInfo& info = customControlInfo(kind);
    // Window word "Form1" and kind List give "form1_list_click".
    return windowWord.toLower() + QLatin1Char('_') + QLatin1String(info.name) + QLatin1Char('_') +
           QLatin1String(info.event);
}

QWidget* makeCustomControl(CustomControlKind kind, QWidget& parent, const QString& testDataFolder,
                           std::function<void()> raise) {
    QWidget* control = kMakers[static_cast<int>(kind)](parent, testDataFolder, std::move(raise));
    if (!control) return nullptr;
    const CustomControlKindInfo& info = customControlInfo(kind);
    control->setProperty(kKindProperty, static_cast<int>(kind));
    control->hide();
    // The control starts at the origin with the kind's size in twips.
    control->setGeometry(twipsRect(0, 0, info.widthTwips, info.heightTwips));
    return control;
}

ControlEventRelay::ControlEventRelay(QObject* control, std::function<void()> raise)
    : QObject(control), raise_(std::move(raise)) {}

void ControlEventRelay::fire() {
    if (raise_) raise_();
}

bool ControlEventRelay::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* widget = static_cast<QWidget*>(watched);
        // A release outside the label counts as no click, so moving off before letting go cancels
        // it.
        if (mouse->button() == Qt::LeftButton &&
            widget->rect().contains(mouse->position().toPoint()))
            fire();
    }
    // Returns false so the label still handles the event itself.
    return false;
}

} // namespace velmora::forms
