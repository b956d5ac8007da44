' FileSystemObject: create, write, read, list, copy, move and delete in a temporary folder.
Option Explicit
Dim fso, root, f, ts, line, file, n
Set fso = CreateObject("Scripting.FileSystemObject")
root = fso.BuildPath(fso.GetSpecialFolder(2).Path, fso.GetTempName())
fso.CreateFolder root
WScript.Echo fso.FolderExists(root), fso.GetExtensionName("a\b.TXT"), fso.GetBaseName("c:\x\report.final.doc"), fso.GetFileName("c:\x\y.z"), fso.GetParentFolderName("c:\x\y.z")
Set ts = fso.CreateTextFile(fso.BuildPath(root, "Notes.txt"), True)
ts.WriteLine "first line"
ts.WriteLine "second line"
ts.Write "no newline"
ts.Close
Set ts = fso.OpenTextFile(root & "/notes.TXT", 1)
n = 0
Do While Not ts.AtEndOfStream
    line = ts.ReadLine
    n = n + 1
    WScript.Echo n & ": " & line
Loop
ts.Close
Set ts = fso.OpenTextFile(root & "\Notes.txt", 8)
ts.WriteLine ""
ts.WriteLine "appended"
ts.Close
WScript.Echo Replace(fso.OpenTextFile(root & "\Notes.txt").ReadAll, vbCrLf, "/")
fso.CopyFile root & "\Notes.txt", root & "\copy.txt"
fso.CreateFolder root & "\sub"
fso.MoveFile root & "\copy.txt", root & "\sub\"
WScript.Echo fso.FileExists(root & "\copy.txt"), fso.FileExists(root & "\SUB\COPY.TXT")
Set f = fso.GetFolder(root)
WScript.Echo f.Files.Count, f.SubFolders.Count, f.Name = fso.GetFileName(root)
For Each file In f.SubFolders("sub").Files
    WScript.Echo file.Name, file.Size
Next
On Error Resume Next
Set ts = fso.OpenTextFile(root & "\missing.txt")
WScript.Echo Err.Number, Err.Description
Err.Clear
fso.CreateFolder root
WScript.Echo Err.Number, Err.Description
Err.Clear
Set ts = fso.CreateTextFile(root & "\Notes.txt", False)
WScript.Echo Err.Number, Err.Description
Err.Clear
On Error GoTo 0
Dim drv
Set drv = fso.GetDrive("q:")
WScript.Echo drv.Path, drv.DriveLetter, drv.IsReady, drv.TotalSize > 0, drv.FreeSpace <= drv.TotalSize
On Error Resume Next
Set drv = fso.GetDrive("??")
WScript.Echo Err.Number, Err.Description
On Error GoTo 0
fso.DeleteFolder root
WScript.Echo fso.FolderExists(root)
