#pragma once
// What a link of the HTML label does when its 100 ms timer fires: "SCRIPT:" calls a public
// procedure of the hosting window, "QUILLSCRIPT:" runs one QuillScript statement, anything else
// runs the QuillScript statement OpenFile with the address.

#include <QString>
#include <QStringList>

namespace velmora::render {

// The host of a label: the window that holds it and the script engine behind it.
class LinkHost {
public:
    virtual ~LinkHost() = default;
    // A public procedure of the hosting window, with at most ten arguments.
    virtual void callProcedure(const QString& name, const QStringList& arguments) = 0;
    // One QuillScript statement.
    virtual void runStatement(const QString& statement) = 0;
};

inline constexpr int kMaxLinkArguments = 10;

struct LinkAction {
    enum class Kind { CallProcedure, RunStatement };
    Kind kind = Kind::RunStatement;
    QString name;          // the procedure
    QStringList arguments; // its arguments, quotes removed
    QString statement;     // the statement to run
};

// The action of an HREF that does not begin with "#".
LinkAction linkAction(const QString& href);
void performLinkAction(const QString& href, LinkHost& host);

// text as a QuillScript string literal: in double quotes, inner double quotes doubled.
QString scriptStringLiteral(const QString& text);

} // namespace velmora::render
