// The platform objects scripts use: Screen (its size in twips), Clipboard (text) and App (the
// program's folder, name and title).

#include "platform/twips.h"
#include "script/host_objects.h"
#include "script/member_table.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace velmora::script {

namespace {

using R = vbs::Result<vbs::Value>;

// Falls back to 1024 by 768 pixels when Qt reports no primary screen, so Width and Height still
// answer.
QSize screenPixels() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}

// mousePointer is the only state and belongs to each instance; MousePointer only stores and
// returns it, and nothing in this file changes the cursor.
class ScreenObject final : public TableObject<ScreenObject> {
public:
    std::u16string typeName() const override { return u"Screen"; }
    static std::span<const Member<ScreenObject>> members();
    int mousePointer = 0;
};

// Width and Height read the primary screen again on each access and convert its pixel size to
// twips, so they follow the screen's current size rather than the size at start-up.
const Member<ScreenObject> kScreenMembers[] = {
    {u"Width", [](ScreenObject&, const Call& c) {
         return readOnly(c, vbs::Value::long_(pixelsToTwips(screenPixels().width())));
     }},
    {u"Height", [](ScreenObject&, const Call& c) {
         return readOnly(c, vbs::Value::long_(pixelsToTwips(screenPixels().height())));
     }},
    {u"TwipsPerPixelX",
     [](ScreenObject&, const Call& c) { return readOnly(c, vbs::Value::long_(kTwipsPerPixel)); }},
    {u"TwipsPerPixelY",
     [](ScreenObject&, const Call& c) { return readOnly(c, vbs::Value::long_(kTwipsPerPixel)); }},
    {u"MousePointer", [](ScreenObject& s, const Call& c) -> R {
         // A read returns the stored value; an assignment takes the new value from the last
         // argument, converted with c.integer.
         if (!c.assigning()) return vbs::Value::long_(s.mousePointer);
         VELMORA_ARG(pointer, c.integer(c.size() - 1));
         s.mousePointer = pointer;
         return vbs::Value();
     }},
};

std::span<const Member<ScreenObject>> ScreenObject::members() {
    return kScreenMembers;
}

class ClipboardObject final : public TableObject<ClipboardObject> {
public:
    std::u16string typeName() const override { return u"Clipboard"; }
    static std::span<const Member<ClipboardObject>> members();
};

// All three members work on the plain text of the system clipboard through QGuiApplication;
// GetText gives an empty string when the clipboard holds no text.
const Member<ClipboardObject> kClipboardMembers[] = {
    {u"GetText", [](ClipboardObject&, const Call&) -> R {
         return textValue(QGuiApplication::clipboard()->text());
     }},
    {u"SetText", [](ClipboardObject&, const Call& c) -> R {
         VELMORA_ARG(text, c.text(0));
         QGuiApplication::clipboard()->setText(text);
         return vbs::Value();
     }},
    {u"Clear", [](ClipboardObject&, const Call&) -> R {
         QGuiApplication::clipboard()->clear();
         return vbs::Value();
     }},
};

std::span<const Member<ClipboardObject>> ClipboardObject::members() {
    return kClipboardMembers;
}

class AppObject final : public TableObject<AppObject> {
public:
    std::u16string typeName() const override { return u"App"; }
    static std::span<const Member<AppObject>> members();
};

const Member<AppObject> kAppMembers[] = {
    {u"Path", [](AppObject&, const Call& c) {
         return readOnly(c, textValue(QCoreApplication::applicationDirPath()));
     }},
    {u"EXEName", [](AppObject&, const Call& c) {
         return readOnly(c, textValue(QFileInfo(QCoreApplication::applicationFilePath()).baseName()));
     }},
    {u"Title", [](AppObject&, const Call& c) -> R {
         // Reads and sets the application name; an assignment takes the last argument, so later
         // reads of Title return the assigned text.
         if (!c.assigning()) return textValue(QCoreApplication::applicationName());
         VELMORA_ARG(title, c.text(c.size() - 1));
         QCoreApplication::setApplicationName(title);
         return vbs::Value();
     }},
    {u"PrevInstance",
     [](AppObject&, const Call& c) { return readOnly(c, vbs::Value::boolean(false)); }},
};

std::span<const Member<AppObject>> AppObject::members() {
    return kAppMembers;
}

} // namespace

// Each call builds a new object, so two Screen objects keep separate MousePointer values.
vbs::Ref<vbs::Object> makeScreenObject() {
    return vbs::makeObject<ScreenObject>();
}

vbs::Ref<vbs::Object> makeClipboardObject() {
    return vbs::makeObject<ClipboardObject>();
}

vbs::Ref<vbs::Object> makeAppObject() {
    return vbs::makeObject<AppObject>();
}

} // namespace velmora::script
