#include "script/vmscript/text_expander.h"

#include "data/text_helpers.h"
#include "script/vmscript/expansion_tables.h"
#include "script/vmscript/input_forms.h"
#include "script/vmscript/scan_buffer.h"
#include "script/vmscript/text_encoders.h"

#include <QRandomGenerator>
#include <bitset>
#include <cmath>
#include <optional>

namespace velmora::script::vms {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// A single-precision uniform random number in [0, 1).
double singleRandom() {
    return double(QRandomGenerator::global()->bounded(1u << 24)) / double(1u << 24);
}

qsizetype spellingLength(QStringView spelling) {
    return spelling.size();
}

// The ASCII characters, in either case, that a name of the other families can begin with: any
// other ASCII character is passed at once.
const std::bitset<128>& otherFirstCharacters() {
    static const std::bitset<128> first = [] {
        std::bitset<128> set;
        const auto add = [&](QStringView spelling) {
            set.set(spelling.front().toLower().unicode() & 127);
            set.set(spelling.front().toUpper().unicode() & 127);
        };
        for (QStringView prefix : {kMailPrefix, kInputDotPrefix, kSessionPrefix}) add(prefix);
        for (const OtherEntry& entry : otherNames()) add(entry.spelling);
        return set;
    }();
    return first;
}

} // namespace

// One scan over one text. Each recogniser rewrites the text at the position and says whether the
// slot substitution runs at the position afterwards (it does not right after a student value).
struct TextExpander::Frame {
    TextExpander& ex;
    ScanBuffer buf;

    enum class Slots { Run, Skip };
    using Match = std::optional<Slots>; // nullopt: nothing matched here

    void run() {
        while (buf.advance()) {
            if (ex.state_.stopScan) {
                ex.state_.stopScan = false;
                return;
            }
            if (++ex.steps_ > kMaxExpansionSteps) ex.exhausted_ = true;
            if (ex.exhausted_) return;
            if (recognise().value_or(Slots::Run) == Slots::Run) substituteSlots();
        }
    }

    // ---- recognition (first character decides the family)

    Match recognise() {
        const QChar c = buf.current();
        if (c == u'$') return recogniseDollar();
        if (c == u'%') return recognisePercent();
        return recogniseOther();
    }

    Match recogniseDollar() {
        if (buf.startsWithAt(kQuestionPrefix)) return names(questionNames());
        for (const CallFamily& family : callFamilies()) {
            if (!buf.startsWithAt(family.prefix)) continue;
            if (family.prefix == kStringPrefix) return stringFunction();
            if (family.prefix == kScorePrefix) return scoreName();
            return call(family.members);
        }
        return names(plainNames());
    }

    Match recognisePercent() {
        if (buf.wholeTextStartsWith(kInputPercentPrefix)) return wholeTextForm(kInputPercentPrefix);
        if (Match m = names(mailAndSessionNames(), u"%")) return m;
        return wholeTextForm(kHotspotForm);
    }

    Match recogniseOther() {
        const char16_t c = buf.current().unicode();
        if (c < 128 && !otherFirstCharacters().test(c)) return std::nullopt;
        if (buf.startsWithAt(kMailPrefix)) return names(mailAndSessionNames(), kMailPrefix);
        if (buf.startsWithAt(kInputDotPrefix)) return wholeTextForm(kInputDotPrefix);
        if (buf.startsWithAt(kSessionPrefix)) return names(mailAndSessionNames(), kSessionPrefix);
        for (const OtherEntry& entry : otherNames()) {
            const Qt::CaseSensitivity cs = entry.exactCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
            if (buf.startsWithAt(entry.spelling, cs)) return other(entry);
        }
        return std::nullopt;
    }

    // ---- the four replacement forms

    // Name form: the position stays, so the value is scanned again from its second character;
    // a student value is passed over whole.
    Slots insertName(qsizetype tokenLength, const Inserted& value) {
        buf.replaceAt(tokenLength, value.text);
        if (!value.student) return Slots::Run;
        ex.markStudent();
        resumeAfter(value.text.size());
        return Slots::Skip;
    }

    // The next scan step looks at the first character after an inserted text of length n.
    void resumeAfter(qsizetype n) {
        if (n > 0) buf.skip(n - 1);
        else buf.backUp();
    }

    Match names(std::span<const NameEntry> table, QStringView only = {}) {
        for (const NameEntry& entry : table) {
            const QStringView spelling = entry.spelling;
            if (!spelling.startsWith(only, Qt::CaseInsensitive) || !buf.startsWithAt(spelling))
                continue;
            if (Match m = name(entry)) return m;
        }
        return std::nullopt;
    }

    Match name(const NameEntry& entry) {
        const qsizetype length = spellingLength(entry.spelling);
        switch (entry.kind) {
        case NameKind::Value: {
            const QString argument = entry.argument.toString();
            return insertName(length, {ex.value(entry.value, argument), entry.student});
        }
        case NameKind::QuestionIndex:
            return insertName(length, {QString::number(ex.state_.questionIndex)});
        case NameKind::CategoryCall:
            return categoryCall(length);
        case NameKind::YesNo:
            if (!buf.wholeTextStartsWith(entry.spelling)) return std::nullopt;
            return runWholeText(*inputForm(entry.spelling));
        }
        return std::nullopt;
    }

    // "SESSION.SCOREBYCATEGORY(" name ")": the name up to the first ")" is not expanded.
    Match categoryCall(qsizetype length) {
        const qsizetype close = buf.firstCloseFromPosition();
        if (close < length) return Slots::Run;
        const QString category = buf.atPosition().mid(length, close - length).toString();
        return insertName(close + 1, {ex.value(ClientValue::ScoreByCategory, category)});
    }

    // Call form (and the argument-free members in name form).
    Match call(std::span<const CallEntry> members) {
        for (const CallEntry& member : members) {
            if (!buf.startsWithAt(member.spelling)) continue;
            const qsizetype length = spellingLength(member.spelling);
            if (member.form == CallForm::Name)
                return insertName(length, {member.function(ex, {}), member.student});
            return callToken(member, length);
        }
        return Slots::Run; // the family matched, none of its members
    }

    Slots callToken(const CallEntry& member, qsizetype length) {
        const qsizetype close = buf.firstCloseFromPosition();
        if (close < length) return Slots::Run;
        const QString written = buf.writtenAt(length);
        QString argument = buf.atPosition().first(close + 1).toString();
        argument.remove(u')').remove(written);
        if (member.expandArgument) argument = ex.expand(argument);
        QString result = member.function(ex, argument);
        if (member.student) ex.markStudent();
        else if (member.expandResult) result = ex.expand(result);
        buf.replaceAt(close + 1, result);
        resumeAfter(result.size());
        return member.student ? Slots::Skip : Slots::Run;
    }

    // String-function form: the token runs to the last ")" of the text; the position stays,
    // unless the result carries a student value.
    Match stringFunction() {
        for (const StringEntry& entry : stringFunctions()) {
            if (!buf.startsWithAt(entry.spelling)) continue;
            const qsizetype length = spellingLength(entry.spelling);
            const qsizetype close = buf.lastCloseFromPosition();
            if (close < length) return Slots::Run;
            const QString argument = buf.atPosition().mid(length, close - length).toString();
            const bool before = std::exchange(ex.studentInserted_, false);
            const QString result = entry.function(ex, argument);
            const bool student = ex.studentInserted_;
            ex.studentInserted_ = before || student;
            buf.replaceAt(close + 1, result);
            if (!student) return Slots::Run;
            resumeAfter(result.size());
            return Slots::Skip;
        }
        return Slots::Run;
    }

    Match scoreName() {
        for (const ScoreEntry& entry : scoreNames()) {
            if (!buf.startsWithAt(entry.spelling)) continue;
            const qsizetype length = spellingLength(entry.spelling);
            if (!entry.function) return categoryCall(length);
            return insertName(length, {entry.function(ex)});
        }
        return Slots::Run;
    }

    // Whole-text forms whose spelling begins with prefix.
    Match wholeTextForm(QStringView prefix) {
        for (const InputFormEntry& form : inputForms()) {
            const QStringView spelling = form.spelling;
            if (spelling.startsWith(prefix, Qt::CaseInsensitive) && buf.wholeTextStartsWith(spelling))
                return runWholeText(form);
        }
        return std::nullopt;
    }

    // The whole text becomes the answer and CR LF; the answer is the student's and is passed.
    Slots runWholeText(const InputFormEntry& form) {
        const QString answer = runInputForm(ex, form, buf.wholeText());
        buf.resetTo(QString(answer + kLineEnd));
        ex.markStudent();
        if (!answer.isEmpty()) buf.skip(answer.size() - 1);
        return Slots::Skip;
    }

    // Table D.
    Match other(const OtherEntry& entry) {
        const qsizetype length = spellingLength(entry.spelling);
        if (entry.kind == OtherKind::Fixed)
            return insertName(length, {entry.replacement.toString()});
        const qsizetype close = buf.firstCloseFromPosition();
        if (close < length) return Slots::Run;
        if (entry.kind == OtherKind::GetProperty) {
            const QString token = buf.atPosition().first(close + 1).toString();
            return insertName(close + 1, {ex.value(ClientValue::PropertyRead, token) + u' '});
        }
        return insertName(close + 2, {random(buf.atPosition().mid(length, close - length))});
    }

    // "RANDOM(" n ")": 1 + the whole part of n times a single-precision random number, and a space.
    QString random(QStringView argument) {
        const auto n = wholeNumber(trimSpaces(ex.expand(argument.toString())));
        if (!n) return {};
        return data::formatNumber(1.0 + std::floor(*n * singleRandom())) + u' ';
    }

    // ---- slot substitution

    // The slot reference at the position: "%V" or "%S", a number without leading zero, "%".
    struct SlotReference {
        bool numeric;
        int number;
        qsizetype length;
    };

    std::optional<SlotReference> slotAtPosition() const {
        const QStringView at = buf.atPosition();
        if (at.size() < 4 || at[0] != u'%' || (at[1] != u'V' && at[1] != u'S') || at[2] == u'0')
            return std::nullopt;
        int number = 0;
        qsizetype i = 2;
        for (; i < at.size() && i < 6 && at[i] >= u'0' && at[i] <= u'9'; ++i)
            number = number * 10 + (at[i].unicode() - u'0');
        if (i == 2 || i > 5 || i >= at.size() || at[i] != u'%') return std::nullopt;
        return SlotReference{at[1] == u'V', number, i + 1};
    }

    // Every slot number up to SlotCount in ascending order: references that follow one another
    // at the position are replaced while their numbers ascend.
    void substituteSlots() {
        const int limit = std::min<int>(ex.state_.slotCount, kSlotLimit);
        int last = 0;
        while (const auto slot = slotAtPosition()) {
            if (slot->number <= last || slot->number > limit) return;
            last = slot->number;
            QString value = slot->numeric ? data::formatNumber(ex.state_.numericSlot(slot->number))
                                          : ex.state_.textSlot(slot->number);
            bool student = false;
            if (ex.state_.mode == ExpansionMode::Recursive) {
                const bool before = std::exchange(ex.studentInserted_, false);
                value = ex.expand(value);
                student = ex.studentInserted_;
                ex.studentInserted_ = before || student;
            }
            buf.replaceAt(slot->length, value);
            if (student) return resumeAfter(value.size());
        }
    }
};

TextExpander::TextExpander(ExpansionState& state, ClientValues& values, InputDialogs& dialogs)
    : state_(state), values_(values), dialogs_(dialogs) {}

QString TextExpander::ExpandText(const QString& text) {
    depth_ = 0;
    steps_ = 0;
    exhausted_ = false;
    studentInserted_ = false;
    const QString expanded = expandFrame(text);
    return exhausted_ ? text : expanded;
}

QString TextExpander::expand(const QString& text) {
    const bool before = std::exchange(studentInserted_, false);
    const QString expanded = expandFrame(text);
    studentInserted_ = before || studentInserted_;
    return expanded;
}

QString TextExpander::value(ClientValue name, const QString& argument) {
    return values_.value(name, argument, state_.questionIndex);
}

QString TextExpander::expandFrame(const QString& text) {
    if (state_.mode == ExpansionMode::None) return text;
    if (exhausted_ || depth_ >= kMaxExpansionDepth) {
        exhausted_ = true;
        return text;
    }
    ++depth_;
    const QString translated = state_.namedVarsActive ? TranslateVariableNames(text, state_) : text;
    Frame frame{*this, ScanBuffer(translated, kLineEnd)};
    frame.run();
    --depth_;
    QString expanded = frame.buf.take();
    expanded.chop(2);
    return expanded;
}

QString ExpandText(const QString& text) {
    TextExpander expander(expansionState(), clientValues(), inputDialogs());
    return expander.ExpandText(text);
}

} // namespace velmora::script::vms
