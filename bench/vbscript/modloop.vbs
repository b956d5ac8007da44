' Mod, \, And and Or on Integers and Longs in a loop of 300,000 turns (globals).
Dim i, s
s = 0
For i = 1 To 300000
    s = (s + (i Mod 7) + (i \ 3)) And 65535
    s = s Or (i Mod 5)
Next
WScript.Echo s
