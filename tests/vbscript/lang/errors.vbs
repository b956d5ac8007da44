' On Error Resume Next, On Error GoTo 0, Err.Raise, and errors crossing procedures.
On Error Resume Next
Err.Raise 1000, "MySource", "My description"
WScript.Echo Err.Number, Err.Source, Err.Description
' expect: 1000 MySource My description
Err.Clear
WScript.Echo Err.Number, "[" & Err.Description & "]"
' expect: 0 []
Err.Raise vbObjectError + 1
WScript.Echo Err.Number = vbObjectError + 1
' expect: True
Err.Raise 13
WScript.Echo Err.Number, Err.Description
' expect: 13 Type mismatch
Sub Fails()
    WScript.Echo "before"
    Dim z
    z = 1 / 0
    WScript.Echo "not reached"
End Sub
Err.Clear
Fails
WScript.Echo "caller continues", Err.Number
' expect: before
' expect: caller continues 11
Sub Handles()
    On Error Resume Next
    Dim z
    z = 1 / 0
    WScript.Echo "inside handler", Err.Number
End Sub
Err.Clear
Handles
WScript.Echo "after handles"
' expect: inside handler 11
' expect: after handles
On Error GoTo 0
WScript.Echo Err.Number
' expect: 0
Function SafeDivide(a, b)
    On Error Resume Next
    SafeDivide = a / b
    If Err.Number <> 0 Then SafeDivide = "n/a"
End Function
WScript.Echo SafeDivide(6, 3), SafeDivide(1, 0)
' expect: 2 n/a
On Error Resume Next
Dim v
v = UndefinedFunction(1)
WScript.Echo Err.Number
' expect: 13
Err.Clear
Dim o
o.Method
WScript.Echo Err.Number
' expect: 424
