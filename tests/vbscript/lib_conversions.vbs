' Numbers: conversion, rounding, checks and math.
WScript.Echo CInt(2.5), CInt(3.5), CInt(-2.5), CLng(1.5), Round(2.5), Round(3.5), Round(2.675, 2), Round(-1.5)
WScript.Echo Fix(-2.7), Int(-2.7), Int(2.7), Abs(-3), Sgn(-7), Sgn(0)
WScript.Echo Hex(255), Hex(-1), Hex(-40000), Oct(8), Hex("16")
WScript.Echo CDbl("1,234.5"), CDbl("  12  "), CDbl("&HFF"), CDbl("1e3")
WScript.Echo IsNumeric("12"), IsNumeric("1e5"), IsNumeric("abc"), IsNumeric(""), IsNumeric(Empty), IsNumeric("&H10")
WScript.Echo 1/3, 1E+16, 1.5E-07, 100000000000000, 0.0001
WScript.Echo Sqr(16), Exp(0), Log(1), Atn(0), Cos(0), Sin(0), Tan(0)
WScript.Echo TypeName(Abs(-3)), TypeName(Round(2.5)), TypeName(Int("3.5")), TypeName(Fix(CInt(3)))
Randomize 1
Dim r: r = Rnd
WScript.Echo (r >= 0 And r < 1), Rnd(-1) = Rnd(-1)
On Error Resume Next
Dim x
x = Sqr(-1)
WScript.Echo Err.Number, Err.Description
Err.Clear
x = CInt(40000)
WScript.Echo Err.Number, Err.Description
