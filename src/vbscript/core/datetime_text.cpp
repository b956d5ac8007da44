// Date texts: reading them the way CDate and IsDate do, writing them with the locale's
// patterns.
#include "vbscript/core/datetime.h"
#include "vbscript/regexp/regexp.h"

#include <cmath>
#include <vector>

namespace vbs {

namespace {

// Turns date and time texts into serials, and serials into text. parseDateText first calls
// tokenize to split the text into numbers, month names, AM/PM markers and separators. takeTime
// then removes the first time group from that token list. readDate reads the tokens that remain as
// a date, trying the locale's order before the others, and composeSerial joins the day and the
// time. formatDatePattern walks a pattern in runs of one repeated letter, and formatDateTime picks
// which of the locale's patterns to hand it.
enum class TokenKind { Number, Month, AmPm, TimeSep, DateSep };

struct Token {
    TokenKind kind;
    int value = 0;  // number, month 1..12, 0 for AM / 12 for PM
    int digits = 0; // digits of a number
};

// Accepts ASCII letters and every code unit from U+00C0 to U+024F, so month names with Latin
// accents stay one word.
bool isLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0x24F);
}

// The lengths must match and every unit must be equal after rxFold, so this is a whole-word,
// case-folded match and never a prefix match.
bool equalsFolded(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (rxFold(a[i]) != rxFold(b[i])) return false;
    return true;
}

// Month number of a word in the locale's or English names, full or abbreviated (a dot at the
// end of an abbreviation is optional); 0 when none.
int monthOfWord(std::u16string_view word, const LocaleInfo& locale) {
    // The locale's names are searched before the English ones. A word that names a month in both
    // gets the locale's number, and English names such as "March" parse in any locale.
    const LocaleInfo& english = localeByLcid(1033);
    for (const LocaleInfo* names : {&locale, &english})
        for (int m = 1; m <= 12; ++m)
            for (bool abbreviate : {false, true}) {
                std::u16string name = monthName(*names, m, abbreviate);
                if (equalsFolded(word, name)) return m;
                if (!name.empty() && name.back() == u'.') name.pop_back();
                if (equalsFolded(word, name)) return m;
            }
    // Three-letter English abbreviations of long forms ("Sept").
    if (word.size() >= 3)
        for (int m = 1; m <= 12; ++m) {
            const std::u16string name = monthName(english, m, false);
            if (word.size() <= name.size() && equalsFolded(word, name.substr(0, word.size())))
                return m;
        }
    return 0;
}

bool isWeekdayWord(std::u16string_view word, const LocaleInfo& locale) {
    const LocaleInfo& english = localeByLcid(1033);
    for (const LocaleInfo* names : {&locale, &english})
        for (int d = 1; d <= 7; ++d)
            for (bool abbreviate : {false, true}) {
                std::u16string name = weekdayName(*names, d, abbreviate);
                if (!name.empty() && name.back() == u'.') name.pop_back();
                if (equalsFolded(word, name)) return true;
            }
    return false;
}

// Appends to tokens without clearing them. It fails on any character that is not a digit, a
// letter, ':', one of the four date separators or a blank. It also fails on a word that is not a
// marker, a month or a weekday; a weekday word is accepted but leaves no token.
bool tokenize(std::u16string_view text, const LocaleInfo& locale, std::vector<Token>& tokens) {
    std::size_t i = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (c >= u'0' && c <= u'9') {
            Token t{TokenKind::Number};
            while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
                // Only the first nine digits go into value, which keeps it inside int. digits
                // counts them all, so a long number still reads as a year.
                if (t.digits < 9) t.value = t.value * 10 + (text[i] - u'0');
                ++t.digits;
                ++i;
            }
            tokens.push_back(t);
        } else if (isLetter(c)) {
            const std::size_t start = i;
            while (i < text.size() && isLetter(text[i]))
                ++i;
            // A dot right after a word belongs to that word as an abbreviation mark, so "Jan. 5"
            // yields Month, Number with no separator between them.
            if (i < text.size() && text[i] == u'.') ++i;
            std::u16string_view word = text.substr(start, i - start);
            if (word.back() == u'.') word.remove_suffix(1);
            // Markers are tested before month names, so a marker word is never read as a month;
            // the single letters "a" and "p" count as markers too.
            if (equalsFolded(word, u"am") || equalsFolded(word, u"a") ||
                (!std::u16string_view(locale.am).empty() && equalsFolded(word, locale.am))) {
                tokens.push_back({TokenKind::AmPm, 0});
            } else if (equalsFolded(word, u"pm") || equalsFolded(word, u"p") ||
                       (!std::u16string_view(locale.pm).empty() && equalsFolded(word, locale.pm))) {
                tokens.push_back({TokenKind::AmPm, 12});
            } else if (const int month = monthOfWord(word, locale)) {
                tokens.push_back({TokenKind::Month, month});
            } else if (!isWeekdayWord(word, locale)) {
                return false;
            }
        } else if (c == u':') {
            tokens.push_back({TokenKind::TimeSep});
            ++i;
        } else if (c == u'/' || c == u'-' || c == u'.' || c == u',') {
            tokens.push_back({TokenKind::DateSep});
            ++i;
        } else if (c == u' ' || c == u'\t' || c == u'\u00a0') {
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

// Numbers of one or two digits use a window: 0..29 become 2000..2029 and 30..99 become 1930..1999.
// With three or more digits the value is kept as written, so "045" is the year 45.
int expandYear(const Token& t) {
    if (t.digits <= 2) return t.value < 30 ? 2000 + t.value : 1900 + t.value;
    return t.value;
}

// Reads h:m[:s] [AM|PM] or h AM|PM starting at tokens[i]; consumed tokens are removed.
bool takeTime(std::vector<Token>& tokens, double& fraction, bool& found) {
    found = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != TokenKind::Number) continue;
        const bool colon = i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::TimeSep;
        const bool ampm = i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::AmPm;
        if (!colon && !ampm) continue;
        std::size_t end = i;
        int parts[3] = {tokens[i].value, 0, 0};
        int count = 1;
        // At most three parts are taken. In "10:20:30:40" the trailing ":40" stays behind, and
        // readDate then rejects it.
        while (count < 3 && end + 2 < tokens.size() && tokens[end + 1].kind == TokenKind::TimeSep &&
               tokens[end + 2].kind == TokenKind::Number) {
            parts[count++] = tokens[end + 2].value;
            end += 2;
        }
        if (colon && count == 1) return false;
        int hour = parts[0];
        if (end + 1 < tokens.size() && tokens[end + 1].kind == TokenKind::AmPm) {
            // With a marker the hour must be 1..12. hour % 12 plus 0 or 12 maps 12 AM to 0, 12 PM
            // to 12 and 3 PM to 15.
            if (hour < 1 || hour > 12) return false;
            hour = hour % 12 + tokens[end + 1].value;
            ++end;
        }
        if (hour > 23 || parts[1] > 59 || parts[2] > 59) return false;
        // For example, 14:30 gives (50400 + 1800) / 86400 = 0.6041666...
        fraction = (hour * 3600.0 + parts[1] * 60.0 + parts[2]) / 86400.0;
        // Erases tokens i..end, marker included, so readDate sees only date tokens; separators
        // next to the group stay and are ignored.
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i),
                     tokens.begin() + static_cast<std::ptrdiff_t>(end + 1));
        found = true;
        return true;
    }
    return true;
}

std::optional<double> makeDay(int y, int m, int d) {
    CalendarTime t;
    t.year = y;
    t.month = m;
    t.day = d;
    return serialFromCalendar(t);
}

// Three numbers in an order; tries the locale order first, then the other readings.
std::optional<double> threeNumbers(const Token& a, const Token& b, const Token& c,
                                   DateOrder order) {
    // A first number with three or more digits, or above 31, can only be a year. The text then
    // reads year, month, day whatever the locale, so "2001-03-05" is 5 March 2001.
    if (a.digits >= 3 || a.value > 31) return makeDay(expandYear(a), b.value, c.value);
    std::optional<double> day;
    // In these readings the third number is the year. A DMY locale tries day-month first and every
    // other order tries month-day first; the swapped reading follows if that one is not a real
    // date. In an MDY locale, "13/5/01" fails as month 13 and becomes 13 May 2001.
    if (order == DateOrder::DMY) {
        day = makeDay(expandYear(c), b.value, a.value);
        if (!day) day = makeDay(expandYear(c), a.value, b.value);
    } else {
        day = makeDay(expandYear(c), a.value, b.value);
        if (!day) day = makeDay(expandYear(c), b.value, a.value);
    }
    if (!day && order == DateOrder::YMD) day = makeDay(expandYear(a), b.value, c.value);
    return day;
}

// A number that can only be a year pairs with the other number as its month, on day 1, and the
// second number is checked first: "3/2001" is 1 March 2001. Otherwise the two numbers are day and
// month in currentYear, in locale order and then swapped; a YMD locale acts as month-day here.
std::optional<double> twoNumbers(const Token& a, const Token& b, DateOrder order, int currentYear) {
    if (b.digits >= 3 || b.value > 31) return makeDay(expandYear(b), a.value, 1);
    if (a.digits >= 3 || a.value > 31) return makeDay(expandYear(a), b.value, 1);
    std::optional<double> day = order == DateOrder::DMY ? makeDay(currentYear, b.value, a.value)
                                                        : makeDay(currentYear, a.value, b.value);
    if (!day)
        day = order == DateOrder::DMY ? makeDay(currentYear, a.value, b.value)
                                      : makeDay(currentYear, b.value, a.value);
    return day;
}

// With one number, a year-like number gives the first of the month, and any other is the day in
// currentYear. With two numbers, a year-like first number means year, month, day; otherwise the
// first is the day and the second the year ("5 March 01" is 5 March 2001).
std::optional<double> withMonthName(int month, const std::vector<Token>& numbers, int currentYear) {
    if (numbers.size() == 1) {
        const Token& n = numbers[0];
        if (n.digits >= 3 || n.value > 31) return makeDay(expandYear(n), month, 1);
        return makeDay(currentYear, month, n.value);
    }
    if (numbers.size() == 2) {
        const Token &a = numbers[0], &b = numbers[1];
        if (a.digits >= 3 || a.value > 31) return makeDay(expandYear(a), month, b.value);
        return makeDay(expandYear(b), month, a.value);
    }
    return std::nullopt;
}

// Works on the tokens takeTime left and drops the separators. Any leftover ':' or marker, a second
// month name, a lone number, or four or more numbers gives nothing.
std::optional<double> readDate(const std::vector<Token>& tokens, const LocaleInfo& locale,
                               int currentYear) {
    std::vector<Token> numbers;
    int month = 0;
    for (const Token& t : tokens) {
        if (t.kind == TokenKind::Number)
            numbers.push_back(t);
        else if (t.kind == TokenKind::Month) {
            if (month) return std::nullopt;
            month = t.value;
        } else if (t.kind != TokenKind::DateSep) {
            return std::nullopt;
        }
    }
    if (month) return withMonthName(month, numbers, currentYear);
    if (numbers.size() == 3)
        return threeNumbers(numbers[0], numbers[1], numbers[2], locale.dateOrder);
    if (numbers.size() == 2)
        return twoNumbers(numbers[0], numbers[1], locale.dateOrder, currentYear);
    return std::nullopt;
}

void appendNumber(std::u16string& out, int value, int width) {
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value > 0);
    while (static_cast<int>(digits.size()) < width)
        digits.insert(digits.begin(), u'0');
    out += digits;
}

} // namespace

std::optional<double> parseDateText(std::u16string_view text, const LocaleInfo& locale,
                                    int currentYear) {
    std::vector<Token> tokens;
    if (!tokenize(text, locale, tokens) || tokens.empty()) return std::nullopt;
    double time = 0;
    bool hasTime = false;
    if (!takeTime(tokens, time, hasTime)) return std::nullopt;
    // A time with only separators around it, such as "14:30" or "3 PM", returns the bare fraction,
    // that is, a time on day 0.
    bool onlySeparators = true;
    for (const Token& t : tokens)
        if (t.kind != TokenKind::DateSep) onlySeparators = false;
    if (onlySeparators) {
        if (!hasTime) return std::nullopt;
        return time;
    }
    const auto day = readDate(tokens, locale, currentYear);
    if (!day) return std::nullopt;
    return composeSerial(*day, time);
}

// Letters are case-sensitive: M is the month and m the minute, h the 12-hour clock and H the
// 24-hour clock. Runs longer than the listed forms act like the longest form, so hhh acts like hh
// and ddddd like dddd.
std::u16string formatDatePattern(double serial, std::u16string_view pattern,
                                 const LocaleInfo& locale) {
    const CalendarTime t = calendarFromSerial(serial);
    std::u16string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char16_t c = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        switch (c) {
        // A quote ignores run. The text up to the next quote is copied as it stands, and a missing
        // closing quote takes the rest of the pattern; two quotes in a row copy nothing.
        case u'\'': {
            const std::size_t end = pattern.find(u'\'', i + 1);
            const std::size_t stop = end == std::u16string_view::npos ? pattern.size() : end;
            out += pattern.substr(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        case u'd':
            if (run >= 3)
                out += weekdayName(locale, weekday(serial, 1), run == 3);
            else
                appendNumber(out, t.day, static_cast<int>(run));
            break;
        case u'M':
            if (run >= 3)
                out += monthName(locale, t.month, run == 3);
            else
                appendNumber(out, t.month, static_cast<int>(run));
            break;
        case u'y':
            // y and yy give the year mod 100, with yy padded to two digits, so 2005 gives "5" and
            // "05". Three or more y give the full year padded to four digits, so 100 gives "0100".
            if (run <= 2)
                appendNumber(out, t.year % 100, run == 2 ? 2 : 1);
            else
                appendNumber(out, t.year, 4);
            break;
        case u'h':
            appendNumber(out, t.hour % 12 == 0 ? 12 : t.hour % 12, run >= 2 ? 2 : 1);
            break;
        case u'H':
            appendNumber(out, t.hour, run >= 2 ? 2 : 1);
            break;
        case u'm':
            appendNumber(out, t.minute, run >= 2 ? 2 : 1);
            break;
        case u's':
            appendNumber(out, t.second, run >= 2 ? 2 : 1);
            break;
        case u't': {
            const std::u16string marker = t.hour < 12 ? locale.am : locale.pm;
            out += run == 1 ? marker.substr(0, 1) : marker;
            break;
        }
        default:
            out.append(run, c);
            break;
        }
        i += run;
    }
    // A pattern whose AM/PM marker is empty in this locale leaves no trailing blank.
    while (!out.empty() && out.back() == u' ')
        out.pop_back();
    return out;
}

// ShortTime uses a fixed HH:mm instead of a locale pattern. General picks by content: day 0 gives
// only the long time, and a whole day number gives only the short date. Anything else gives both,
// joined by one space, so 0.5 gives the time, 2.0 the date and 2.5 the date and time.
std::u16string formatDateTime(double serial, DateFormat format, const LocaleInfo& locale) {
    switch (format) {
    case DateFormat::LongDate:
        return formatDatePattern(serial, locale.longDate, locale);
    case DateFormat::ShortDate:
        return formatDatePattern(serial, locale.shortDate, locale);
    case DateFormat::LongTime:
        return formatDatePattern(serial, locale.longTime, locale);
    case DateFormat::ShortTime:
        return formatDatePattern(serial, u"HH:mm", locale);
    case DateFormat::General:
        break;
    }
    // serialDay truncates toward zero, so any serial between -1 and 1, such as -0.25, counts as
    // having no date and prints as a time only.
    const bool hasDate = serialDay(serial) != 0;
    const bool hasTime = serialTime(serial) != 0;
    if (!hasDate) return formatDatePattern(serial, locale.longTime, locale);
    if (!hasTime) return formatDatePattern(serial, locale.shortDate, locale);
    return formatDatePattern(serial, locale.shortDate, locale) + u" " +
           formatDatePattern(serial, locale.longTime, locale);
}

} // namespace vbs
