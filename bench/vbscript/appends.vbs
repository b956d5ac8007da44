' Linear string building: for three kinds of append chains, the time of building a
' 100,000-piece string over that of a 10,000-piece one (about 10 when building is linear).
Class Buffer
    Public buf
    Property Let Add(piece)
        Me.buf = Me.buf & piece & ","
    End Property
End Class

Function Build(kind, count)
    Dim s, i, b
    s = ""
    Select Case kind
    Case 1
        For i = 1 To count : s = s & "x" : Next
    Case 2
        For i = 1 To count : s = s & "line" & vbCrLf : Next
    Case 3
        Set b = New Buffer
        b.buf = ""
        For i = 1 To count : b.Add = "p" : Next
        s = b.buf
    End Select
    Build = Len(s)
End Function

' Seconds a build of `count` pieces takes (the best of `rounds` builds would be too coarse for
' the clock: the mean of a run of them).
Function Seconds(kind, count, rounds)
    Dim t, r
    t = Timer
    For r = 1 To rounds : Build kind, count : Next
    Seconds = (Timer - t) / rounds
End Function

Dim kind, names, small, large
names = Array("", "s = s & x", "s = s & x & y", "Me.buf = Me.buf & x & y")
For kind = 1 To 3
    small = Seconds(kind, 10000, 50)
    large = Seconds(kind, 100000, 5)
    If small < 0.00001 Then small = 0.00001
    WScript.Echo names(kind) & ": 10^5/10^4 = " & FormatNumber(large / small, 1) & _
        " (" & FormatNumber(small * 1000, 2) & " ms / " & FormatNumber(large * 1000, 2) & " ms a build)"
Next
