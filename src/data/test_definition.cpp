/*
 * Checks, reads and writes the test definition file and converts its colour fields.
 * checkTestDefinitionFile tests, in this order, that the file exists, is a file, opens and is
 * large enough. It builds the message window for the first test that fails.
 * TestData::readDefinition runs that check before tryReadTestDefinition. A colour is stored as
 * three consecutive 16-bit elements, in red, green, blue order.
 */
#include "data/test_definition.h"

#include "data/record_file.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>

namespace velmora::data {

RgbColour TestDefinitionRecord::colour(DefinitionField f) const {
    return {int16(f, 0), int16(f, 1), int16(f, 2)};
}

void TestDefinitionRecord::setColour(DefinitionField f, RgbColour colour) {
    // Each component is narrowed to 16 bits, so a value such as 255 comes back unchanged through
    // colour().
    setInt16(f, 0, static_cast<std::int16_t>(colour.red));
    setInt16(f, 1, static_cast<std::int16_t>(colour.green));
    setInt16(f, 2, static_cast<std::int16_t>(colour.blue));
}

DefinitionReadFailure testNotFoundMessage(const QString& path) {
    return {QStringLiteral("Unable to find the following test: \r\n\r\n") + path,
            QStringLiteral("Test Not Found")};
}

std::optional<DefinitionReadFailure> checkTestDefinitionFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return testNotFoundMessage(path);
    const auto damaged = [&path](const QString& what) {
        return DefinitionReadFailure{QStringLiteral("The test definition cannot be used:\r\n\r\n") +
                                         path + QStringLiteral("\r\n\r\n") + what,
                                     QStringLiteral("Invalid Test Definition")};
    };
    if (!info.isFile()) return damaged(QStringLiteral("It is not a file."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return damaged(QStringLiteral("It cannot be read (") + file.errorString() +
                       QStringLiteral(")."));
    // A file longer than one record passes; only its first 15925 bytes are read later.
    if (info.size() < TestDefinitionRecordSize)
        return damaged(QStringLiteral("It is damaged: it holds %1 of the %2 bytes of a test "
                                      "definition.")
                           .arg(info.size())
                           .arg(TestDefinitionRecordSize));
    return std::nullopt;
}

QString testDefinitionPath(const QString& testDataFolder) {
    return resolvePackagePath(testDataFolder, QString::fromLatin1(TestDefinitionFileName));
}

std::optional<TestDefinitionRecord> tryReadTestDefinition(const QString& path) {
    const QFileInfo info(path);
    // An empty file fails here instead of being read as a record of all zero bytes.
    if (!info.isFile() || info.size() == 0) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.read(TestDefinitionRecordSize);
    if (bytes.isEmpty()) return std::nullopt;
    return TestDefinitionRecord::fromBytes(bytes);
}

bool writeTestDefinition(const QString& path, const TestDefinitionRecord& definition) {
    return tryWriteRecord(path, TestDefinitionRecordSize, 1, definition.bytes());
}

} // namespace velmora::data
