' With keeps its object for the body's .member uses; leaving the block by Exit Do, Exit For,
' Exit Sub or an error leaves the enclosing With objects in force.
Class Box
    Public Name
End Class
Dim a, b, i, item
Set a = New Box : a.Name = "a"
Set b = New Box : b.Name = "b"
With a
    WScript.Echo .Name
    With b
        WScript.Echo .Name
    End With
    WScript.Echo .Name
End With
' expect: a
' expect: b
' expect: a
With a
    Do
        With b
            Exit Do
        End With
    Loop
    WScript.Echo "after Exit Do", .Name
    For i = 1 To 2
        With b
            With b
                Exit For
            End With
        End With
    Next
    WScript.Echo "after Exit For", .Name
    Do
        With b
            For Each item In Array(1, 2)
                Exit Do
            Next
        End With
    Loop
    WScript.Echo "after Exit Do in For Each", .Name
End With
' expect: after Exit Do a
' expect: after Exit For a
' expect: after Exit Do in For Each a
Sub Leave()
    With b
        Exit Sub
    End With
End Sub
With a
    Leave
    WScript.Echo "after Exit Sub", .Name
End With
' expect: after Exit Sub a
On Error Resume Next
With 5
    WScript.Echo "body after a non-object", Err.Number
End With
' expect: body after a non-object 424
Err.Clear
Dim none
Set none = Nothing
With none.Missing
    WScript.Echo "body after an error", Err.Number
    Err.Clear
    WScript.Echo .Name
    WScript.Echo "a member of the Empty object", Err.Number
End With
' expect: body after an error 424
' expect: a member of the Empty object 424
