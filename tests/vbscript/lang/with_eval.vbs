' With blocks, Eval, Execute, ExecuteGlobal, GetRef, Const.
Class Pt
    Public X, Y
End Class
Dim p
Set p = New Pt
With p
    .X = 3
    .Y = 4
    WScript.Echo .X * .Y
End With
' expect: 12
Const LIMIT = 10, NAME = "const"
WScript.Echo LIMIT + 1, NAME
' expect: 11 const
WScript.Echo Eval("LIMIT * 2"), Eval("p.X + p.Y")
' expect: 20 7
Execute "Dim dyn : dyn = 42"
WScript.Echo dyn
' expect: 42
ExecuteGlobal "Function Added(a) : Added = a + 100 : End Function"
WScript.Echo Added(1)
' expect: 101
Function UsesLocals()
    Dim local1
    local1 = 5
    UsesLocals = Eval("local1 * 3")
    Execute "local1 = 7"
    UsesLocals = UsesLocals & "/" & local1
End Function
WScript.Echo UsesLocals()
' expect: 15/7
Function Greet(who)
    Greet = "hello " & who
End Function
Dim f
Set f = GetRef("Greet")
WScript.Echo f("ref")
' expect: hello ref
On Error Resume Next
LIMIT = 5
WScript.Echo Err.Number
' expect: 501
Err.Clear
Dim bad
bad = Eval("1 +")
WScript.Echo Err.Number <> 0
' expect: True
