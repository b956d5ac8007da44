#pragma once
// What the HTML label of a window does with its links: "SCRIPT:" calls a public procedure of
// the hosting window (an invokable method with as many text parameters), every other link runs
// a QuillScript statement.

#include "render/link_action.h"

class QObject;

namespace velmora::dialogs {

class WindowLinkHost final : public render::LinkHost {
public:
    explicit WindowLinkHost(QObject* window) : window_(window) {}
    void callProcedure(const QString& name, const QStringList& arguments) override;
    void runStatement(const QString& statement) override;

private:
    QObject* window_;
};

} // namespace velmora::dialogs
