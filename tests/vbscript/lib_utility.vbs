' A small utility in the style of public scripts: a class wrapping a Dictionary, CSV parsing
' with RegExp, sorting, error handling and formatted output.
Option Explicit
SetLocale "en-us"

Class Inventory
    Private items_
    Private Sub Class_Initialize()
        Set items_ = CreateObject("Scripting.Dictionary")
        items_.CompareMode = vbTextCompare
    End Sub
    Public Sub AddLine(line)
        Dim re, m, name, qty, price
        Set re = New RegExp
        re.Pattern = "^\s*""?([^"",]+)""?\s*,\s*(\d+)\s*,\s*([\d.]+)\s*$"
        If Not re.Test(line) Then Err.Raise vbObjectError + 1, "Inventory", "Bad line: " & line
        Set m = re.Execute(line)(0)
        name = Trim(m.SubMatches(0))
        qty = CLng(m.SubMatches(1))
        price = CDbl(m.SubMatches(2))
        If items_.Exists(name) Then
            items_(name) = Array(items_(name)(0) + qty, price)
        Else
            items_.Add name, Array(qty, price)
        End If
    End Sub
    Public Property Get Count()
        Count = items_.Count
    End Property
    Public Function Names()
        Dim keys, i, j, t
        keys = items_.Keys
        For i = 0 To UBound(keys) - 1
            For j = i + 1 To UBound(keys)
                If StrComp(keys(i), keys(j), vbTextCompare) > 0 Then
                    t = keys(i): keys(i) = keys(j): keys(j) = t
                End If
            Next
        Next
        Names = keys
    End Function
    Public Function Total(name)
        Dim entry
        entry = items_(name)
        Total = entry(0) * entry(1)
    End Function
End Class

Dim inv, lines, line, n
Set inv = New Inventory
lines = Split("Widget, 3, 2.50|""Gadget"",1,10|widget,2,2.5|bad line here|Bolt, 100, 0.05", "|")
On Error Resume Next
For Each line In lines
    inv.AddLine line
    If Err.Number <> 0 Then
        WScript.Echo "skipped (" & (Err.Number - vbObjectError) & "): " & Err.Description
        Err.Clear
    End If
Next
On Error GoTo 0
WScript.Echo inv.Count & " items"
For Each n In inv.Names
    WScript.Echo Left(n & Space(8), 8) & Right(Space(10) & FormatCurrency(inv.Total(n)), 10)
Next
WScript.Echo "Total: " & FormatNumber(inv.Total("WIDGET") + inv.Total("gadget") + inv.Total("bolt"), 2)
