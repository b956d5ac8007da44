' Scripting.Dictionary as scripts use it: word counts, removal, text compare, errors.
Option Explicit
Dim d, w, k, words
Set d = CreateObject("Scripting.Dictionary")
words = Split("the cat and the dog and the bird", " ")
For Each w In words
    If d.Exists(w) Then
        d(w) = d(w) + 1
    Else
        d.Add w, 1
    End If
Next
WScript.Echo d.Count, TypeName(d)
For Each k In d.Keys
    WScript.Echo k & "=" & d.Item(k)
Next
d.Remove "cat"
WScript.Echo Join(d.Keys, ","), UBound(d.Items)
d.Key("dog") = "puppy"
WScript.Echo Join(d.Keys, ","), d("puppy")
WScript.Echo IsEmpty(d("missing")), d.Count
On Error Resume Next
d.Add "the", 0
WScript.Echo Err.Number, Err.Description
Err.Clear
d.Remove "nothing"
WScript.Echo Err.Number, Err.Description
Err.Clear
On Error GoTo 0
Dim t
Set t = CreateObject("Scripting.Dictionary")
t.CompareMode = vbTextCompare
t.Add "Key", "v"
WScript.Echo t.Exists("KEY"), t("kEy")
Set t("obj") = d
WScript.Echo t("obj").Count
d.RemoveAll
WScript.Echo d.Count
On Error Resume Next
Dim bad
Set bad = CreateObject("No.Such.Thing")
WScript.Echo Err.Number, Err.Description
