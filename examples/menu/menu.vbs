' The menu of the study package. Menudeck's members are reached without the object's name
' (GetTestListing is Menudeck.GetTestListing).
Const Learning = "Learning run (feedback and answers shown)"
Const Simulation = "Simulation (as in the exam)"

Sub OnStart()
    Dim chosen, mode
    Do
        chosen = ChooseTest()
        If chosen = 0 Then Exit Do
        mode = ShowPopupMenu(Learning & "," & Simulation & ",,Back to the list", 600, 600)
        If mode = Learning Then
            ShowResult RunLearningMode(chosen, "Rule" & vbCrLf & "Use All" & vbCrLf, _
                                       True, True, True, True, True, True, False)
        ElseIf mode = Simulation Then
            ShowResult RunSimulationMode(chosen)
        End If
    Loop
End Sub

' The list of tests with their questions and categories; the folder number typed, or 0 to leave.
Function ChooseTest()
    Dim parts, i, text, answer
    parts = Split(GetTestListing(), vbTab)
    text = GetPackageTitle() & vbCrLf & GetPackageCopyright() & vbCrLf & vbCrLf
    For i = 0 To UBound(parts) - 1 Step 2
        text = text & parts(i + 1) & "  " & parts(i) & " (" & GetQuestionCount(parts(i + 1)) & _
               " questions: " & Replace(GetCategoryListing(parts(i + 1)), vbTab, " ") & ")" & vbCrLf
    Next
    answer = InputBox(text & vbCrLf & "Type the number of a test, or leave it empty to close.", _
                      GetPackageTitle(), "1")
    ChooseTest = 0
    If IsNumeric(answer) Then
        If CLng(answer) >= 1 And CLng(answer) <= GetTestCount() Then ChooseTest = CLng(answer)
    End If
End Function

' The result record: <record><score>..</score><test>..</test><desc>..</desc></record>.
Sub ShowResult(record)
    If record = "False" Or record = "" Then Exit Sub
    MsgBox Between(record, "<test>", "</test>") & vbCrLf & Between(record, "<desc>", "</desc>") & _
           vbCrLf & "Score: " & Between(record, "<score>", "</score>"), vbInformation, "Result"
End Sub

Function Between(text, opening, closing)
    Dim first, last
    first = InStr(text, opening)
    last = InStr(text, closing)
    Between = ""
    If first > 0 And last > first Then
        Between = Mid(text, first + Len(opening), last - first - Len(opening))
    End If
End Function
