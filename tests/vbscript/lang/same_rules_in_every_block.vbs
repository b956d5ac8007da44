' The same expression gives the same result in every kind of block: a parenthesised literal is
' a literal, so the string compares as a number.
Dim s, x, i, item, lits
s = "3"
WScript.Echo s < (5), s < 5, s < -(-5), "3" < (5), s = (3)
' expect: True True True True True
With New RegExp : WScript.Echo s < (5) : End With
' expect: True
Select Case 1 : Case 1 : WScript.Echo s < (5) : End Select
' expect: True
For Each item In Array(1) : WScript.Echo s < (5) : Next
' expect: True
For i = 1 To 1 : WScript.Echo s < (5) : Next
' expect: True
Do : WScript.Echo s < (5) : Exit Do : Loop
' expect: True
While i = 2 : WScript.Echo s < (5) : i = 3 : Wend
' expect: True
If s < (5) Then WScript.Echo "if"
' expect: if
Select Case True
Case s < (5) : WScript.Echo "case"
End Select
' expect: case
Sub InProc(t)
    With New RegExp
        Select Case t
        Case t
            For Each item In Array(1)
                WScript.Echo t < (5), t < (1)
            Next
        End Select
    End With
End Sub
InProc s
' expect: True False
' a variable on both sides: the number is the smaller
x = 5
WScript.Echo s < x, s < (x)
' expect: False False
With New RegExp : WScript.Echo s < x, s < (x) : End With
' expect: False False
