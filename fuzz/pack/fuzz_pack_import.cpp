// Arbitrary bytes as a GIFT bank and as a Moodle XML bank: the readers report errors and never
// crash; a bank that imports gives a source that writes and reads back to the same questions.
#include "pack/dump.h"
#include "pack/import/bank_import.h"
#include "pack/source_reader.h"
#include "pack/source_writer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora::pack;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QString& format : bankFormatNames()) {
        ImportResult result;
        ImportOptions options;
        options.format = format;
        options.replace = size % 2 == 0;
        const auto imported = importBankContent(bytes, QStringLiteral("fuzz"), options, result);
        if (!imported) continue;
        const auto back = readSourceText(writeSourceText(imported->source),
                                         QStringLiteral("package.yaml"), QString());
        if (!back.source || !samePackageContent(*back.source, imported->source)) std::abort();
    }
    return 0;
}
