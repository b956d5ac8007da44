' s = s & x & y ... grows the string in place, with the results of the full rules.
Dim s, t, n
s = "a" : t = s
s = s & "b" & 1 & Null & True
WScript.Echo s, t
' expect: ab1True a
s = s & s & "!"
WScript.Echo s
' expect: ab1Trueab1True!
n = Null
n = n & Null
WScript.Echo IsNull(n)
' expect: True
n = n & 2.5 & "x"
WScript.Echo n
' expect: 2.5x
Class Buffer
    Public buf
    Private text_
    Property Get Text : Text = text_ : End Property
    Property Let Text(v) : text_ = "[" & v & "]" : End Property
    Sub Add(x)
        Me.buf = Me.buf & x & ","
        Me.Text = Me.Text & x
    End Sub
End Class
Dim b, i
Set b = New Buffer
For i = 1 To 3 : b.Add i : Next
WScript.Echo b.buf, b.Text
' expect: 1,2,3, [[[1]2]3]
On Error Resume Next
Set b.buf = b
b.Add "z"
WScript.Echo Err.Number
' expect: 438
Set b.buf = Nothing ' the object held itself: let it go
