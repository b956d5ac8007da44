' WScript.Shell: running commands and reading the environment.
Option Explicit
Dim sh, code
Set sh = CreateObject("WScript.Shell")
code = sh.Run("exit 7", 0, True)
WScript.Echo code
WScript.Echo sh.Run("true", 0, False)
WScript.Echo sh.ExpandEnvironmentStrings("%VBSLIB_UNSET_NAME%")
sh.Environment("Process")("VBSLIB_NAME") = "set"
WScript.Echo sh.ExpandEnvironmentStrings("[%VBSLIB_NAME%]"), sh.Environment("PROCESS").Item("VBSLIB_NAME")
Dim ex
Set ex = sh.Exec("echo out; echo err 1>&2; exit 4")
WScript.Echo ex.Status, ex.ExitCode, ex.StdOut.ReadLine, ex.StdErr.ReadAll = "err" & vbLf, ex.StdOut.AtEndOfStream
