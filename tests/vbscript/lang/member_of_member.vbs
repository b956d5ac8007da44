' obj.inner.name reads inner at every use (a property, a field, a member of Me or of the With
' object, a host object's member) and reaches name on the object read: an object put in its
' place between reads is the one reached. Failures are those of the two steps.
Class Part
    Public Name
    Public Sub Greet()
        WScript.Echo "hello from " & Name
    End Sub
End Class
Class Holder
    Public Field
    Public Reads
    Private mPart
    Public Property Get Child()
        Reads = Reads + 1
        Set Child = mPart
    End Property
    Public Property Set Child(p)
        Set mPart = p
    End Property
    Public Function Both()
        Both = Me.Child.Name & "+" & Me.Field.Name
    End Function
End Class
Function NewPart(name)
    Set NewPart = New Part
    NewPart.Name = name
End Function

Dim h, i, s
Set h = New Holder
Set h.Child = NewPart("a")
Set h.Field = NewPart("f")
WScript.Echo h.Child.Name, h.Field.Name, h.Both()
' expect: a f a+f
For i = 1 To 3
    Set h.Child = NewPart("p" & i)
    s = s & h.Child.Name
    h.Field.Name = "g" & i
    s = s & h.Field.Name & " "
Next
WScript.Echo s & h.Reads
' expect: p1g1 p2g2 p3g3 5
h.Child.Greet
Call h.Field.Greet()
' expect: hello from p3
' expect: hello from g3
With h
    WScript.Echo .Child.Name & .Field.Name
End With
' expect: p3g3
WScript.Echo WScript.Arguments.Count
' expect: 2

On Error Resume Next
h.Field = 5
s = h.Field.Name
WScript.Echo "not an object:", Err.Number
Err.Clear
Set h.Child = Nothing
s = h.Child.Name
WScript.Echo "Nothing:", Err.Number
Err.Clear
s = h.Missing.Name
WScript.Echo "no such member:", Err.Number
Err.Clear
Set h.Field = NewPart("x")
s = h.Field.Missing
WScript.Echo "no such member of the inner object:", Err.Number
Err.Clear
s = WScript.Nothing.Count
WScript.Echo "no such host member:", Err.Number
' expect: not an object: 424
' expect: Nothing: 424
' expect: no such member: 438
' expect: no such member of the inner object: 438
' expect: no such host member: 438
