// vmsexpand: tries the VMScript text expansion and conditional blocks from a terminal.
//
//   vmsexpand [options] TEXT...      prints the expansion of every TEXT, one per line
//   vmsexpand [options] --block FILE runs FILE's lines as a section and prints every line a
//                                    true block hands to the statement executor ("run: ")
// Options (applied in order, before the texts):
//   --package DIR      reads DIR's test definition and first question (DIR/dep/)
//   --text N=VALUE     text slot N        --number N=VALUE  numeric slot N
//   --dim NAME         declares a "$" or "#" name
//   --slots N          SlotCount          --mode normal|recursive|none
//   --answer TEXT      the next answer an input form gets ("yes" answers a yes/no question)
#include "data/test_data.h"
#include "platform/messages.h"
#include "script/vmscript/expansion_state.h"
#include "script/vmscript/input_dialogs.h"
#include "script/vmscript/text_expander.h"
#include "script/vmscript/conditional_block.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <memory>

namespace {

using namespace velmora;
using namespace velmora::script::vms;

bool printLine(const QString& line) {
    std::printf("run: %s\n", qPrintable(line));
    return true;
}

void print(const QString& text) {
    std::printf("%s\n", text.toUtf8().constData());
}

bool setSlot(const QString& assignment, bool numeric) {
    const qsizetype equals = assignment.indexOf(u'=');
    bool ok = false;
    const int n = assignment.left(equals).toInt(&ok);
    if (equals < 0 || !ok) return false;
    const QString value = assignment.mid(equals + 1);
    if (numeric) expansionState().setNumericSlot(n, value.toDouble());
    else expansionState().setTextSlot(n, value);
    return true;
}

std::unique_ptr<data::TestData> openPackage(const QString& folder) {
    auto data = std::make_unique<data::TestData>(folder + QLatin1String("/dep/"));
    if (const auto failure = data->readDefinition())
        std::fprintf(stderr, "%s\n", qPrintable(failure->text));
    if (QFileInfo::exists(data->folder() + QLatin1String("vmqd.dat"))) data->readCurrentRecord(1);
    data::setCurrentTestData(data.get());
    return data;
}

int runBlock(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "vmsexpand: cannot read %s\n", qPrintable(path));
        return 1;
    }
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    const BlockContext context{lines, printLine, [](const QString& text) { return ExpandText(text); }};
    for (int index = 1; index <= lines.size(); ++index) {
        printLine(lines[index - 1].trimmed());
        index = checkConditionalLine(context, index);
    }
    return 0;
}

int usage() {
    std::fprintf(stderr, "usage: vmsexpand [--package DIR] [--text N=V] [--number N=V] [--dim NAME] "
                         "[--slots N] [--mode M] [--answer TEXT]... (TEXT... | --block FILE)\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    AnsweringDialogs dialogs;
    setInputDialogs(&dialogs);
    std::unique_ptr<data::TestData> package;
    QStringList texts;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        const bool hasValue = !args.isEmpty();
        if (arg == QLatin1String("--block") && hasValue) return runBlock(args.takeFirst());
        if (!arg.startsWith(QLatin1String("--"))) texts.append(arg);
        else if (!hasValue) return usage();
        else if (arg == QLatin1String("--package")) package = openPackage(args.takeFirst());
        else if (arg == QLatin1String("--text") || arg == QLatin1String("--number")) {
            if (!setSlot(args.takeFirst(), arg == QLatin1String("--number"))) return usage();
        } else if (arg == QLatin1String("--dim")) {
            const QString name = args.takeFirst();
            if (name.startsWith(u'#')) expansionState().declareNumericName(name);
            else expansionState().declareTextName(name);
        } else if (arg == QLatin1String("--slots")) expansionState().setSlotCount(args.takeFirst().toInt());
        else if (arg == QLatin1String("--mode")) {
            if (!expansionState().setModeWord(args.takeFirst())) return usage();
        } else if (arg == QLatin1String("--answer")) dialogs.answers.push_back(args.takeFirst());
        else return usage();
    }
    if (texts.isEmpty()) return usage();
    for (const QString& text : texts) print(ExpandText(text));
    for (const QString& question : dialogs.asked) std::fprintf(stderr, "asked: %s\n", qPrintable(question));
    return 0;
}
