#pragma once
// Helpers of the import tests: a bank imported in memory, a question's fields in one line.

#include "pack/import/bank_import.h"

#include <QString>
#include <string>

namespace velmora::pack::test {

struct Imported {
    ImportResult result;
    std::vector<QuestionSource> questions;
    std::vector<BankFile> files;
    std::string warnings() const; // every warning, one a line
    std::string errors() const;
};

Imported importText(const QByteArray& bank, const QString& format = {}, bool replace = false);

// The choices that have text, joined by "|"; the correct flags as "1"/"0" for those.
std::string choicesOf(const QuestionSource& q);
std::string flagsOf(const QuestionSource& q);

} // namespace velmora::pack::test
