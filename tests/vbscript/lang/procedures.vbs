' Sub and Function, ByRef and ByVal, Call, Exit, recursion.
Sub Inc(x)
    x = x + 1
End Sub
Sub IncVal(ByVal x)
    x = x + 1
End Sub
Dim a
a = 1
Inc a
WScript.Echo a
' expect: 2
IncVal a
WScript.Echo a
' expect: 2
Inc (a)
WScript.Echo a
' expect: 2
Call Inc(a)
WScript.Echo a
' expect: 3
Function Twice(v)
    Twice = v * 2
End Function
WScript.Echo Twice(21), Twice(Twice(2))
' expect: 42 8
Function Early(v)
    Early = "start"
    If v Then Exit Function
    Early = "end"
End Function
WScript.Echo Early(True), Early(False)
' expect: start end
Function Fact(n)
    If n <= 1 Then Fact = 1 Else Fact = n * Fact(n - 1)
End Function
WScript.Echo Fact(10)
' expect: 3628800
Function NoResult()
End Function
WScript.Echo IsEmpty(NoResult())
' expect: True
Dim g
g = "global"
Sub ShowGlobal()
    WScript.Echo g
    g = "changed"
End Sub
ShowGlobal
WScript.Echo g
' expect: global
' expect: changed
Sub Local()
    Dim g
    g = "local"
End Sub
Local
WScript.Echo g
' expect: changed
Sub Implicit()
    implicitLocal = 5
End Sub
Implicit
WScript.Echo IsEmpty(implicitLocal)
' expect: True
Sub TwoArgs(x, y)
    WScript.Echo x + y
End Sub
TwoArgs 1, 2
TwoArgs (1), 2
TwoArgs (1) + 1, 2
Call TwoArgs(3, 4)
' expect: 3
' expect: 3
' expect: 4
' expect: 7
Function Swap(ByRef p, ByRef q)
    Dim t : t = p : p = q : q = t
End Function
Dim m, n
m = "m" : n = "n"
Swap m, n
WScript.Echo m & n
' expect: nm
Function Later()
    Later = "defined below its use"
End Function
WScript.Echo Later
' expect: defined below its use
