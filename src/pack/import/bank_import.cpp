/*
 * Turns a question bank's bytes into a package source, and for importBank writes that source as a
 * folder. importBankContent picks a reader from kFormats by the given or detected format name and
 * stops on any syntax error. addQuestions then maps each bank question, substitutes close
 * characters when asked, drops questions with an overlong field and collects the picture names the
 * kept questions show. Only bank files with those names are kept, and checkTexts runs over the
 * finished source; any error means nothing is returned. importBank writes package.yaml and the
 * kept pictures in one writePackageImage call.
 */
#include "pack/import/bank_import.h"

#include "pack/import/bank_mapping.h"
#include "pack/import/close_characters.h"
#include "pack/import/gift_reader.h"
#include "pack/import/moodle_xml_reader.h"
#include "pack/package_builder.h"
#include "pack/source_fields.h"
#include "pack/source_reader.h"
#include "pack/source_writer.h"
#include "pack/text_rules.h"
#include "platform/codepage.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <array>
#include <set>

namespace velmora::pack {
namespace {

// The bytes are decoded as UTF-8 first. On a decoding error they are read again through fromAnsi
// and an error is put at the front of the findings, so the reader's own messages still follow it
// and importBankContent stops.
BankReadResult readGiftBytes(const QByteArray& content, const QString& fileName) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(content);
    if (!utf8.hasError()) return readGift(text, fileName);
    BankReadResult result = readGift(fromAnsi(content), fileName);
    result.errors.insert(result.errors.begin(),
                         {fileName, 0, 0, {},
                          QStringLiteral("is not UTF-8 text (save the bank as UTF-8)")});
    return result;
}

struct BankFormat {
    const char* name;
    BankReadResult (*read)(const QByteArray&, const QString&);
};

// options.format and detectBankFormat must match these names exactly, and bankFormatNames lists
// them in this order in messages.
constexpr std::array<BankFormat, 2> kFormats{{
    {"gift", readGiftBytes},
    {"moodlexml", readMoodleXml},
}};

// Every field of a question that holds text the package stores: fn(key, choice, text,
// capacity), choice being -1 for the fields other than choices.
template <typename Fn> void forEachQuestionText(QuestionSource& q, Fn fn) {
    // The question fields come first, then each of the kChoiceCount choices with the capacity of
    // kChoiceWidth; fn may take the text by reference to change it, as addQuestions does.
    for (const auto& f : questionFields())
        fn(f.key, -1, q.*(f.member), textCapacity(f.width));
    for (int i = 0; i < kChoiceCount; ++i)
        fn("choice", i, q.choices[i], textCapacity(kChoiceWidth));
}

// The field of q that is longer than its field holds, if any.
std::optional<QString> overlongField(QuestionSource& q) {
    // Only the first overlong field is described; once out is set, later fields are skipped.
    std::optional<QString> out;
    forEachQuestionText(q, [&](const char* key, int choice, const QString& text, int capacity) {
        if (out || text.size() <= capacity) return;
        QString name = QLatin1String(key);
        // In kind "3" the first choice holds the typed answer key, so it is named as the key
        // rather than by its choice letter.
        if (choice == 0 && q.kind == u"3")
            name = QStringLiteral("answer key");
        else if (choice >= 0)
            name += QLatin1Char(' ') + choiceLetter(choice);
        out = QStringLiteral("its %1 is %2 characters long; the field holds at most %3")
                  .arg(name)
                  .arg(text.size())
                  .arg(capacity);
    });
    return out;
}

// The code point is padded to four hex digits: 0xE9 gives U+00E9, 0x2192 gives U+2192.
QString describe(char32_t c) {
    return QStringLiteral("\"%1\" (U+%2)")
        .arg(QString::fromUcs4(&c, 1), QString::number(uint(c), 16).toUpper().rightJustified(4, u'0'));
}

// entry.first is the substitute and entry.second the count; "time" gets an "s" for every count
// other than 1.
QStringList replacementLines(const Replacements& done) {
    QStringList out;
    for (const auto& [c, entry] : done)
        out << QStringLiteral("replaced %1 by \"%2\", %3 time%4")
                   .arg(describe(c), entry.first)
                   .arg(entry.second)
                   .arg(entry.second == 1 ? "" : "s");
    return out;
}

// The title is the file name without its last suffix ("quiz.v2.gift" gives "quiz.v2"), cut to the
// capacity of the test's title field.
PackageSource emptySource(const QString& fileName) {
    PackageSource source;
    source.sourceFile = fileName;
    source.test.origin.file = fileName;
    source.test.title = QFileInfo(fileName).completeBaseName();
    for (const auto& f : testFields())
        if (f.member == &TestSource::title) source.test.title.truncate(textCapacity(f.width));
    return source;
}

// The mapped questions that fit their fields, after the substitutions asked for.
// Returns the pictures the questions show.
std::set<QString> addQuestions(const Bank& bank, const QString& fileName,
                               const ImportOptions& options, PackageSource& source,
                               ImportResult& result) {
    std::set<QString> pictures;
    Replacements done;
    // number counts every bank question, including those left out, so each ID and message gives
    // the question's place in the bank.
    int number = 0;
    for (const BankQuestion& bq : bank.questions) {
        auto q = mapBankQuestion(bq, ++number, fileName, result.warnings);
        if (!q) continue;
        // Substitution comes before the length check, so the check sees the substituted text,
        // which may be longer than the original.
        if (options.replace)
            forEachQuestionText(*q, [&](const char*, int, QString& text, int) {
                text = replaceCloseCharacters(text, done);
            });
        // A question with an overlong field is dropped whole, and its pictures are not collected,
        // so their files are not written.
        if (auto why = overlongField(*q)) {
            result.warnings.push_back(bankFinding(fileName, bq, number, *why + ": left out"));
            continue;
        }
        source.questions.push_back(std::move(*q));
        pictures.insert(bq.images.begin(), bq.images.end());
    }
    // done is shared by all questions and the title, so each replaced character gets one line with
    // its count over the whole import.
    if (options.replace) source.test.title = replaceCloseCharacters(source.test.title, done);
    result.replaced = replacementLines(done);
    return pictures;
}

} // namespace

QStringList bankFormatNames() {
    QStringList out;
    for (const auto& f : kFormats)
        out << QLatin1String(f.name);
    return out;
}

QString detectBankFormat(const QByteArray& content) {
    // Only the first 512 bytes are looked at, after a UTF-8 byte order mark and surrounding
    // whitespace are removed; anything else, empty content included, counts as GIFT.
    QByteArray start = content.left(512);
    if (start.startsWith("\xEF\xBB\xBF")) start.remove(0, 3);
    start = start.trimmed();
    return start.startsWith("<?xml") || start.startsWith("<quiz") ? QStringLiteral("moodlexml")
                                                                    : QStringLiteral("gift");
}

std::optional<ImportedSource> importBankContent(const QByteArray& content, const QString& fileName,
                                                const ImportOptions& options,
                                                ImportResult& result) {
    result.format = options.format.isEmpty() ? detectBankFormat(content) : options.format;
    const BankFormat* format = nullptr;
    for (const auto& f : kFormats)
        if (result.format == QLatin1String(f.name)) format = &f;
    if (!format) {
        result.errors.push_back({fileName, 0, 0, {},
                                 QStringLiteral("unknown format \"%1\" (known: %2)")
                                     .arg(result.format, bankFormatNames().join(u", "))});
        return std::nullopt;
    }
    BankReadResult read = format->read(content, fileName);
    // bankQuestions is set before the error check, so the count is reported even when the import
    // stops.
    result.bankQuestions = int(read.bank.questions.size());
    if (!read.errors.empty()) {
        result.errors = std::move(read.errors);
        return std::nullopt;
    }
    ImportedSource out{emptySource(fileName), {}};
    const auto pictures = addQuestions(read.bank, fileName, options, out.source, result);
    for (auto& f : read.bank.files)
        if (pictures.contains(f.name)) out.files.push_back(std::move(f));
    result.imported = int(out.source.questions.size());
    // Findings of checkTexts count as errors, not warnings, so they stop the import.
    for (auto& f : checkTexts(out.source))
        result.errors.push_back(std::move(f));
    // The hint is added after any error when substitution was off, not only after character
    // errors.
    if (!result.errors.empty() && !options.replace)
        result.errors.push_back({fileName, 0, 0, {},
                                 QStringLiteral("--replace substitutes close characters for "
                                                "those Windows-1252 cannot hold")});
    // A bank with no question left is an error even when nothing else went wrong.
    if (result.imported == 0)
        result.errors.push_back({fileName, 0, 0, {}, QStringLiteral("holds no question the client can take")});
    if (!result.errors.empty()) return std::nullopt;
    return out;
}

ImportResult importBank(const QString& bankFile, const QString& sourceFolder,
                        const ImportOptions& options) {
    ImportResult result;
    QFile file(bankFile);
    if (!file.open(QIODevice::ReadOnly)) {
        result.errors.push_back({bankFile, 0, 0, {}, QStringLiteral("cannot be read")});
        return result;
    }
    const QString name = QFileInfo(bankFile).fileName();
    auto imported = importBankContent(file.readAll(), name, options, result);
    if (!imported) return result;
    // The written YAML reads back to the same questions (the tests and the fuzz target check
    // it); reading it back here would take longer than the import itself.
    PackageImage image;
    // Paths are relative to sourceFolder; the findings of writePackageImage become result.errors,
    // which stay empty on success.
    image.files.emplace_back(QLatin1String(kSourceFileName), writeSourceText(imported->source));
    for (const BankFile& f : imported->files)
        image.files.emplace_back(QLatin1String(kMediaFolderName) + QLatin1Char('/') + f.name,
                                 f.bytes);
    result.errors = writePackageImage(image, sourceFolder, options.force,
                                      QLatin1String(kSourceFileName));
    return result;
}

} // namespace velmora::pack
