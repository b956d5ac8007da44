#pragma once
// A finding about a package or its source: where it is (file, line or record, question) and
// what is wrong, formatted as one line for the author.

#include <QString>
#include <vector>

namespace velmora::pack {

struct Finding {
    QString file;
    int line = 0;     // 1-based line in a source file, 0 when none
    int question = 0; // 1-based question number (record number in a package), 0 when none
    QString questionId;
    QString message;

    // "package.yaml:12: question 3 (ID 103): message"
    QString format() const;
};

using Findings = std::vector<Finding>;

} // namespace velmora::pack
