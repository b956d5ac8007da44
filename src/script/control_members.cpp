/*
 * Sorts each Qt object into a control kind and gives every kind a table of script members, such as
 * Caption, Left and AddItem, each reached through one accessor function. kKinds picks the kind of
 * an object, and the first row that matches wins. kRows lists accessors by member, with a bit mask
 * of the kinds that have each one. kindTables folds kRows once into one table per kind, so a
 * lookup is two array indexes. Member names are resolved case-insensitively through precomputed
 * folded hashes. An accessor reads when the call does not assign; otherwise it takes the new value
 * from the call's last argument.
 */
#include "script/control_members.h"

#include "platform/twips.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <array>
#include <cmath>

namespace velmora::script {

namespace {

// ---------------------------------------------------------------- kinds

enum Kind : int {
    // Each value indexes kKinds (through controlKindName and defaultControlMember) and names a bit
    // of Row::kinds, so the enumerators must stay in kKinds' order. Plain must stay last among the
    // kinds, because kWidgets takes every bit below it.
    Form,
    CheckBox,
    OptionButton,
    CommandButton,
    Label,
    TextBox,
    MultiLineText,
    ComboBox,
    ListBox,
    ScrollBar,
    ProgressBar,
    Frame,
    Timer,
    Menu,
    Control,
    Plain,
    // Sixteen kinds, so every kind mask fits in an unsigned.
    KindCount
};

// qobject_cast follows inheritance, so is<QAbstractButton> also matches check boxes and radio
// buttons; kKinds therefore tests those before CommandButton.
template <class T> bool is(const QObject& o) {
    return qobject_cast<const T*>(&o) != nullptr;
}
// A top-level widget is a Form whatever its class, because kKinds tests this first; a QLabel shown
// as its own window is therefore a Form.
bool isWindow(const QObject& o) {
    return o.isWidgetType() && static_cast<const QWidget&>(o).isWindow();
}
bool isMultiLine(const QObject& o) {
    return is<QTextEdit>(o) || is<QPlainTextEdit>(o);
}
// Catch-all for the last row of kKinds, so any object gets a kind.
bool isAny(const QObject&) {
    return true;
}

// defaultMember is what an empty member name reaches, as when a script assigns to the control
// itself; nullopt leaves the kind with no default.
struct KindInfo {
    Kind kind;
    const char16_t* typeName;
    bool (*matches)(const QObject&);
    std::optional<ControlMember> defaultMember;
};

// In order: the first that matches is the kind.
const KindInfo kKinds[] = {
    {Form, u"Form", isWindow, ControlMember::Caption},
    {CheckBox, u"CheckBox", is<QCheckBox>, ControlMember::Value},
    {OptionButton, u"OptionButton", is<QRadioButton>, ControlMember::Value},
    {CommandButton, u"CommandButton", is<QAbstractButton>, ControlMember::Caption},
    {Label, u"Label", is<QLabel>, ControlMember::Caption},
    {TextBox, u"TextBox", is<QLineEdit>, ControlMember::Text},
    {MultiLineText, u"TextBox", isMultiLine, ControlMember::Text},
    {ComboBox, u"ComboBox", is<QComboBox>, ControlMember::Text},
    {ListBox, u"ListBox", is<QListWidget>, ControlMember::Text},
    {ScrollBar, u"ScrollBar", is<QAbstractSlider>, ControlMember::Value},
    {ProgressBar, u"ProgressBar", is<QProgressBar>, ControlMember::Value},
    {Frame, u"Frame", is<QGroupBox>, ControlMember::Caption},
    {Timer, u"Timer", is<QTimer>, std::nullopt},
    {Menu, u"Menu", is<QAction>, ControlMember::Caption},
    {Control, u"PictureBox", [](const QObject& o) { return o.isWidgetType(); }, std::nullopt},
    {Plain, u"Object", isAny, std::nullopt},
};

// The mask bit of one kind, as used in Row::kinds.
constexpr unsigned bit(Kind k) {
    return 1u << k;
}
// Bits 0 to 14 (Form to Control) minus Timer and Menu. Those two are not QWidgets, and widget
// accessors static_cast to QWidget, so no widget row may reach them.
constexpr unsigned kWidgets = (1u << Plain) - 1 - bit(Timer) - bit(Menu);
// Form, Label and Frame have earlier Caption rows that win, so this mask only gives the button
// accessor to CheckBox, OptionButton and CommandButton.
constexpr unsigned kCaptioned =
    bit(Form) | bit(CheckBox) | bit(OptionButton) | bit(CommandButton) | bit(Label) | bit(Frame);
constexpr unsigned kLists = bit(ComboBox) | bit(ListBox);
constexpr unsigned kRanges = bit(ScrollBar) | bit(ProgressBar);

// ---------------------------------------------------------------- accessor helpers

vbs::Result<vbs::Value> done() {
    // The empty value returned by setters and methods.
    return vbs::Value();
}

vbs::ScriptError badCall() {
    return vbs::makeError(vbs::ErrorCode::WrongNumberOfArguments);
}

// An unchecked cast; it holds only because the kind tables hand an accessor just to objects of the
// kinds that its row names.
template <class W> W& as(QObject& o) {
    return static_cast<W&>(o);
}

// The engine's text for a control's text: the last one is kept while the control's text is
// unchanged (shared), so reading the same caption in a loop converts it once. The client runs
// scripts on one thread.
QString lastText;
// The converted value that belongs to lastText; both change together in controlText.
vbs::Value lastTextValue;

// isSharedWith is true only while the string still shares the cached data. lastText keeps that
// data alive, so a match means the text is unchanged. Example: reading Caption 1000 times converts
// once; after setText the new data is not shared, so the text is converted again.
vbs::Value controlText(const QString& text) {
    if (!text.isSharedWith(lastText) || text.size() != lastText.size()) [[unlikely]] {
        lastText = text;
        lastTextValue = textValue(text);
    }
    return lastTextValue;
}

// A property with a getter and a setter of the widget (text, true/false or integer).
template <class W, auto get, auto set>
vbs::Result<vbs::Value> property(QObject& o, const Call& call) {
    W& w = as<W>(o);
    using T = std::decay_t<decltype((w.*get)())>;
    // Text goes through the one-entry cache; bool and int go through toValue.
    if (!call.assigning()) {
        if constexpr (std::is_same_v<T, QString>)
            return controlText((w.*get)());
        else
            return toValue((w.*get)());
    }
    // The new value is the last argument, because an assignment may pass arguments before it.
    VELMORA_ARG(value, call.as<T>(call.size() - 1));
    (w.*set)(value);
    return done();
}

// A script places and sizes a window even where the student cannot (a fixed border).
void placeWidget(QWidget& w, const QRect& r) {
    // A window whose minimum equals its maximum cannot be resized by setGeometry alone, so its
    // fixed size is reset to the new size first.
    if (w.isWindow() && w.minimumSize() == w.maximumSize()) w.setFixedSize(r.size());
    w.setGeometry(r);
}

// A control measures in its container's units: twips, or pixels where the container's
// ScaleMode says so (the canvas). Windows measure in twips.
bool measuresInPixels(const QWidget& w) {
    // Windows have no container, so they always measure in twips.
    const QWidget* container = w.isWindow() ? nullptr : w.parentWidget();
    return container && container->property(kScaleModeProperty).toInt() == kScaleModePixels;
}
// Converts pixels to the script's units: unchanged for a pixel container, otherwise twips.
int toUnits(const QWidget& w, int pixels) {
    return measuresInPixels(w) ? pixels : pixelsToTwips(pixels);
}
// Rounds before converting, so 1440.4 becomes 1440 and then that many twips' worth of pixels.
int toPixels(const QWidget& w, double units) {
    const int rounded = static_cast<int>(std::lround(units));
    return measuresInPixels(w) ? rounded : twipsToPixels(rounded);
}

// Left, Top, Width and Height in twips (or the container's pixels).
template <int (QRect::*get)() const, void (*set)(QRect&, int)>
vbs::Result<vbs::Value> twipsProperty(QObject& o, const Call& call) {
    QWidget& w = as<QWidget>(o);
    // Works on pixel geometry and converts only the one value that is read or written.
    QRect r = w.geometry();
    if (!call.assigning()) return vbs::Value::long_(toUnits(w, (r.*get)()));
    VELMORA_ARG(units, call.number(call.size() - 1));
    set(r, toPixels(w, units));
    // Goes through placeWidget so fixed-size windows resize as well.
    placeWidget(w, r);
    return done();
}

// Colours: the foreground or background roles of the widget's palette.
vbs::Result<vbs::Value> colorProperty(QObject& o, const Call& call, bool background) {
    QWidget& w = as<QWidget>(o);
    // The role that this widget paints with is the one reported on reading.
    const QPalette::ColorRole role = background ? w.backgroundRole() : w.foregroundRole();
    if (!call.assigning())
        return vbs::Value::long_(std::int32_t(rgbValueOf(w.palette().color(role))));
    VELMORA_ARG(value, call.integer(call.size() - 1));
    // Negative values are taken as system colours and leave the palette untouched.
    if (value < 0) return done(); // a system colour: the platform's own stays
    const QColor color = colorFromRgbValue(std::uint32_t(value));
    QPalette palette = w.palette();
    // A colour is set on all three roles of a side, because labels and windows paint with Window
    // roles, buttons with Button roles and edits with Text and Base, so the colour shows on any
    // kind.
    const QPalette::ColorRole roles[2][3] = {
        {QPalette::WindowText, QPalette::ButtonText, QPalette::Text},
        {QPalette::Window, QPalette::Button, QPalette::Base}};
    for (QPalette::ColorRole r : roles[background ? 1 : 0])
        palette.setColor(r, color);
    w.setPalette(palette);
    // Without auto-fill, a child widget does not paint its Window role, so the new back colour
    // would not show.
    if (background) w.setAutoFillBackground(true);
    return done();
}

enum class FontPart { Name, Size, Bold, Italic, Underline };

// part is fixed at compile time, so each instantiation keeps one case of the read switch and one
// branch of the write.
template <FontPart part> vbs::Result<vbs::Value> fontProperty(QObject& o, const Call& call) {
    QWidget& w = as<QWidget>(o);
    QFont font = w.font();
    if (!call.assigning()) {
        switch (part) {
        case FontPart::Name:
            return textValue(font.family());
        case FontPart::Size:
            return vbs::Value::single(float(font.pointSizeF()));
        case FontPart::Bold:
            return vbs::Value::boolean(font.bold());
        case FontPart::Italic:
            return vbs::Value::boolean(font.italic());
        case FontPart::Underline:
            return vbs::Value::boolean(font.underline());
        }
    }
    const std::size_t last = call.size() - 1;
    if constexpr (part == FontPart::Name) {
        VELMORA_ARG(name, call.text(last));
        font.setFamily(name);
    } else if constexpr (part == FontPart::Size) {
        VELMORA_ARG(size, call.number(last));
        // A size of zero or less is ignored and leaves the current size in place.
        if (size > 0) font.setPointSizeF(size);
    } else {
        VELMORA_ARG(on, call.flag(last));
        if (part == FontPart::Bold) font.setBold(on);
        if (part == FontPart::Italic) font.setItalic(on);
        if (part == FontPart::Underline) font.setUnderline(on);
    }
    w.setFont(font);
    return done();
}

// ---------------------------------------------------------------- members of several kinds

vbs::Result<vbs::Value> visible(QObject& o, const Call& call) {
    // isHidden reports the control's own flag, so a control on a hidden window still reads True
    // unless it was hidden itself.
    QWidget& w = as<QWidget>(o);
    if (!call.assigning()) return vbs::Value::boolean(!w.isHidden());
    VELMORA_ARG(on, call.flag(call.size() - 1));
    w.setVisible(on);
    return done();
}

// Enabling a timer whose interval is 0 leaves it stopped; reading reports whether it is actually
// running.
vbs::Result<vbs::Value> timerEnabled(QObject& o, const Call& call) {
    QTimer& t = as<QTimer>(o);
    if (!call.assigning()) return vbs::Value::boolean(t.isActive());
    VELMORA_ARG(on, call.flag(call.size() - 1));
    if (!on)
        t.stop();
    else if (t.interval() > 0)
        t.start();
    return done();
}

// A negative interval is stored as 0, and any interval of 0 or less also stops the timer.
vbs::Result<vbs::Value> timerInterval(QObject& o, const Call& call) {
    QTimer& t = as<QTimer>(o);
    if (!call.assigning()) return vbs::Value::long_(t.interval());
    VELMORA_ARG(ms, call.integer(call.size() - 1));
    t.setInterval(std::max(0, ms));
    if (ms <= 0) t.stop(); // an interval of 0 switches the timer off
    return done();
}

// Stores the text as a dynamic QObject property; when the property is unset, the invalid QVariant
// reads as an empty string.
vbs::Result<vbs::Value> dynamicText(QObject& o, const Call& call, const char* property) {
    if (!call.assigning()) return textValue(o.property(property).toString());
    VELMORA_ARG(value, call.text(call.size() - 1));
    o.setProperty(property, value);
    return done();
}

// The objectName, which findControl also matches when resolving names.
vbs::Result<vbs::Value> name(QObject& o, const Call& call) {
    return readOnly(call, textValue(o.objectName()));
}

// The same "index" property that findControl compares; objects without it are not control array
// elements, so Index is unsupported on them.
vbs::Result<vbs::Value> index(QObject& o, const Call& call) {
    const QVariant value = o.property("index");
    if (!value.isValid()) return vbs::makeError(vbs::ErrorCode::NotSupported);
    return readOnly(call, vbs::Value::long_(value.toInt()));
}

// Maps 0, 1 and 2 to unchecked, checked and partial. Assigning any other number unchecks.
vbs::Result<vbs::Value> checkValue(QObject& o, const Call& call) {
    QCheckBox& box = as<QCheckBox>(o);
    if (!call.assigning()) {
        const Qt::CheckState state = box.checkState();
        return vbs::Value::long_(state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0);
    }
    VELMORA_ARG(value, call.integer(call.size() - 1));
    box.setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    return done();
}

// Reads the current item's text, or empty when there is none. Assigning selects the first item
// that matches ignoring case; with no match the selection stays.
vbs::Result<vbs::Value> listText(QObject& o, const Call& call) {
    QListWidget& list = as<QListWidget>(o);
    if (!call.assigning())
        return textValue(list.currentItem() ? list.currentItem()->text() : QString());
    VELMORA_ARG(text, call.text(call.size() - 1));
    const auto found = list.findItems(text, Qt::MatchFixedString);
    if (!found.isEmpty()) list.setCurrentItem(found.first());
    return done();
}

// currentRow is -1 when nothing is selected.
vbs::Result<vbs::Value> listRow(QObject& o, const Call& call) {
    QListWidget& list = as<QListWidget>(o);
    if (!call.assigning()) return vbs::Value::long_(list.currentRow());
    VELMORA_ARG(row, call.integer(call.size() - 1));
    list.setCurrentRow(row);
    return done();
}

// An editable combo takes any text. A fixed one selects the matching item, and findText's -1 for
// no match clears the selection.
vbs::Result<vbs::Value> comboText(QObject& o, const Call& call) {
    QComboBox& box = as<QComboBox>(o);
    if (!call.assigning()) return textValue(box.currentText());
    VELMORA_ARG(text, call.text(call.size() - 1));
    if (box.isEditable())
        box.setEditText(text);
    else
        box.setCurrentIndex(box.findText(text, Qt::MatchFixedString));
    return done();
}

// List items of combo boxes and list widgets.
struct ListOps {
    int (*count)(QObject&);
    QString (*item)(QObject&, int);
    void (*setItem)(QObject&, int, const QString&);
    void (*insert)(QObject&, int, const QString&);
    void (*remove)(QObject&, int);
    void (*clear)(QObject&);
};

const ListOps kComboOps = {
    [](QObject& o) { return as<QComboBox>(o).count(); },
    [](QObject& o, int i) { return as<QComboBox>(o).itemText(i); },
    [](QObject& o, int i, const QString& t) { as<QComboBox>(o).setItemText(i, t); },
    [](QObject& o, int i, const QString& t) { as<QComboBox>(o).insertItem(i, t); },
    [](QObject& o, int i) { as<QComboBox>(o).removeItem(i); },
    [](QObject& o) { as<QComboBox>(o).clear(); },
};
// item(i) returns a pointer without a range check, so callers check i against count first.
const ListOps kListOps = {
    [](QObject& o) { return as<QListWidget>(o).count(); },
    [](QObject& o, int i) { return as<QListWidget>(o).item(i)->text(); },
    [](QObject& o, int i, const QString& t) { as<QListWidget>(o).item(i)->setText(t); },
    [](QObject& o, int i, const QString& t) { as<QListWidget>(o).insertItem(i, t); },
    [](QObject& o, int i) { delete as<QListWidget>(o).takeItem(i); },
    [](QObject& o) { as<QListWidget>(o).clear(); },
};

// Anything that is not a combo is treated as a QListWidget; only the kLists rows call this.
const ListOps& listOps(const QObject& o) {
    return is<QComboBox>(o) ? kComboOps : kListOps;
}

vbs::ScriptError badIndex() {
    return vbs::makeError(vbs::ErrorCode::InvalidProcedureCall);
}

vbs::Result<vbs::Value> listCount(QObject& o, const Call& call) {
    return readOnly(call, vbs::Value::long_(listOps(o).count(o)));
}

// List(i), List(i) = text.
vbs::Result<vbs::Value> listItem(QObject& o, const Call& call) {
    // The index is always argument 0 and is checked against count before both the read and the
    // write.
    const ListOps& ops = listOps(o);
    VELMORA_ARG(i, call.integer(0));
    if (i < 0 || i >= ops.count(o)) return badIndex();
    if (!call.assigning()) return textValue(ops.item(o, i));
    // An assignment must carry exactly the index and the new text.
    if (call.size() != 2) return badCall();
    VELMORA_ARG(text, call.text(1));
    ops.setItem(o, i, text);
    return done();
}

// AddItem item [, index]: at the end unless an index is given.
vbs::Result<vbs::Value> addItem(QObject& o, const Call& call) {
    const ListOps& ops = listOps(o);
    VELMORA_ARG(text, call.text(0));
    int at = ops.count(o);
    if (call.size() > 1) {
        VELMORA_ARG(i, call.integer(1));
        if (i < 0 || i > at) return badIndex();
        at = i;
    }
    ops.insert(o, at, text);
    return done();
}

vbs::Result<vbs::Value> removeItem(QObject& o, const Call& call) {
    const ListOps& ops = listOps(o);
    // Out-of-range indexes fail instead of being passed to the list.
    VELMORA_ARG(i, call.integer(0));
    if (i < 0 || i >= ops.count(o)) return badIndex();
    ops.remove(o, i);
    return done();
}

vbs::Result<vbs::Value> clearList(QObject& o, const Call&) {
    listOps(o).clear(o);
    return done();
}

// Its row covers TextBox and MultiLineText only, so after the line edit and QTextEdit tests the
// object must be a QPlainTextEdit.
vbs::Result<vbs::Value> clearText(QObject& o, const Call&) {
    if (auto* line = qobject_cast<QLineEdit*>(&o))
        line->clear();
    else if (auto* text = qobject_cast<QTextEdit*>(&o))
        text->clear();
    else
        as<QPlainTextEdit>(o).clear();
    return done();
}

// Move Left [, Top [, Width [, Height]]] in twips (or the container's pixels).
vbs::Result<vbs::Value> move(QObject& o, const Call& call) {
    // Arguments not given keep the current pixels, so "Move 1440" changes only the left edge.
    QWidget& w = as<QWidget>(o);
    if (call.size() == 0 || call.size() > 4) return badCall();
    int pixels[4] = {w.x(), w.y(), w.width(), w.height()};
    for (std::size_t i = 0; i < call.size(); ++i) {
        VELMORA_ARG(units, call.number(i));
        pixels[i] = toPixels(w, units);
    }
    placeWidget(w, QRect(pixels[0], pixels[1], pixels[2], pixels[3]));
    return done();
}

// Arguments are ignored; the method only applies the action to the widget.
vbs::Result<vbs::Value> widgetMethod(QObject& o, const Call&, void (*action)(QWidget&)) {
    action(as<QWidget>(o));
    return done();
}

// ZOrder [position]: 0 (or none) to the front, 1 to the back.
vbs::Result<vbs::Value> zOrder(QObject& o, const Call& call) {
    int position = 0;
    if (call.size() > 0) {
        VELMORA_ARG(p, call.integer(0));
        position = p;
    }
    position == 1 ? as<QWidget>(o).lower() : as<QWidget>(o).raise();
    return done();
}

// ---------------------------------------------------------------- the table

struct Row {
    ControlMember member;
    unsigned kinds;
    ControlAccessor accessor;
};

// Moves the rectangle and keeps its width, so assigning Left repositions rather than resizes.
void setLeft(QRect& r, int v) {
    r.moveLeft(v);
}
void setTop(QRect& r, int v) {
    r.moveTop(v);
}
// Negative widths become 0; setHeight does the same for heights.
void setWidth(QRect& r, int v) {
    r.setWidth(std::max(0, v));
}
void setHeight(QRect& r, int v) {
    r.setHeight(std::max(0, v));
}

using M = ControlMember;

// For every member the rows of the kinds that have it; the first row of a kind wins.
const Row kRows[] = {
    {M::Caption, bit(Form), property<QWidget, &QWidget::windowTitle, &QWidget::setWindowTitle>},
    {M::Caption, bit(Label), property<QLabel, &QLabel::text, &QLabel::setText>},
    {M::Caption, bit(Frame), property<QGroupBox, &QGroupBox::title, &QGroupBox::setTitle>},
    {M::Caption, kCaptioned,
     property<QAbstractButton, &QAbstractButton::text, &QAbstractButton::setText>},
    {M::Caption, bit(Menu), property<QAction, &QAction::text, &QAction::setText>},
    {M::Visible, bit(Menu), property<QAction, &QAction::isVisible, &QAction::setVisible>},
    {M::Enabled, bit(Menu), property<QAction, &QAction::isEnabled, &QAction::setEnabled>},
    {M::Checked, bit(Menu), property<QAction, &QAction::isChecked, &QAction::setChecked>},
    {M::Text, bit(Label), property<QLabel, &QLabel::text, &QLabel::setText>},
    {M::Text, bit(TextBox), property<QLineEdit, &QLineEdit::text, &QLineEdit::setText>},
    {M::Text, bit(MultiLineText),
     [](QObject& o, const Call& c) {
         // MultiLineText covers two Qt classes, so the class is chosen on each call.
         if (is<QTextEdit>(o))
             return property<QTextEdit, &QTextEdit::toPlainText, &QTextEdit::setPlainText>(o, c);
         return property<QPlainTextEdit, &QPlainTextEdit::toPlainText,
                         &QPlainTextEdit::setPlainText>(o, c);
     }},
    {M::Text, bit(ComboBox), comboText},
    {M::Text, bit(ListBox), listText},
    {M::Visible, kWidgets, visible},
    {M::Enabled, bit(Timer), timerEnabled},
    {M::Enabled, kWidgets, property<QWidget, &QWidget::isEnabled, &QWidget::setEnabled>},
    {M::Left, kWidgets, twipsProperty<&QRect::left, setLeft>},
    {M::Top, kWidgets, twipsProperty<&QRect::top, setTop>},
    {M::Width, kWidgets, twipsProperty<&QRect::width, setWidth>},
    {M::Height, kWidgets, twipsProperty<&QRect::height, setHeight>},
    {M::ForeColor, kWidgets, [](QObject& o, const Call& c) { return colorProperty(o, c, false); }},
    {M::BackColor, kWidgets, [](QObject& o, const Call& c) { return colorProperty(o, c, true); }},
    {M::FontName, kWidgets, fontProperty<FontPart::Name>},
    {M::FontSize, kWidgets, fontProperty<FontPart::Size>},
    {M::FontBold, kWidgets, fontProperty<FontPart::Bold>},
    {M::FontItalic, kWidgets, fontProperty<FontPart::Italic>},
    {M::FontUnderline, kWidgets, fontProperty<FontPart::Underline>},
    {M::Value, bit(CheckBox), checkValue},
    {M::Value, bit(OptionButton),
     property<QAbstractButton, &QAbstractButton::isChecked, &QAbstractButton::setChecked>},
    {M::Value, bit(ScrollBar),
     property<QAbstractSlider, &QAbstractSlider::value, &QAbstractSlider::setValue>},
    {M::Value, bit(ProgressBar),
     property<QProgressBar, &QProgressBar::value, &QProgressBar::setValue>},
    {M::Min, bit(ScrollBar),
     property<QAbstractSlider, &QAbstractSlider::minimum, &QAbstractSlider::setMinimum>},
    {M::Max, bit(ScrollBar),
     property<QAbstractSlider, &QAbstractSlider::maximum, &QAbstractSlider::setMaximum>},
    {M::Min, bit(ProgressBar),
     property<QProgressBar, &QProgressBar::minimum, &QProgressBar::setMinimum>},
    {M::Max, bit(ProgressBar),
     property<QProgressBar, &QProgressBar::maximum, &QProgressBar::setMaximum>},
    {M::ListIndex, bit(ComboBox),
     property<QComboBox, &QComboBox::currentIndex, &QComboBox::setCurrentIndex>},
    {M::ListIndex, bit(ListBox), listRow},
    {M::ListCount, kLists, listCount},
    {M::List, kLists, listItem},
    {M::AddItem, kLists, addItem},
    {M::RemoveItem, kLists, removeItem},
    {M::Clear, kLists, clearList},
    {M::Clear, bit(TextBox) | bit(MultiLineText), clearText},
    {M::Locked, bit(TextBox), property<QLineEdit, &QLineEdit::isReadOnly, &QLineEdit::setReadOnly>},
    {M::Interval, bit(Timer), timerInterval},
    {M::ToolTipText, kWidgets, property<QWidget, &QWidget::toolTip, &QWidget::setToolTip>},
    {M::Tag, ~0u, [](QObject& o, const Call& c) { return dynamicText(o, c, "Tag"); }},
    {M::Name, ~0u, name},
    {M::Index, ~0u, index},
    {M::SetFocus, kWidgets,
     [](QObject& o, const Call& c) {
         // OtherFocusReason marks the focus change as coming from neither the keyboard nor the
         // mouse.
         return widgetMethod(o, c, [](QWidget& w) { w.setFocus(Qt::OtherFocusReason); });
     }},
    {M::Refresh, kWidgets,
     [](QObject& o, const Call& c) { return widgetMethod(o, c, [](QWidget& w) { w.repaint(); }); }},
    {M::Show, bit(Form),
     [](QObject& o, const Call& c) { return widgetMethod(o, c, [](QWidget& w) { w.show(); }); }},
    {M::Hide, bit(Form),
     [](QObject& o, const Call& c) { return widgetMethod(o, c, [](QWidget& w) { w.hide(); }); }},
    {M::Move, kWidgets, move},
    {M::ZOrder, kWidgets, zOrder},
};

using KindTable = std::array<ControlAccessor, kControlMemberCount>;

// Built once, on first use. For each row and each kind in its mask, a slot is filled only while it
// is still empty, so row order decides. Example: Label's Caption comes from the QLabel row, and
// the later kCaptioned row skips Label. A slot left null means the kind has no such member.
const std::array<KindTable, KindCount>& kindTables() {
    static const auto tables = [] {
        std::array<KindTable, KindCount> t{};
        for (const Row& row : kRows)
            for (int k = 0; k < KindCount; ++k)
                if ((row.kinds & (1u << k)) && !t[k][int(row.member)])
                    t[k][int(row.member)] = row.accessor;
        return t;
    }();
    return tables;
}

// ---------------------------------------------------------------- names

constexpr const char16_t* kMemberNames[] = {
#define VELMORA_X(name) u## #name,
    VELMORA_CONTROL_MEMBERS(VELMORA_X)
#undef VELMORA_X
};

// 32-bit FNV-1a over UTF-16 units with A-Z folded to lower case, so "CAPTION" and "caption" hash
// alike.
std::uint32_t foldedHash(std::u16string_view name) {
    std::uint32_t h = 2166136261u;
    for (char16_t c : name)
        h = (h ^ std::uint32_t(c >= u'A' && c <= u'Z' ? c + 32 : c)) * 16777619u;
    return h;
}

// Hashes of the member names, computed once in member order.
const std::array<std::uint32_t, kControlMemberCount>& memberHashes() {
    static const auto hashes = [] {
        std::array<std::uint32_t, kControlMemberCount> h{};
        for (int i = 0; i < kControlMemberCount; ++i)
            h[i] = foldedHash(kMemberNames[i]);
        return h;
    }();
    return hashes;
}

} // namespace

// The hash only filters; equalsNoCase confirms each candidate, so a hash collision cannot return
// the wrong member.
std::optional<ControlMember> controlMemberByName(std::u16string_view name) {
    const std::uint32_t h = foldedHash(name);
    const auto& hashes = memberHashes();
    for (int i = 0; i < kControlMemberCount; ++i)
        if (hashes[i] == h && vbs::equalsNoCase(name, kMemberNames[i])) return ControlMember(i);
    return std::nullopt;
}

// Returns the first matching kind; isAny in the last row matches any object.
int controlKindOf(const QObject& object) {
    for (const KindInfo& info : kKinds)
        if (info.matches(object)) return info.kind;
    return Plain;
}

// MultiLineText also reports "TextBox", and Control reports "PictureBox".
const char16_t* controlKindName(int kind) {
    return kKinds[kind].typeName;
}

// Null when the kind lacks the member; callers test for that before calling.
ControlAccessor controlAccessor(int kind, ControlMember member) {
    return kindTables()[kind][int(member)];
}

// Points into the static tables, valid for the life of the program and indexed by member number.
const ControlAccessor* controlAccessors(int kind) {
    return kindTables()[kind].data();
}

// The member that an empty name reaches for this kind, or nullopt.
std::optional<ControlMember> defaultControlMember(int kind) {
    return kKinds[kind].defaultMember;
}

} // namespace velmora::script
