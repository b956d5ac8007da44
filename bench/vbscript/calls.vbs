' 100,000 calls of a script Function with one argument, its result assigned to a global.
Function Add1(x)
    Add1 = x + 1
End Function
Dim i, s
s = 0
For i = 1 To 100000
    s = Add1(s)
Next
WScript.Echo s
