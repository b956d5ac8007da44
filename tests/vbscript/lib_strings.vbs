' String functions and their coercion corners.
Option Explicit
Dim s, a, i
WScript.Echo Len("hello"), Len(12345), IsNull(Len(Null))
WScript.Echo Left("abcdef", 2) & "|" & Right("abcdef", 2) & "|" & Mid("abcdef", 3) & "|" & Mid("abcdef", 2, 2)
WScript.Echo InStr("Hello World", "o"), InStr(6, "Hello World", "o"), InStr(1, "HELLO", "l", vbTextCompare), InStr("abc", "")
WScript.Echo InStrRev("a\b\c.txt", "\"), InStrRev("abcabc", "b", 4)
WScript.Echo Replace("a-b-c-d", "-", "+", 1, 2) & "|" & Replace("XxXx", "x", "y", 1, -1, vbTextCompare) & "|" & Replace("abcdef", "c", "C", 3)
a = Split("one,two,,four", ",")
WScript.Echo UBound(a), a(0), "[" & a(2) & "]", a(3)
a = Split("a b c d", " ", 2)
WScript.Echo UBound(a), a(1)
a = Split("")
WScript.Echo UBound(a)
WScript.Echo Join(Array(1, 2, 3), "-"), Join(Array("x", "y"))
a = Filter(Array("Apple", "banana", "cherry"), "AN", True, vbTextCompare)
WScript.Echo UBound(a), a(0)
WScript.Echo LCase("ÄBC"), UCase("straße"), "[" & Trim("  x  ") & "]", "[" & LTrim("  x ") & "]", "[" & RTrim(" x  ") & "]"
WScript.Echo "[" & Space(3) & "]", String(3, "*"), String(2, 65), StrReverse("abc")
WScript.Echo StrComp("a", "B"), StrComp("a", "B", 1), StrComp("abc", "abc")
WScript.Echo Asc("A"), Asc("€"), AscW("€"), Chr(65) & Chr(128), ChrW(8364)
WScript.Echo Escape("a b&c"), Unescape("%41%u0042")
On Error Resume Next
s = Mid("abc", 0)
WScript.Echo Err.Number, Err.Description
Err.Clear
s = Left("abc", -1)
WScript.Echo Err.Number
Err.Clear
s = Chr(300)
WScript.Echo Err.Number
