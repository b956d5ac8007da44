' A class field resized by ReDim inside a method, default properties with arguments,
' Property Let with arguments, methods returning Me, Exit Property.
Class List
    Private items()
    Private n
    Private Sub Class_Initialize()
        n = 0
        ReDim items(0)
    End Sub
    Public Default Property Get Item(i)
        Item = items(i)
    End Property
    Public Property Let Item(i, v)
        items(i) = v
    End Property
    Public Sub Add(v)
        ReDim Preserve items(n)
        items(n) = v
        n = n + 1
    End Sub
    Public Property Get Count()
        Count = n
    End Property
    Public Function Self()
        Set Self = Me
    End Function
    Public Property Get Early()
        Early = 1
        Exit Property
        Early = 2
    End Property
End Class
Dim l
Set l = New List
l.Add "a"
l.Add "b"
l(1) = "B"
l.Item(0) = "A"
WScript.Echo l.Count, l(0), l.Item(1), l.Self.Count, l.Early
' expect: 2 A B 2 1
Function Pair()
    Pair = Array(10, 20)
End Function
WScript.Echo Pair()(1), UBound(Pair)
' expect: 20 1
Call WScript.Echo("call", "form")
' expect: call form
WScript.Echo(1)
' expect: 1
