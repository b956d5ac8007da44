' Classes: fields, properties, methods, default members, Me, New, Nothing, Is,
' Class_Initialize and Class_Terminate.
Class Person
    Public Name
    Private mAge
    Private Sub Class_Initialize()
        mAge = 0
        Name = "nobody"
    End Sub
    Private Sub Class_Terminate()
        WScript.Echo "bye " & Name
    End Sub
    Public Property Get Age()
        Age = mAge
    End Property
    Public Property Let Age(v)
        If v < 0 Then Err.Raise 5
        mAge = v
    End Property
    Public Function Describe()
        Describe = Name & " (" & Me.Age & ")"
    End Function
    Public Sub Birthday()
        Age = Age + 1
    End Sub
End Class

Dim p
Set p = New Person
WScript.Echo p.Describe()
' expect: nobody (0)
p.Name = "Ann"
p.Age = 41
p.Birthday
WScript.Echo p.Describe, TypeName(p), IsObject(p), VarType(p)
' expect: Ann (42) Person True 9
Dim q
Set q = p
WScript.Echo q Is p, q Is Nothing, Nothing Is Nothing
' expect: True False True
Set q = Nothing
Set p = Nothing
' expect: bye Ann
WScript.Echo "after release"
' expect: after release

Class Box
    Private mItem
    Public Property Set Item(o)
        Set mItem = o
    End Property
    Public Property Get Item()
        Set Item = mItem
    End Property
    Public Default Property Get Value()
        Value = "box value"
    End Property
End Class
Dim b, inner
Set b = New Box
Set inner = New Box
Set b.Item = inner
WScript.Echo b.Item Is inner, b, "[" & b & "]"
' expect: True box value [box value]

Class Node
    Public NextNode, Data
End Class
Dim head, n, i
Set head = Nothing
For i = 1 To 3
    Set n = New Node
    n.Data = i
    Set n.NextNode = head
    Set head = n
Next
Dim s
Set n = head
Do Until n Is Nothing
    s = s & n.Data
    Set n = n.NextNode
Loop
WScript.Echo s
' expect: 321

Class Secret
    Private hidden
End Class
Dim x
Set x = New Secret
On Error Resume Next
x.hidden = 1
WScript.Echo Err.Number
' expect: 438
Err.Clear
Set p = New Person
p.Name = "Bob"
p.Age = -1
WScript.Echo Err.Number, p.Age
' expect: 5 0
Err.Clear
WScript.Echo p.Missing
WScript.Echo Err.Number
' expect: 438
Set p = Nothing
' expect: bye Bob
Dim u
u.Foo = 1
WScript.Echo Err.Number
' expect: 424
