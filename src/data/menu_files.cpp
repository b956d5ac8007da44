/*
 * Reads the package menu files: splits the xlptest.dat bytes into 650-byte records to take their
 * titles, and matches a title against the nontest.dat entries.
 */
#include "data/menu_files.h"

#include "data/record_file.h"

namespace velmora::data {

std::vector<QString> menuTestTitles(QByteArrayView tests) {
    const qint64 count = recordCountForLength(tests.size(), MenuTestRecordSize);
    std::vector<QString> titles;
    titles.reserve(static_cast<std::size_t>(count));
    for (qint64 i = 0; i < count; ++i) {
        const qsizetype start = i * MenuTestRecordSize;
        // A partial last record gets a shorter slice, which fromBytes completes with bytes 0.
        const qsizetype length = std::min<qsizetype>(MenuTestRecordSize, tests.size() - start);
        titles.push_back(MenuTestRecord::fromBytes(tests.sliced(start, length)).title());
    }
    return titles;
}

bool namesNonTest(const QString& nonTestText, const QString& title) {
    const QString entry = QStringLiteral("<nontest>") + title + QStringLiteral("</nontest>");
    return nonTestText.contains(entry, Qt::CaseInsensitive);
}

} // namespace velmora::data
