' ReDim Preserve grows an array in place when nothing else shares it; a copy taken before keeps
' its own elements and bounds.
Dim a(), b, i
ReDim a(-1)
For i = 0 To 9999
    ReDim Preserve a(UBound(a) + 1)
    a(UBound(a)) = i * 2
Next
WScript.Echo UBound(a), a(0), a(5000), a(9999)
' expect: 9999 0 10000 19998
b = a
ReDim Preserve a(2)
WScript.Echo UBound(a), a(2), UBound(b), b(9999)
' expect: 2 4 9999 19998
ReDim Preserve a(4)
WScript.Echo a(2), IsEmpty(a(3)), IsEmpty(a(4))
' expect: 4 True True
Dim m()
ReDim m(1, 2)
m(1, 2) = "x"
ReDim Preserve m(1, 4)
WScript.Echo UBound(m, 2), m(1, 2)
' expect: 4 x
