' Regional settings: SetLocale changes separators, names, date order and formats.
Option Explicit
Dim previous, d
previous = SetLocale("de-de")
WScript.Echo GetLocale(), FormatNumber(1234567.891), FormatCurrency(-3.5), FormatPercent(0.5, 1)
WScript.Echo MonthName(3), WeekdayName(1, True), WeekdayName(1, False, vbMonday)
d = CDate("15.03.2024 14:30")
WScript.Echo Day(d), Month(d), Hour(d), FormatDateTime(d, vbShortDate), FormatDateTime(d, vbLongDate), FormatDateTime(d, vbLongTime)
WScript.Echo IsDate("31.12.2024"), IsDate("12/31/2024"), Month("1.2.2024")
SetLocale 1033
WScript.Echo GetLocale(), Month("1.2.2024"), FormatNumber(1234.5), FormatDateTime(d, vbLongDate)
SetLocale "en-gb"
WScript.Echo FormatDateTime(d, vbShortDate), Month("1/2/2024"), FormatCurrency(2)
On Error Resume Next
SetLocale 99999
WScript.Echo Err.Number, GetLocale()
