' A syntax error stops the script before anything runs.
WScript.Echo "never printed"
If x Then
    WScript.Echo "no End If"
' expect-error: compilation error
