' CStr of dates and numbers: a date without a day part shows only its time, one without a
' time only its date; dates and decimals follow the regional settings in effect.
SetLocale "en-us"
WScript.Echo CStr(CDate(0))
' expect: 12:00:00 AM
WScript.Echo CStr(TimeSerial(13, 5, 0))
' expect: 1:05:00 PM
WScript.Echo CStr(#1/2/2024#)
' expect: 1/2/2024
WScript.Echo CStr(CDate(1.5))
' expect: 12/31/1899 12:00:00 PM
SetLocale "de-de"
WScript.Echo CStr(DateSerial(2024, 3, 15) + TimeSerial(14, 30, 0))
' expect: 15.03.2024 14:30:00
WScript.Echo CStr(1.5)
' expect: 1,5
' Conversions read the regional forms too: currency symbol, thousands separators, parentheses.
SetLocale "en-us"
WScript.Echo CDbl("$1,000") + 1, CDbl("(5)"), CLng(" 2,500 "), "1,000" = 1000
' expect: 1001 -5 2500 True
