#pragma once
// Whether a stored question record is a candidate of the current criteria. Only the fields a
// criterion looks at are decoded, straight from the record's stored bytes.

#include "assembly/rules.h"

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>
#include <string>

namespace velmora::assembly {

// Turns a decoded question text into the text it stands for (the "\\file:" and "\\blank:"
// references).
using TextResolver = std::function<QString(const QString&)>;

class CandidateFilter {
public:
    // textsParsed: the script's text parse is on, so resolveText may change any text; otherwise
    // only a text beginning with "\\" is a reference and every other text stands for itself.
    CandidateFilter(const Criteria& criteria, TextResolver resolveText, bool textsParsed = true);

    bool operator()(QByteArrayView record) const;

private:
    bool matchesAll(QByteArrayView record) const;
    bool questionMatches(QByteArrayView record) const;
    // The search of a plain ASCII question criterion on the stored single-byte text; nullopt
    // when the text is a reference and must be resolved first.
    std::optional<bool> asciiQuestionMatches(QByteArrayView record) const;

    Criteria criteria_;
    TextResolver resolveText_;
    // The question criterion in lower case when the search can run on the stored bytes (plain
    // ASCII, not empty, texts not parsed); empty otherwise.
    std::string asciiQuestion_;
    mutable std::string decoded_; // buffers reused from record to record
    mutable std::string searched_;
};

} // namespace velmora::assembly
