' The menu of the study package, on the canvas window of the application player. Menudeck's
' members are reached without the object's name (GetTestListing is Menudeck.GetTestListing).
Const Learning = "Learning run (feedback and answers shown)"
Const Simulation = "Simulation (as in the exam)"
Dim folders(4)

Sub OnStart()
    Dim parts, i, n, top
    frmcanvas.Caption = GetPackageTitle()
    frmcanvas.Width = 7800
    frmcanvas.Height = 4800
    AddLabel "lblTitle", GetPackageTitle(), 240, 7200
    AddLabel "lblCopyright", GetPackageCopyright(), 540, 7200
    parts = Split(GetTestListing(), vbTab)
    top = 1080
    For i = 0 To UBound(parts) - 1 Step 2
        If n < 4 Then
            n = n + 1
            folders(n) = CLng(parts(i + 1))
            frmcanvas.CreateControl "button", "cmdTest" & n
            Control("cmdTest" & n).Caption = parts(i)
            Control("cmdTest" & n).Move 240, top, 2400, 495
            AddLabel "lblTest" & n, GetQuestionCount(folders(n)) & " questions: " & _
                     Replace(GetCategoryListing(folders(n)), vbTab, " "), top + 120, 4800
            Control("lblTest" & n).Left = 2880
            top = top + 720
        End If
    Next
    AddLabel "lblResult", "Choose a test.", top + 240, 7200
End Sub

' A control of the canvas by its name.
Function Control(name)
    Set Control = Eval("frmcanvas." & name)
End Function

Sub AddLabel(name, caption, top, width)
    frmcanvas.CreateControl "label", name
    Control(name).Caption = caption
    Control(name).Move 240, top, width, 300
End Sub

Sub frmcanvas_cmdTest1_click()
    RunTest 1
End Sub

Sub frmcanvas_cmdTest2_click()
    RunTest 2
End Sub

Sub frmcanvas_cmdTest3_click()
    RunTest 3
End Sub

Sub frmcanvas_cmdTest4_click()
    RunTest 4
End Sub

' The mode from a popup menu, then the run on a copy of the test and its result record.
Sub RunTest(n)
    Dim mode, record
    mode = ShowPopupMenu(Learning & "," & Simulation & ",,Cancel", _
                         Control("cmdTest" & n).Left, _
                         Control("cmdTest" & n).Top + 495)
    If mode = Learning Then
        record = RunLearningMode(folders(n), "Rule" & vbCrLf & "Use All" & vbCrLf, _
                                 True, True, True, True, True, True, False)
    ElseIf mode = Simulation Then
        record = RunSimulationMode(folders(n))
    Else
        Exit Sub
    End If
    If record = "False" Or record = "" Then
        frmcanvas.lblResult.Caption = "The test did not run to its end."
    Else
        frmcanvas.lblResult.Caption = Between(record, "<test>", "</test>") & ", " & _
            Between(record, "<desc>", "</desc>") & ": score " & Between(record, "<score>", "</score>")
    End If
End Sub

' The text between two tags of the result record
' <record><score>..</score><test>..</test><desc>..</desc></record>.
Function Between(text, opening, closing)
    Dim first, last
    first = InStr(text, opening)
    last = InStr(text, closing)
    Between = ""
    If first > 0 And last > first Then
        Between = Mid(text, first + Len(opening), last - first - Len(opening))
    End If
End Function
