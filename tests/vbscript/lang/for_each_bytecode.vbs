' For Each compiles to ForEachInit/ForEachNext with the enumerator in a slot: arrays (first
' subscript fastest), collections (the variable Empty at the end), Exit For, errors.
Dim d, k, m(1, 2), i, j, x, n
Set d = CreateObject("Scripting.Dictionary")
d.Add "a", 1 : d.Add "b", 2
For Each k In d
    WScript.Echo k, d(k)
Next
WScript.Echo "end:", IsEmpty(k)
For i = 0 To 1 : For j = 0 To 2 : m(i, j) = i & j : Next : Next
For Each x In m : WScript.Echo x : Next
WScript.Echo "array end:", x
For Each x In Array(1, 2, 3)
    If x = 2 Then Exit For
Next
WScript.Echo "exit for:", x
n = 0
For Each x In Array(1, 2)
    For Each k In Array("p", "q")
        n = n + 1
    Next
Next
WScript.Echo n
On Error Resume Next
For Each x In 5
    WScript.Echo "body once", Err.Number
    Err.Clear
Next
WScript.Echo "after", Err.Number
Err.Clear
For Each x In CreateObject("NoSuch.Thing")
    WScript.Echo "body after error", Err.Number
    Err.Clear
Next
WScript.Echo "after2", Err.Number
Sub P(arr)
    Dim e
    For Each e In arr
        WScript.Echo "in proc", e
    Next
End Sub
P Array("z")
' expect: a 1
' expect: b 2
' expect: end: True
' expect: 00
' expect: 10
' expect: 01
' expect: 11
' expect: 02
' expect: 12
' expect: array end: 12
' expect: exit for: 2
' expect: 4
' expect: body once 451
' expect: after 451
' expect: body after error 429
' expect: after2 451
' expect: in proc z
