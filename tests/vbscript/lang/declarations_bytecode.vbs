' Dim of arrays, ReDim, Erase, Const and Randomize are one instruction each over the shared
' declaration rules; errors are those of the tree executor.
On Error Resume Next
Dim f(2), d(), i
ReDim f(1 / 0)
WScript.Echo "fixed first", Err.Number
Err.Clear
ReDim d(1 / 0)
WScript.Echo "bound error", Err.Number
Err.Clear
ReDim d(-2)
WScript.Echo "negative", Err.Number
Err.Clear
ReDim d(2) : d(2) = "k"
ReDim Preserve d(3)
WScript.Echo UBound(d), d(2)
Erase d
WScript.Echo UBound(d)
Erase i
WScript.Echo "erase non-array", Err.Number
Err.Clear
Const C1 = 5, C2 = "x"
WScript.Echo C1, C2
Randomize 1 : i = Rnd : Randomize 1 : WScript.Echo i = Rnd
Randomize "abc"
WScript.Echo "bad seed", Err.Number
Sub P()
  Dim local(3)
  local(3) = 7
  WScript.Echo UBound(local), local(3)
  Const K = 2
  WScript.Echo K
End Sub
P
' expect: fixed first 10
' expect: bound error 11
' expect: negative 9
' expect: 3 k
' expect: erase non-array 13
' expect: 5 x
' expect: False
' expect: bad seed 13
' expect: 3 7
' expect: 2
