/*
 * Serves the Report script object by looking names up in a fixed table. Each call builds a fresh
 * ResultDocuments over the test data and returns one of its documents as a string. Members cannot
 * be assigned. All of them take no argument except Category_DELIMITED, which takes the delimiter,
 * and names match without regard to case.
 */
#include "scoring/report_object.h"

#include "scoring/result_documents.h"
#include "script/script_values.h"

#include <QString>

namespace velmora::scoring {

namespace {

using Document = QString (*)(ResultDocuments&);

struct ReportMember {
    const char16_t* name;
    Document build; // nullptr: Category_DELIMITED, the one member with an argument
};

const ReportMember kReportMembers[] = {
    {u"Questions_Missed_ASCII", [](ResultDocuments& d) { return d.MissedQuestionsText(); }},
    {u"Questions_All_ASCII", [](ResultDocuments& d) { return d.AllQuestionsText(); }},
    {u"Questions_Missed_XML", [](ResultDocuments& d) { return d.MissedQuestionsXml(); }},
    {u"Questions_All_XML", [](ResultDocuments& d) { return d.AllQuestionsXml(); }},
    {u"Questions_All_HTML", [](ResultDocuments& d) { return d.AllQuestionsHtml(); }},
    {u"Questions_Missed_HTML", [](ResultDocuments& d) { return d.MissedQuestionsHtml(); }},
    {u"Category_ASCII",
     [](ResultDocuments& d) { return d.CategoryScores(QStringLiteral("flat")); }},
    {u"Category_XML", [](ResultDocuments& d) { return d.CategoryScores(QStringLiteral("xml")); }},
    {u"Category_HTML", [](ResultDocuments& d) { return d.CategoryTableHtml(); }},
    {u"Category_PLAINTEXT", [](ResultDocuments& d) { return d.CategoryTableText(); }},
    {u"Category_DELIMITED", nullptr},
};

const ReportMember* findMember(std::u16string_view name) {
    // Linear, case-insensitive scan of the eleven entries; the first match wins.
    for (const ReportMember& m : kReportMembers)
        if (vbs::equalsNoCase(name, m.name)) return &m;
    return nullptr;
}

class ReportObject final : public vbs::Object {
public:
    explicit ReportObject(data::TestData& data) : data_(data) {}

    std::u16string typeName() const override { return u"clsReport"; }
    bool hasMember(std::u16string_view name) const override { return findMember(name) != nullptr; }

    vbs::Result<vbs::Value> invoke(std::u16string_view name, vbs::Invoke kind,
                                   std::span<vbs::Value> args) override {
        const ReportMember* member = findMember(name);
        // Unknown names and any assignment (Let or Set) give Not supported; only reads and calls
        // reach a document.
        if (!member || kind == vbs::Invoke::Let || kind == vbs::Invoke::Set)
            return vbs::makeError(vbs::ErrorCode::NotSupported);
        // Built on every call and never cached, so each member reflects the data at the time of
        // the call.
        ResultDocuments documents(data_);
        if (member->build) {
            if (!args.empty()) return vbs::makeError(vbs::ErrorCode::WrongNumberOfArguments);
            return vbs::Value::string(script::toEngineText(member->build(documents)));
        }
        // Takes exactly one argument, dereferenced before conversion; a value that cannot become a
        // string returns the conversion's error.
        if (args.size() != 1) return vbs::makeError(vbs::ErrorCode::WrongNumberOfArguments);
        auto delimiter = vbs::toString(args[0].deref());
        if (!delimiter) return delimiter.takeError();
        return vbs::Value::string(script::toEngineText(
            documents.CategoryTableDelimited(script::fromEngineText(delimiter.value()))));
    }

private:
    data::TestData& data_;
};

} // namespace

vbs::Ref<vbs::Object> makeReportObject(data::TestData& data) {
    // The object holds a reference to data, so the test data must outlive every script reference
    // to the object.
    return vbs::Ref<vbs::Object>(new ReportObject(data));
}

} // namespace velmora::scoring
