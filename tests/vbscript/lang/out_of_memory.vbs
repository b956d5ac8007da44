' A script that sizes a text or an array past what one value may hold gets "Out of memory"
' (7), which On Error Resume Next catches; the script goes on.
On Error Resume Next
Dim s, a, i, big
s = Space(2147483647)
WScript.Echo Err.Number, Err.Description, IsEmpty(s)
' expect: 7 Out of memory True
Err.Clear
s = String(2147483647, "x")
WScript.Echo Err.Number
' expect: 7
Err.Clear
s = "ab"
For i = 1 To 40
    s = s & s
    If Err.Number <> 0 Then Exit For
Next
WScript.Echo Err.Number, i < 40, Len(s) = 2 ^ (i - 1) * 2
' expect: 7 True True
Err.Clear
s = "ab"
For i = 1 To 40
    s = s & s & "!"
    If Err.Number <> 0 Then Exit For
Next
WScript.Echo Err.Number, i < 40
' expect: 7 True
Err.Clear
big = Space(2 ^ 14)
s = Empty
s = Replace(big, " ", big)
WScript.Echo Err.Number, IsEmpty(s)
' expect: 7 True
Err.Clear
big = Space(2 ^ 23)
s = Join(Array(big, big, big, big, big, big, big, big, big))
WScript.Echo Err.Number, IsEmpty(s)
' expect: 7 True
Err.Clear
a = Split(Space(2 ^ 26))
WScript.Echo Err.Number, IsEmpty(a)
' expect: 7 True
Err.Clear
ReDim a(2147483647)
WScript.Echo Err.Number
' expect: 7
Err.Clear
Dim grid()
ReDim grid(100000, 100000)
WScript.Echo Err.Number
' expect: 7
Err.Clear
' below the limits everything works
s = Replace(Space(1000), " ", "ab")
WScript.Echo Len(s), UBound(Split(s, "b")), Len(Space(100000))
' expect: 2000 1000 100000
