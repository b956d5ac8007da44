' Linear string building: three kinds of append chains, building a string of COUNT pieces
' ROUNDS times (the time of 100,000 pieces over that of 10,000 is about 10 when it is linear).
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

' appends.vbs KIND COUNT ROUNDS: ROUNDS builds of COUNT pieces (bench/vbscript/run times them).
Dim kind, count, rounds, r, length
kind = CInt(WScript.Arguments(0))
count = CLng(WScript.Arguments(1))
rounds = CLng(WScript.Arguments(2))
For r = 1 To rounds
    length = Build(kind, count)
Next
WScript.Echo length
