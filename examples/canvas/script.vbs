' The runtime script of the canvas demo. The application player runs OnStart, then shows the
' canvas window; what is on it is up to this script.
Dim presses

Sub OnStart()
    frmcanvas.Caption = "Velmora canvas demo"
    frmcanvas.Width = 6000
    frmcanvas.Height = 4200
    frmcanvas.CreateControl "image", "logo"
    frmcanvas.logo.Move 240, 240, 3600, 2400
    frmcanvas.CreateControl "button", "cmdHello"
    frmcanvas.cmdHello.Caption = "Hello"
    frmcanvas.cmdHello.Move 4080, 240, 1560, 600
    frmcanvas.CreateControl "label", "lblClock"
    frmcanvas.lblClock.Move 4080, 1080, 1560, 300
    frmcanvas.CreateControl "label", "lblKeys"
    frmcanvas.lblKeys.Caption = "Press a key."
    frmcanvas.lblKeys.Move 240, 2880, 5400, 300
End Sub

Sub On_frmCanvas_Load()
    frmcanvas.lblClock.Caption = Time
    frmcanvas.EventTimer.Interval = 1000
    frmcanvas.EventTimer.Enabled = True
End Sub

Sub on_frmcanvas_eventtimer()
    frmcanvas.lblClock.Caption = Time
End Sub

Sub On_frmCanvas_KeyPress(KeyCode, Shift)
    presses = presses + 1
    frmcanvas.lblKeys.Caption = "Key code " & KeyCode & ", shift state " & Shift & _
                                " (" & presses & " keys so far)"
End Sub

Sub frmcanvas_cmdHello_click()
    MsgBox "Hello from the canvas. Close the window to end.", vbInformation, "Velmora canvas demo"
End Sub
