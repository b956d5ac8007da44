#pragma once
// The named objects the script engine is given when the runtime script loads, in this order:
// name, whether the object's members are also reachable without the name, and what it is. The
// factories live with the components that build the objects; a name without a factory (its
// class has not been built yet) or whose factory fails is left out and the next is added.

#include "vbscript/object.h"

#include <QString>
#include <functional>
#include <map>

namespace velmora::script {

enum class NamedObjectKind { Platform, Class, Window };

// X(name, members without name, kind)
#define VELMORA_NAMED_OBJECTS(X)                                                                   \
    X("Screen", false, Platform)                                                                   \
    X("Clipboard", false, Platform)                                                                \
    X("App", false, Platform)                                                                      \
    X("Printer", false, Platform)                                                                  \
    X("Interface", false, Class)                                                                   \
    X("QSCommand", true, Class)                                                                    \
    X("Session", false, Class)                                                                     \
    X("Globals", false, Class)                                                                     \
    X("System", false, Class)                                                                      \
    X("Form", false, Class)                                                                        \
    X("SessionVar", false, Class)                                                                  \
    X("VarDB", false, Class)                                                                       \
    X("Question", false, Class)                                                                    \
    X("Score", false, Class)                                                                       \
    X("Report", false, Class)                                                                      \
    X("UserInput", false, Class)                                                                   \
    X("FileTemplate", false, Class)                                                                \
    X("File", true, Class)                                                                         \
    X("FileBrowser", false, Class)                                                                 \
    X("Email", false, Class)                                                                       \
    X("Str", true, Class)                                                                          \
    X("testproperty", false, Class)                                                                \
    X("message", false, Window)                                                                    \
    X("browser", false, Window)                                                                    \
    X("draganddrop", false, Window)                                                                \
    X("explanation", false, Window)                                                                \
    X("fullexhibit", false, Window)                                                                \
    X("help", false, Window)                                                                       \
    X("hotspot", false, Window)                                                                    \
    X("input", false, Window)                                                                      \
    X("inputdoc", false, Window)                                                                   \
    X("inputlist", false, Window)                                                                  \
    X("inputorder", false, Window)                                                                 \
    X("login", false, Window)                                                                      \
    X("reviewq", false, Window)                                                                    \
    X("selectq", false, Window)                                                                    \
    X("prompt", false, Window)                                                                     \
    X("scorereport", false, Window)                                                                \
    X("feedback", false, Window)                                                                   \
    X("customform", false, Window)                                                                 \
    X("frmcanvas", false, Window)                                                                  \
    X("Menudeck", true, Class)

struct NamedObject {
    const char* name;
    bool globalMembers;
    NamedObjectKind kind;
};

inline constexpr NamedObject kNamedObjects[] = {
#define VELMORA_X(name, global, kind) {name, global, NamedObjectKind::kind},
    VELMORA_NAMED_OBJECTS(VELMORA_X)
#undef VELMORA_X
};

// Builds the object of one name; an empty Ref leaves the name out.
using ObjectFactory = std::function<vbs::Ref<vbs::Object>()>;

// Factories by lower-case name.
class ObjectFactories {
public:
    void set(const QString& name, ObjectFactory factory);
    // The object for name, or an empty Ref when there is no factory or it failed.
    vbs::Ref<vbs::Object> make(const QString& name) const;

private:
    std::map<QString, ObjectFactory> factories_;
};

} // namespace velmora::script
