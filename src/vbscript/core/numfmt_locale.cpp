/*
 * Holds the fixed table of supported regional settings and the month and day name sets those rows
 * point into, and answers lookups over them. localeByLcid and localeByTag scan the rows in table
 * order and, when nothing matches, return the first row (en-us) with *found set to false.
 * environmentLocale resolves the environment variables once through localeByTag and caches the row
 * it gets. currentLocale returns the row last passed to setCurrentLocale, or the environment row
 * until one is set. monthName and weekdayName index the name set that a row's names field selects.
 */
#include "vbscript/core/numfmt_locale.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace vbs {

namespace {

// Names: index 0 English, 1 German, 2 French, 3 Spanish, 4 Italian, 5 Dutch, 6 Portuguese.
struct NameSet {
    // Each array slot holds a pointer to a string literal with static storage, so the name
    // functions can build their result strings straight from these pointers.
    const char16_t* months[12];
    const char16_t* monthsShort[12];
    const char16_t* days[7]; // Sunday first
    const char16_t* daysShort[7];
};

// Row order is part of the contract: LocaleInfo::names is an index into this array, so inserting
// or removing a set shifts every locale row whose index lies past that point.
const NameSet kNames[] = {
    {{u"January", u"February", u"March", u"April", u"May", u"June", u"July", u"August",
      u"September", u"October", u"November", u"December"},
     {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov",
      u"Dec"},
     {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"},
     {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"}},
    {{u"Januar", u"Februar", u"M\u00e4rz", u"April", u"Mai", u"Juni", u"Juli", u"August",
      u"September", u"Oktober", u"November", u"Dezember"},
     {u"Jan", u"Feb", u"Mrz", u"Apr", u"Mai", u"Jun", u"Jul", u"Aug", u"Sep", u"Okt", u"Nov",
      u"Dez"},
     {u"Sonntag", u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag", u"Freitag", u"Samstag"},
     {u"So", u"Mo", u"Di", u"Mi", u"Do", u"Fr", u"Sa"}},
    {{u"janvier", u"f\u00e9vrier", u"mars", u"avril", u"mai", u"juin", u"juillet", u"ao\u00fbt",
      u"septembre", u"octobre", u"novembre", u"d\u00e9cembre"},
     {u"janv.", u"f\u00e9vr.", u"mars", u"avr.", u"mai", u"juin", u"juil.", u"ao\u00fbt", u"sept.",
      u"oct.", u"nov.", u"d\u00e9c."},
     {u"dimanche", u"lundi", u"mardi", u"mercredi", u"jeudi", u"vendredi", u"samedi"},
     {u"dim.", u"lun.", u"mar.", u"mer.", u"jeu.", u"ven.", u"sam."}},
    {{u"enero", u"febrero", u"marzo", u"abril", u"mayo", u"junio", u"julio", u"agosto",
      u"septiembre", u"octubre", u"noviembre", u"diciembre"},
     {u"ene", u"feb", u"mar", u"abr", u"may", u"jun", u"jul", u"ago", u"sep", u"oct", u"nov",
      u"dic"},
     {u"domingo", u"lunes", u"martes", u"mi\u00e9rcoles", u"jueves", u"viernes", u"s\u00e1bado"},
     {u"dom", u"lun", u"mar", u"mi\u00e9", u"jue", u"vie", u"s\u00e1b"}},
    {{u"gennaio", u"febbraio", u"marzo", u"aprile", u"maggio", u"giugno", u"luglio", u"agosto",
      u"settembre", u"ottobre", u"novembre", u"dicembre"},
     {u"gen", u"feb", u"mar", u"apr", u"mag", u"giu", u"lug", u"ago", u"set", u"ott", u"nov",
      u"dic"},
     {u"domenica", u"luned\u00ec", u"marted\u00ec", u"mercoled\u00ec", u"gioved\u00ec",
      u"venerd\u00ec", u"sabato"},
     {u"dom", u"lun", u"mar", u"mer", u"gio", u"ven", u"sab"}},
    {{u"januari", u"februari", u"maart", u"april", u"mei", u"juni", u"juli", u"augustus",
      u"september", u"oktober", u"november", u"december"},
     {u"jan", u"feb", u"mrt", u"apr", u"mei", u"jun", u"jul", u"aug", u"sep", u"okt", u"nov",
      u"dec"},
     {u"zondag", u"maandag", u"dinsdag", u"woensdag", u"donderdag", u"vrijdag", u"zaterdag"},
     {u"zo", u"ma", u"di", u"wo", u"do", u"vr", u"za"}},
    {{u"janeiro", u"fevereiro", u"mar\u00e7o", u"abril", u"maio", u"junho", u"julho", u"agosto",
      u"setembro", u"outubro", u"novembro", u"dezembro"},
     {u"jan", u"fev", u"mar", u"abr", u"mai", u"jun", u"jul", u"ago", u"set", u"out", u"nov",
      u"dez"},
     {u"domingo", u"segunda-feira", u"ter\u00e7a-feira", u"quarta-feira", u"quinta-feira",
      u"sexta-feira", u"s\u00e1bado"},
     {u"dom", u"seg", u"ter", u"qua", u"qui", u"sex", u"s\u00e1b"}},
};

// lcid, tag, decimal, thousands, currency, +pattern, -pattern, order, short date, long date,
// long time, AM, PM, names
const LocaleInfo kLocales[] = {
    {1033, "en-us", u'.', u',', u"$", 0, 0, DateOrder::MDY, u"M/d/yyyy", u"dddd, MMMM d, yyyy",
     u"h:mm:ss tt", u"AM", u"PM", 0},
    {2057, "en-gb", u'.', u',', u"\u00a3", 0, 1, DateOrder::DMY, u"dd/MM/yyyy", u"dd MMMM yyyy",
     u"HH:mm:ss", u"AM", u"PM", 0},
    {3081, "en-au", u'.', u',', u"$", 0, 1, DateOrder::DMY, u"d/MM/yyyy", u"dddd, d MMMM yyyy",
     u"h:mm:ss tt", u"AM", u"PM", 0},
    {1031, "de-de", u',', u'.', u"\u20ac", 3, 8, DateOrder::DMY, u"dd.MM.yyyy",
     u"dddd, d. MMMM yyyy", u"HH:mm:ss", u"", u"", 1},
    {3079, "de-at", u',', u'.', u"\u20ac", 2, 9, DateOrder::DMY, u"dd.MM.yyyy",
     u"dddd, d. MMMM yyyy", u"HH:mm:ss", u"", u"", 1},
    {1036, "fr-fr", u',', u'\u00a0', u"\u20ac", 3, 8, DateOrder::DMY, u"dd/MM/yyyy",
     u"dddd d MMMM yyyy", u"HH:mm:ss", u"", u"", 2},
    {3082, "es-es", u',', u'.', u"\u20ac", 3, 8, DateOrder::DMY, u"dd/MM/yyyy",
     u"dddd, d' de 'MMMM' de 'yyyy", u"H:mm:ss", u"", u"", 3},
    {1040, "it-it", u',', u'.', u"\u20ac", 2, 9, DateOrder::DMY, u"dd/MM/yyyy", u"dddd d MMMM yyyy",
     u"HH:mm:ss", u"", u"", 4},
    {1043, "nl-nl", u',', u'.', u"\u20ac", 2, 12, DateOrder::DMY, u"d-M-yyyy", u"dddd d MMMM yyyy",
     u"HH:mm:ss", u"", u"", 5},
    {1046, "pt-br", u',', u'.', u"R$", 2, 9, DateOrder::DMY, u"dd/MM/yyyy",
     u"dddd, d' de 'MMMM' de 'yyyy", u"HH:mm:ss", u"", u"", 6},
};

// Lowercases the text and turns '_' into '-', and stops at a codeset or modifier suffix, so
// "de_DE.UTF-8" becomes "de-de". The cast to unsigned char keeps std::tolower defined for bytes
// above 127.
std::string normaliseTag(std::string_view text) {
    std::string tag;
    for (char c : text) {
        if (c == '.' || c == '@') break;
        tag += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return tag;
}

// Null until setCurrentLocale runs. It holds only the address, so the row it names must outlive
// every later call to currentLocale.
const LocaleInfo* gCurrent = nullptr;

} // namespace

// The first row with an equal lcid wins. An unknown lcid yields the en-us row, and found may be
// null when the caller doesn't need to know whether a row matched.
const LocaleInfo& localeByLcid(std::uint32_t lcid, bool* found) {
    for (const LocaleInfo& row : kLocales)
        if (row.lcid == lcid) {
            if (found) *found = true;
            return row;
        }
    if (found) *found = false;
    return kLocales[0];
}

const LocaleInfo& localeByTag(std::string_view text, bool* found) {
    // Matching is exact after normalisation, so "EN_us" and "en-US.UTF-8" both find the en-us row.
    const std::string tag = normaliseTag(text);
    for (const LocaleInfo& row : kLocales)
        if (tag == row.tag) {
            if (found) *found = true;
            return row;
        }
    // A bare language ("de") takes the first row of that language.
    for (const LocaleInfo& row : kLocales)
        if (tag.size() == 2 && std::string_view(row.tag).substr(0, 2) == tag) {
            if (found) *found = true;
            return row;
        }
    if (found) *found = false;
    return kLocales[0];
}

const LocaleInfo& environmentLocale() {
    // A function-local static is initialised only on the first call, so environment changes made
    // after that call are never seen.
    static const LocaleInfo& locale = []() -> const LocaleInfo& {
        // The first variable that is set and non-empty decides, even when its value names no table
        // row. For example, LC_ALL="C" together with LANG="de_DE" gives en-us, not de-de.
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LANG"}) {
            const char* value = std::getenv(name);
            if (value && *value) return localeByTag(value);
        }
        return kLocales[0];
    }();
    return locale;
}

const LocaleInfo& currentLocale() {
    // Until a locale is set, every call goes through environmentLocale, which costs only a cached
    // reference after the first lookup.
    return gCurrent ? *gCurrent : environmentLocale();
}

void setCurrentLocale(const LocaleInfo& locale) {
    // Rows returned by localeByLcid and localeByTag have static storage, so they are fit to pass
    // here.
    gCurrent = &locale;
}

std::u16string monthName(const LocaleInfo& locale, int month, bool abbreviate) {
    // A month outside 1..12 gives an empty string rather than reading outside the arrays.
    if (month < 1 || month > 12) return {};
    // locale.names must be a valid index into kNames. The table rows use only the values 0 through
    // 6.
    const NameSet& set = kNames[locale.names];
    return abbreviate ? set.monthsShort[month - 1] : set.months[month - 1];
}

std::u16string weekdayName(const LocaleInfo& locale, int weekday, bool abbreviate) {
    // Weekday 1 (Sunday) maps to days[0], matching the Sunday-first order of the name sets.
    if (weekday < 1 || weekday > 7) return {};
    const NameSet& set = kNames[locale.names];
    return abbreviate ? set.daysShort[weekday - 1] : set.days[weekday - 1];
}

} // namespace vbs
