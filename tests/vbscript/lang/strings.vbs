' String literals, concatenation and comparison.
Dim s, i
s = "He said ""hi"""
WScript.Echo s
' expect: He said "hi"
s = ""
For i = 1 To 5
    s = s & i
Next
WScript.Echo s
' expect: 12345
Dim t
t = s
s = s & "x"
WScript.Echo t, s
' expect: 12345 12345x
WScript.Echo "abc" < "abd", "B" < "a", "abc" = "ABC", "" = Empty, "10" < "9"
' expect: True True False True True
WScript.Echo "a" & 1.5 & True & Null & "z"
' expect: a1.5Truez
WScript.Echo "multi" & _
    "line"
' expect: multiline
WScript.Echo "x" : WScript.Echo "y" ' two statements
' expect: x
' expect: y
Rem a comment line
WScript.Echo "é ü"
' expect: é ü
