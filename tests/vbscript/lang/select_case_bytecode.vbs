' Select Case compiles to comparisons and jumps: errors go on where they did in the tree executor
' (a failing subject after End Select, a failing Case value into that case's body).
On Error Resume Next
Dim o, r
Select Case 1 / 0
Case 1 : WScript.Echo "no"
Case Else : WScript.Echo "no else"
End Select
WScript.Echo "after subject error", Err.Number
' expect: after subject error 11
Err.Clear
Select Case 2
Case 1 / 0 : WScript.Echo "body of failing case", Err.Number
' expect: body of failing case 11
Case 2 : WScript.Echo "no"
End Select
Err.Clear
Set r = New RegExp
Select Case r
Case 1 : WScript.Echo "no"
End Select
WScript.Echo "object subject", Err.Number
' expect: object subject 438
Err.Clear
Select Case 5
Case 1 To 3, 7 : WScript.Echo "no"
Case 4 To 6 : WScript.Echo "range"
End Select
Select Case "b"
Case Is < "a" : WScript.Echo "no"
Case Is >= "b" : WScript.Echo "is"
End Select
Do
  Select Case 1
  Case 1 : Exit Do
  End Select
  WScript.Echo "no"
Loop
WScript.Echo "exit do"
' expect: range
' expect: is
' expect: exit do
