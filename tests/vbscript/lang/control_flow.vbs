' If, Select Case, loops and Exit.
Dim i, n, s
For i = 1 To 3
    If i = 1 Then
        WScript.Echo "one"
    ElseIf i = 2 Then
        WScript.Echo "two"
    Else
        WScript.Echo "other"
    End If
Next
' expect: one
' expect: two
' expect: other
If 1 > 2 Then WScript.Echo "bad" Else WScript.Echo "single-line else"
' expect: single-line else
If True Then WScript.Echo "a" : WScript.Echo "b"
' expect: a
' expect: b
For i = 10 To 1 Step -3 : s = s & i & " " : Next
WScript.Echo s
' expect: 10 7 4 1 
s = ""
For i = 0.5 To 2 Step 0.5 : s = s & i & ";" : Next
WScript.Echo s
' expect: 0.5;1;1.5;2;
For i = 1 To 0 : WScript.Echo "never" : Next
WScript.Echo "after empty loop", i
' expect: after empty loop 1
n = 0
Do While n < 3 : n = n + 1 : Loop
WScript.Echo n
' expect: 3
Do Until n = 0 : n = n - 1 : Loop
WScript.Echo n
' expect: 0
Do : n = n + 1 : Loop While n < 5
WScript.Echo n
' expect: 5
Do : n = n + 1 : Loop Until n >= 5
WScript.Echo n
' expect: 6
Do
    n = n + 1
    If n = 9 Then Exit Do
Loop
WScript.Echo n
' expect: 9
While n > 0 : n = n - 2 : Wend
WScript.Echo n
' expect: -1
For i = 1 To 100
    If i = 4 Then Exit For
Next
WScript.Echo i
' expect: 4
Sub Classify(v)
    Select Case v
        Case 1, 2
            WScript.Echo v, "small"
        Case 3 To 5, 7
            WScript.Echo v, "medium"
        Case "x"
            WScript.Echo v, "letter"
        Case Is > 10
            WScript.Echo v, "large"
        Case Else
            WScript.Echo v, "else"
    End Select
End Sub
Classify 2
Classify 4
Classify 7
Classify 11
Classify "x"
Classify 6
' expect: 2 small
' expect: 4 medium
' expect: 7 medium
' expect: 11 large
' expect: x letter
' expect: 6 else
For i = 1 To 3
    For n = 1 To 3
        If n = 2 Then Exit For
        s = i & n
    Next
Next
WScript.Echo s
' expect: 31
