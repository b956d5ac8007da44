// Arbitrary bytes as a package source text, a runtime script file and menu files: the readers
// report errors and never crash; a source they accept encodes into records in memory.
#include "data/runtime_script_file.h"
#include "pack/check.h"
#include "pack/menu_files.h"
#include "pack/package_builder.h"
#include "pack/source_reader.h"
#include "pack/source_writer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora::pack;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    velmora::data::decodeScriptFile(bytes);
    velmora::data::scriptFileProblem(bytes);
    decodeMenu(bytes, bytes);
    auto read = readSourceText(bytes, QStringLiteral("fuzz.yaml"), QString());
    if (read.source) {
        Findings errors;
        encodePackage(*read.source, errors);
        checkPackageSource(*read.source);
        writeSourceText(*read.source);
    }
    return 0;
}
