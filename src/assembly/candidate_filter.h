#pragma once
// Whether a stored question record is a candidate of the current criteria. Only the fields a
// criterion looks at are decoded, straight from the record's stored bytes.

#include "assembly/rules.h"

#include <QByteArrayView>
#include <QString>
#include <functional>

namespace velmora::assembly {

// Turns a decoded question text into the text it stands for (the "\\file:" and "\\blank:"
// references).
using TextResolver = std::function<QString(const QString&)>;

class CandidateFilter {
public:
    CandidateFilter(const Criteria& criteria, TextResolver resolveText);

    bool operator()(QByteArrayView record) const;

private:
    bool matchesAll(QByteArrayView record) const;

    Criteria criteria_;
    TextResolver resolveText_;
};

} // namespace velmora::assembly
