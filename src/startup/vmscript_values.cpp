#include "vmscript_values.h"

#include "data/question_state.h"
#include "data/test_data.h"
#include "delivery/frm_main.h"
#include "scoring/result_documents.h"
#include "scoring/score_keeper.h"
#include "script/script_host.h"
#include "script/vmscript/client_values.h"
#include "system_values.h"

#include <QApplication>
#include <QRadioButton>

namespace velmora {

namespace {

using script::vms::ClientValue;

delivery::frmMain* mainWindow(const data::TestData& data) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<delivery::frmMain*>(w); main && &main->testData() == &data)
            return main;
    return nullptr;
}

QString selectedOption(const data::TestData& data) {
    delivery::frmMain* main = mainWindow(data);
    if (!main) return {};
    for (QRadioButton* option : main->findChildren<QRadioButton*>(QStringLiteral("opt")))
        if (option->isChecked()) return option->text();
    return {};
}

// The documents and the score, read afresh at every use.
struct DocumentReader {
    ClientValue name;
    QString (*read)(scoring::ResultDocuments& documents, const QString& argument);
};

const DocumentReader kDocumentReaders[] = {
    {ClientValue::MissedXml, [](auto& d, const QString&) { return d.MissedQuestionsXml(); }},
    {ClientValue::MissedText, [](auto& d, const QString&) { return d.MissedQuestionsText(); }},
    {ClientValue::AllXml, [](auto& d, const QString&) { return d.AllQuestionsXml(); }},
    {ClientValue::AllText, [](auto& d, const QString&) { return d.AllQuestionsText(); }},
    {ClientValue::CompleteListHtml, [](auto& d, const QString&) { return d.AllQuestionsHtml(); }},
    {ClientValue::IncorrectListHtml, [](auto& d, const QString&) { return d.MissedQuestionsHtml(); }},
    {ClientValue::CategoryScoreFlat, [](auto& d, const QString&) { return d.CategoryScores("flat"); }},
    {ClientValue::CategoryScoreColumn,
     [](auto& d, const QString&) { return d.CategoryScores("column"); }},
    {ClientValue::CategoryScoreXml, [](auto& d, const QString&) { return d.CategoryScores("xml"); }},
    {ClientValue::CategoryTableHtml, [](auto& d, const QString&) { return d.CategoryTableHtml(); }},
    {ClientValue::CategoryTableText, [](auto& d, const QString&) { return d.CategoryTableText(); }},
    {ClientValue::ScoreByCategory, [](auto& d, const QString& name) { return d.CategoryPoints(name); }},
};

constexpr ClientValue kRunValues[] = {
    ClientValue::Score, ClientValue::QuestionStudentAnswer, ClientValue::ListText,
    ClientValue::OptionSelected, ClientValue::CompiledScript, ClientValue::PackageFolder,
    ClientValue::PackageDrive,
};

} // namespace

void installVMScript(data::TestData& data, script::ScriptHost& host, const StartupPaths& paths) {
    namespace vms = script::vms;
    for (const DocumentReader& reader : kDocumentReaders)
        vms::setClientValueReader(reader.name, [&data, read = reader.read](const QString& a, int) {
            scoring::ResultDocuments documents(data);
            return read(documents, a);
        });
    vms::setClientValueReader(ClientValue::Score, [](const QString&, int) {
        const scoring::ScoreKeeper* keeper = scoring::currentScoreKeeper();
        return data::singleToText(keeper ? keeper->score() : 0.0f);
    });
    vms::setClientValueReader(ClientValue::QuestionStudentAnswer, [&data](const QString&, int q) {
        return scoring::ResultDocuments(data).StudentAnswerText(q == 9999 ? data.currentNumber() : q);
    });
    vms::setClientValueReader(ClientValue::ListText, [&data](const QString&, int) {
        const delivery::frmMain* main = mainWindow(data);
        return main ? main->chosenListText() : QString();
    });
    vms::setClientValueReader(ClientValue::OptionSelected,
                              [&data](const QString&, int) { return selectedOption(data); });
    vms::setClientValueReader(ClientValue::CompiledScript, [&host](const QString&, int) {
        QString text;
        for (const QString& line : host.TestScriptLines()) text += line + QLatin1String("\r\n");
        return text;
    });
    const SystemValues folders = computeSystemValues(paths);
    vms::setClientValueReader(ClientValue::PackageFolder,
                              [f = folders.PackageRootFolder](const QString&, int) { return f; });
    vms::setClientValueReader(ClientValue::PackageDrive,
                              [f = folders.PackageRootDrive](const QString&, int) { return f; });
}

void removeVMScript() {
    namespace vms = script::vms;
    for (const DocumentReader& reader : kDocumentReaders) vms::setClientValueReader(reader.name, {});
    for (ClientValue name : kRunValues) vms::setClientValueReader(name, {});
}

} // namespace velmora
