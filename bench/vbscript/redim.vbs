Dim a(), i, total
ReDim a(-1)
For i = 1 To 200000
    ReDim Preserve a(UBound(a) + 1)
    a(UBound(a)) = i
Next
total = 0
For i = 0 To UBound(a)
    total = total + a(i)
Next
WScript.Echo UBound(a) + 1, total
