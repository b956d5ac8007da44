Class Accumulator
    Private mTotal
    Private Sub Class_Initialize()
        mTotal = 0
    End Sub
    Public Sub Add(n)
        mTotal = mTotal + n
    End Sub
    Public Property Get Total()
        Total = mTotal
    End Property
End Class
Dim acc, i
Set acc = New Accumulator
For i = 1 To 1000000
    acc.Add i
Next
WScript.Echo acc.Total
