' Mod, \, /, And, Or on variables of each numeric kind: the result types and values of the
' language's rules (promotion past the type's range, errors on a zero divisor).
Dim i, j, l, m, d, t, f, big
i = CInt(7) : j = CInt(-2) : l = CLng(100000) : m = CLng(-2147483647) - 1
d = 2.5 : t = True : f = False : big = CInt(-32768)
Sub Show(v)
    WScript.Echo TypeName(v) & " " & v
End Sub
Show i Mod j
' expect: Integer 1
Show l Mod i
' expect: Long 5
Show i \ j
' expect: Integer -3
Show big \ CInt(-1)
' expect: Long 32768
Show m \ CLng(-1)
' expect: Double 2147483648
Show i / j
' expect: Double -3.5
Show l / d
' expect: Double 40000
Show i And j
' expect: Integer 6
Show l Or i
' expect: Long 100007
Show t And f
' expect: Boolean False
Show t Or f
' expect: Boolean True
Show t And i
' expect: Integer 7
On Error Resume Next
Show i Mod 0
WScript.Echo Err.Number : Err.Clear
' expect: 11
Show i / (i - i)
WScript.Echo Err.Number : Err.Clear
' expect: 11
Show (i - i) / (i - i)
WScript.Echo Err.Number : Err.Clear
' expect: 6
