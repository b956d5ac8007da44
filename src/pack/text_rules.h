#pragma once
// The rules every text of a package obeys: it must be writable in Windows-1252 and fit its
// field (a scrambled field of width W holds W - 3 characters).

#include "pack/diagnostics.h"
#include "pack/source_model.h"

#include <functional>

namespace velmora::pack {

// One text field of a source with its place and how many characters it may hold.
struct TextField {
    QString file;
    int line = 0;
    int question = 0;
    QString questionId;
    QString key; // readable key, "choice B", "roster name" ...
    const QString* text = nullptr;
    int capacity = 0; // characters; 0 for no limit
    bool scrambled = true;
};

// Every text field of the source: test definition, questions, roster, menu, runtime script.
void forEachTextField(const PackageSource& source, const std::function<void(const TextField&)>& fn);

// Findings for characters outside Windows-1252, characters scrambling cannot store, and texts
// longer than their field.
Findings checkTexts(const PackageSource& source);

// Where an item is, for findings.
Finding findingAt(const Origin& origin, int question, const QString& id, const QString& message);

} // namespace velmora::pack
