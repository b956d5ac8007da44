' The runner's WScript object.
WScript.Echo WScript.Arguments.Count, WScript.Arguments(0), WScript.Arguments.Item(1)
' expect: 2 arg1 arg two
Dim a, s
For Each a In WScript.Arguments : s = s & "[" & a & "]" : Next
WScript.Echo s
' expect: [arg1][arg two]
WScript.StdOut.Write "no newline "
WScript.StdOut.WriteLine "then newline"
' expect: no newline then newline
WScript.Echo "a", 1, True
' expect: a 1 True
WScript.Echo
' expect:
WScript.Echo WScript.ScriptName
' expect: wscript_host.vbs
WScript.Quit 0
WScript.Echo "not reached"
