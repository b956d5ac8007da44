/*
 * Carries out the links of a window's HTML label. callProcedure scans the window's meta-object
 * methods and invokes the first whose name matches without regard to case, that is public and that
 * takes one QString per argument; a name with no such method does nothing. runStatement hands the
 * statement to the script events.
 */
#include "dialogs/label_link_host.h"

#include "script/events.h"

#include <QMetaMethod>
#include <QObject>
#include <array>

namespace velmora::dialogs {

namespace {
// For example, two arguments match f(QString, QString) but neither f(QString) nor f(QString, int).
bool takesTexts(const QMetaMethod& method, qsizetype count) {
    if (method.parameterCount() != count || method.access() != QMetaMethod::Public) return false;
    for (int i = 0; i < count; ++i)
        if (method.parameterMetaType(i).id() != QMetaType::QString) return false;
    return true;
}
} // namespace

void WindowLinkHost::callProcedure(const QString& name, const QStringList& arguments) {
    const QMetaObject* meta = window_->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (QString::fromLatin1(method.name()).compare(name, Qt::CaseInsensitive) != 0) continue;
        if (!takesTexts(method, arguments.size())) continue;
        // Slots left unfilled stay default QGenericArgument values, which invoke ignores beyond
        // the method's parameter count.
        std::array<QGenericArgument, render::kMaxLinkArguments> args{};
        for (qsizetype k = 0; k < arguments.size() && k < render::kMaxLinkArguments; ++k)
            args[k] = QGenericArgument("QString", &arguments[k]);
        method.invoke(window_, Qt::DirectConnection, args[0], args[1], args[2], args[3], args[4],
                      args[5], args[6], args[7], args[8], args[9]);
        return;
    }
}

void WindowLinkHost::runStatement(const QString& statement) {
    script::events().runStatement(statement);
}

} // namespace velmora::dialogs
