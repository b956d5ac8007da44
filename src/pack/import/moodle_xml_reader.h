#pragma once
// Reads a question bank in Moodle XML (<quiz> of <question type="...">) with QXmlStreamReader:
// categories, multiple choice, true/false, short answer, numerical, matching, description and
// essay questions, their HTML texts and their base64 pictures (<file>).

#include "pack/import/bank.h"

namespace velmora::pack {

BankReadResult readMoodleXml(const QByteArray& xml, const QString& fileName);

} // namespace velmora::pack
