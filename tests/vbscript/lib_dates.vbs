' Dates: serials, arithmetic, parts and formats in the en-US locale.
Option Explicit
Dim d
SetLocale 1033
d = DateSerial(2024, 1, 31)
WScript.Echo d, DateAdd("m", 1, d), DateAdd("yyyy", -1, DateSerial(2024, 2, 29)), DateSerial(2024, 14, 1)
WScript.Echo DateDiff("d", #1/1/2024#, #3/1/2024#), DateDiff("ww", #1/6/2024#, #1/7/2024#), DateDiff("ww", #1/6/2024#, #1/7/2024#, vbMonday), DateDiff("m", #1/31/2024#, #2/1/2024#)
WScript.Echo DatePart("q", #8/15/2024#), DatePart("y", #3/1/2024#), DatePart("ww", #12/31/2024#), DatePart("w", #1/1/2024#)
WScript.Echo Year(d), Month(d), Day(d), Weekday(d), WeekdayName(Weekday(d)), MonthName(2, True)
d = CDate("March 5, 2024 3:04:05 PM")
WScript.Echo d, Hour(d), Minute(d), Second(d), TypeName(d)
WScript.Echo FormatDateTime(d, vbLongDate), "|", FormatDateTime(d, vbShortDate), "|", FormatDateTime(d, vbLongTime), "|", FormatDateTime(d, vbShortTime)
WScript.Echo IsDate("2/30/2024"), IsDate("2/29/2024"), IsDate("hello"), IsDate("13/1/2024")
WScript.Echo TimeSerial(25, 0, 0), TimeValue("6:30 PM"), DateValue("12/25/2023 10:00")
WScript.Echo CDate(1.5), CDate(-1.25)
WScript.Echo DateAdd("h", 25, #1/1/2024#), DateAdd("n", -1, #1/1/2024#)
WScript.Echo FormatNumber(1234.567), FormatNumber(0.5, 0), FormatNumber(-0.25, 1, 0), FormatNumber(-5, 2, -2, -1), FormatNumber(1234567, 0, , , 0)
WScript.Echo FormatCurrency(1234.5), FormatCurrency(-2), FormatPercent(0.256), FormatPercent(1, 0)
WScript.Echo GetLocale()
