' The runtime script of the scripted demo. The question scripts in package.yaml add their own
' OnView and OnCorrect handlers; the client gives them the question's ID (OnView_1001).
Dim currentQuestion, seenLast, savedObjective

Sub OnStart()
    SetGlobalProperty "allow_legacy_vmscript", True
    SetGlobalProperty "correct_caption", "Well done"
    MsgBox "Welcome! This test reacts to what you do." & vbCrLf & _
           "Move the mouse over Next, answer, and try the End button.", _
           vbInformation, "Velmora scripted demo"
    ' An input dialog: the student's choice from a drop-down list goes on the result page.
    SessionVar.SetValue "confidence=" & UserInput.DropDownList( _
        "How sure are you of your geography?,Not sure,Fairly sure,Very sure")
End Sub

' Next always goes on; on the second question the script has a word first.
Sub main_cmdnext_click()
    If currentQuestion = "1002" Then
        MsgBox "Gold is ""aurum"" in Latin.", vbInformation, "Before you go on"
    End If
End Sub

' The End button does nothing until the last question has been seen.
Sub main_cmdend_click()
    If Not seenLast Then
        MsgBox "Please look at every question before you end the test.", vbExclamation, "Not yet"
        Globals.gHandlerDefault = False
    End If
End Sub

' A control event: the hint shows while the mouse is over Next.
Sub On_Main_cmdNext_MouseOver(x, y)
    savedObjective = main.lblObjective.Caption
    main.lblObjective.Caption = "Next saves your answer"
End Sub

Sub On_Main_cmdNext_MouseOut(x, y)
    main.lblObjective.Caption = savedObjective
End Sub

' At the end, the result as a page a teacher can open in a browser: dep/result.html in the
' package, with the score by category and every question with the student's answer.
Sub OnEnd()
    Dim fso, page
    Set fso = CreateObject("Scripting.FileSystemObject")
    Set page = fso.CreateTextFile(System.TestRootFolder & "result.html", True)
    page.WriteLine "<html><head><title>Velmora scripted demo: result</title></head><body>"
    page.WriteLine "<h1>Velmora scripted demo</h1>"
    ' The test script (test.vms) kept this in the session store when the test started.
    page.WriteLine "<p>Attempt: " & SessionVar.GetValue("attempt") & "</p>"
    ' OnStart kept the student's answer to the list choice.
    page.WriteLine "<p>Confidence: " & SessionVar.GetValue("confidence") & "</p>"
    page.WriteLine "<h2>Score by category</h2>"
    page.WriteLine Report.Category_HTML
    page.WriteLine "<h2>Your answers</h2>"
    page.WriteLine Report.Questions_All_HTML
    page.WriteLine "</body></html>"
    page.Close
    ' One line per run in dep/runs.log: the test, the score out of the score system and the
    ' feedback caption OnStart chose (FileTemplate, Str, Score and Globals at work).
    FileTemplate.AppendFile System.TestRootFolder & "runs.log", _
        Str.ToXML(Session.GetTestName, "test") & _
        Str.ToXML(Score.GetRoundedValue & "/" & Score.GetScoreSystem, "score") & _
        Str.ToXML(Globals.gCorrectCaption, "caption")
End Sub
