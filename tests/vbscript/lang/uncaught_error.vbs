' An error without a handler ends the script with the error record.
WScript.Echo "start"
' expect: start
Dim x
x = "abc" * 2
WScript.Echo "never"
' expect-error: Type mismatch
