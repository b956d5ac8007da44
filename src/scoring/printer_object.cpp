/*
 * Exposes the client's shared script print job to scripts through a member table. Each entry maps
 * a name to a handler that forwards to the single ScriptPrinter returned by scriptPrinter(), so
 * every Printer object a script creates drives the same job, font and position. Method members
 * return an empty value. Properties read when the call is not an assignment and write from the
 * call's last argument. Width and ScaleWidth read the same getter, as do Height and ScaleHeight,
 * and every size member is read-only.
 */
#include "scoring/printer_object.h"

#include "scoring/script_printer.h"
#include "script/member_table.h"

#include <cmath>

namespace velmora::scoring {

namespace {

using R = vbs::Result<vbs::Value>;
using script::Call;
using script::Member;

class PrinterObject final : public script::TableObject<PrinterObject> {
public:
    std::u16string typeName() const override { return u"Printer"; }
    static std::span<const Member<PrinterObject>> members();
};

ScriptPrinter& printer() {
    return scriptPrinter();
}

// Print with every argument, one after the other, then a line break.
R print(PrinterObject&, const Call& call) {
    // Arguments are concatenated with no separator, so Print "a", 1 prints "a1" followed by the
    // line break.
    QString text;
    for (std::size_t i = 0; i < call.size(); ++i) {
        VELMORA_ARG(piece, call.text(i));
        text += piece;
    }
    printer().print(text, true);
    return vbs::Value();
}

R newPage(PrinterObject&, const Call&) {
    printer().newPage();
    return vbs::Value();
}

R endDoc(PrinterObject&, const Call&) {
    printer().endDoc();
    return vbs::Value();
}

R killDoc(PrinterObject&, const Call&) {
    printer().killDoc();
    return vbs::Value();
}

// A property of the print job's font: read, or written with the last argument.
template <class T, T PrintFont::*field> R fontProperty(PrinterObject&, const Call& call) {
    // On assignment the new value is the call's last argument. FontSize, the only double field, is
    // range-checked: zero, negatives, NaN (which fails value > 0) and anything above 1638 give
    // Invalid procedure call and leave the font unchanged.
    if (!call.assigning()) return script::toValue(printer().font.*field);
    VELMORA_ARG(value, call.template as<T>(call.size() - 1));
    if constexpr (std::is_same_v<T, double>) {
        if (!(value > 0) || value > 1638)
            return vbs::makeError(vbs::ErrorCode::InvalidProcedureCall);
    }
    printer().font.*field = value;
    return vbs::Value();
}

template <double (ScriptPrinter::*get)() const, void (ScriptPrinter::*set)(double)>
R position(PrinterObject&, const Call& call) {
    // Reads are rounded to a whole number, so 400.6 reads as 401; writes pass the number through
    // unrounded.
    if (!call.assigning()) return vbs::Value::double_(std::round((printer().*get)()));
    VELMORA_ARG(value, call.number(call.size() - 1));
    (printer().*set)(value);
    return vbs::Value();
}

template <int (ScriptPrinter::*get)() const> R size(PrinterObject&, const Call& call) {
    // The value is read from the shared printer on every call rather than kept, so it follows the
    // job's current state.
    return script::readOnly(call, vbs::Value::long_((printer().*get)()));
}

const Member<PrinterObject> kPrinterMembers[] = {
    {u"Print", print},
    {u"NewPage", newPage},
    {u"EndDoc", endDoc},
    {u"KillDoc", killDoc},
    {u"FontName", fontProperty<QString, &PrintFont::name>},
    {u"FontSize", fontProperty<double, &PrintFont::size>},
    {u"FontBold", fontProperty<bool, &PrintFont::bold>},
    {u"CurrentX", position<&ScriptPrinter::currentX, &ScriptPrinter::setCurrentX>},
    {u"CurrentY", position<&ScriptPrinter::currentY, &ScriptPrinter::setCurrentY>},
    {u"Width", size<&ScriptPrinter::pageWidth>},
    {u"Height", size<&ScriptPrinter::pageHeight>},
    {u"ScaleWidth", size<&ScriptPrinter::pageWidth>},
    {u"ScaleHeight", size<&ScriptPrinter::pageHeight>},
    {u"Page", size<&ScriptPrinter::page>},
};

std::span<const Member<PrinterObject>> PrinterObject::members() {
    return kPrinterMembers;
}

} // namespace

vbs::Ref<vbs::Object> makePrinterObject() {
    return vbs::makeObject<PrinterObject>();
}

} // namespace velmora::scoring
