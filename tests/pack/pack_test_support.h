#pragma once
// Helpers of the authoring tool's tests: source folders written from text, the tool run in
// process with its output captured.

#include "pack/source_model.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <map>

namespace velmora::pack::test {

// Writes files (relative path → content) into folder.
void writeFiles(const QString& folder, const std::map<QString, QByteArray>& files);

struct ToolRun {
    int status = -1;
    QString out;
    QString err;
};
ToolRun runTool(const QStringList& args);

// The package read back, failing the test when it cannot be read.
PackageSource readPackage(const QString& folder);

// Every file under folder (relative paths), sorted.
QStringList filesUnder(const QString& folder);

QString examplesDir();

// A small valid source: two multiple-choice questions, preset of any question.
QByteArray smallSource();

} // namespace velmora::pack::test
