' Variant types, Empty and Null, and the comparison rules.
Dim e, n
WScript.Echo IsEmpty(e), e = 0, e = "", TypeName(e), VarType(e)
' expect: True True True Empty 0
n = Null
WScript.Echo IsNull(n), TypeName(n), IsNull(n + 1), IsNull(n & Null), "a" & n, IsNull(n = n)
' expect: True Null True True a True
If n Then WScript.Echo "null is true" Else WScript.Echo "null is not true"
' expect: null is not true
WScript.Echo TypeName(CByte(5)), TypeName(CInt(5)), TypeName(CLng(5)), TypeName(CSng(5)), TypeName(CDbl(5)), TypeName(CCur(5)), TypeName(CStr(5)), TypeName(CBool(5))
' expect: Byte Integer Long Single Double Currency String Boolean
WScript.Echo CBool("true"), CBool(0), CBool("0"), CStr(True), CDbl(" 12.5 "), CLng("&H10")
' expect: True False False True 12.5 16
WScript.Echo CCur(1.23456), CCur(10) / 4, CSng(1) / 3, CStr(CSng(0.1))
' expect: 1.2346 2.5 0.333333333333333 0.1
WScript.Echo 10 = "10", "abc" > 5, 2 < "10", TypeName(#1/1/2000#)
' expect: True True True Date
WScript.Echo #12/31/1999 11:30:00 PM#, #2000-01-02#, CDate("3/4/2005") + 1, CLng(#1/1/1900#)
' expect: 12/31/1999 11:30:00 PM 1/2/2000 3/5/2005 2
WScript.Echo IsNumeric("12"), IsNumeric("1e3"), IsNumeric("abc"), IsNumeric(Empty), IsNumeric("")
' expect: True True False True False
On Error Resume Next
Dim x
x = CInt(Null)
WScript.Echo Err.Number, Err.Description
' expect: 94 Invalid use of Null
