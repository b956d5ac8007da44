// Table E, the utility and system calls: date and time parts ("$_util.") and the folder, user
// and clipboard values ("$_system.").
#include "script/vmscript/builtin_calls.h"

#include "script/vmscript/text_encoders.h"
#include "script/vmscript/text_expander.h"

#include <QStringList>

#include <QDateTime>
#include <QLocale>

namespace velmora::script::vms {

namespace {

// Date and time texts as the user's locale writes them, and the common numeric forms.
constexpr const char* kDateFormats[] = {"M/d/yyyy", "M/d/yy", "yyyy-MM-dd", "yyyy/M/d",
                                        "d.M.yyyy", "MMMM d, yyyy", "d MMMM yyyy", "MMM d, yyyy"};
// Tried in order after the locale formats. "AP" reads AM or PM, so "10:30 PM" is met by "h:mm AP"
// and gives hour 22.
constexpr const char* kTimeFormats[] = {"H:mm:ss", "H:mm", "h:mm:ss AP", "h:mm AP", "h:mm:ssAP",
                                        "h:mmAP",  "h AP"};

// The first valid reading wins: the locale's short format, then its long one, then the fixed list
// in order. A text such as "3/4/2024" therefore takes the locale's order of day and month whenever
// the locale accepts it. Returns nullopt when no format reads the text.
std::optional<QDate> dateOf(const QString& text) {
    const QLocale locale = QLocale::system();
    for (QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat}) {
        const QDate date = locale.toDate(text, type);
        if (date.isValid()) return date;
    }
    for (const char* format : kDateFormats) {
        const QDate date = QDate::fromString(text, QLatin1String(format));
        if (date.isValid()) return date;
    }
    return std::nullopt;
}

// Same order as dateOf, for times.
std::optional<QTime> timeOf(const QString& text) {
    const QLocale locale = QLocale::system();
    for (QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat}) {
        const QTime time = locale.toTime(text, type);
        if (time.isValid()) return time;
    }
    for (const char* format : kTimeFormats) {
        const QTime time = QTime::fromString(text, QLatin1String(format));
        if (time.isValid()) return time;
    }
    return std::nullopt;
}

// A text of a date, a time or a date followed by a time.
struct Moment {
    std::optional<QDate> date;
    std::optional<QTime> time;
};

Moment momentOf(const QString& argument) {
    // simplified() collapses runs of blanks to single spaces, so the split below yields no empty
    // words.
    const QString text = argument.simplified();
    // A date alone carries midnight, so the hour, minute and second calls give "0" for it rather
    // than an empty text.
    if (const auto date = dateOf(text)) return {date, QTime(0, 0)};
    // A time alone has no date, so the month, day and year calls give an empty text for it.
    if (const auto time = timeOf(text)) return {std::nullopt, time};
    // A date and a time: split after the first, second or third word of the date.
    const QStringList words = text.split(u' ');
    // Every split point is tried from the left. For "3/4/2024 10:30 PM" there are three words, and
    // n = 1 gives "3/4/2024" and "10:30 PM". The pair is returned as soon as both parts read.
    for (qsizetype n = 1; n < words.size(); ++n) {
        const auto date = dateOf(words.first(n).join(u' '));
        const auto time = timeOf(words.mid(n).join(u' '));
        if (date && time) return {date, time};
    }
    // Neither part was found, so both members are empty and every part call yields an empty text.
    return {};
}

// part receives the date and its number is written in decimal; without a date the result is an
// empty text.
template <typename Part> QString datePart(const QString& argument, Part part) {
    const Moment moment = momentOf(argument);
    return moment.date ? QString::number(part(*moment.date)) : QString();
}

template <typename Part> QString timePart(const QString& argument, Part part) {
    const Moment moment = momentOf(argument);
    return moment.time ? QString::number(part(*moment.time)) : QString();
}

} // namespace

QString utilMonth(TextExpander&, const QString& argument) {
    return datePart(argument, [](QDate d) { return d.month(); });
}

QString utilDay(TextExpander&, const QString& argument) {
    return datePart(argument, [](QDate d) { return d.day(); });
}

QString utilYear(TextExpander&, const QString& argument) {
    return datePart(argument, [](QDate d) { return d.year(); });
}

QString utilHour(TextExpander&, const QString& argument) {
    return timePart(argument, [](QTime t) { return t.hour(); });
}

QString utilMinute(TextExpander&, const QString& argument) {
    return timePart(argument, [](QTime t) { return t.minute(); });
}

QString utilSecond(TextExpander&, const QString& argument) {
    return timePart(argument, [](QTime t) { return t.second(); });
}

// The system calls ignore their argument. Each asks the client values for one value with an empty
// argument, under the current question index.
QString systemWindowsFolder(TextExpander& expander, const QString&) {
    return expander.value(ClientValue::WindowsFolder);
}

QString systemWindowsSystemFolder(TextExpander& expander, const QString&) {
    return expander.value(ClientValue::WindowsSystemFolder);
}

QString systemTempFolder(TextExpander& expander, const QString&) {
    return expander.value(ClientValue::TempFolder);
}

QString systemPackageFolder(TextExpander& expander, const QString&) {
    return expander.value(ClientValue::PackageFolder);
}

QString systemPackageDrive(TextExpander& expander, const QString&) {
    return expander.value(ClientValue::PackageDrive);
}

QString systemTestFolder(TextExpander& expander, const QString&) {
    return expander.value(ClientValue::TestFolder);
}

QString systemTestDrive(TextExpander& expander, const QString&) {
    return expander.value(ClientValue::TestDrive);
}

QString systemUserName(TextExpander& expander, const QString&) {
    return expander.value(ClientValue::WindowsUserName);
}

QString systemClipboard(TextExpander& expander, const QString&) {
    return expander.value(ClientValue::Clipboard);
}

} // namespace velmora::script::vms
