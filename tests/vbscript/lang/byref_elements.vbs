Dim i
' An array element passed to a ByRef parameter is passed by reference (only object
' properties and expressions are copied).
Sub Bump(x)
    x = x + 1
End Sub
Sub Swap(x, y)
    Dim tmp
    tmp = x : x = y : y = tmp
End Sub
Dim arr, fixed(2), grid(1, 1)
arr = Array(1, 2, 3)
Bump arr(1)
WScript.Echo "byref array element:", Join(arr, ",")
' expect: byref array element: 1,3,3
fixed(0) = 10
For i = 0 To 2 : Bump fixed(i) : Next
WScript.Echo "byref elements of a fixed array:", fixed(0), fixed(1), fixed(2)
' expect: byref elements of a fixed array: 11 1 1
Bump grid(1, 0) : Bump grid(1, 0)
WScript.Echo "byref element of a 2-d array:", grid(1, 0)
' expect: byref element of a 2-d array: 2
arr = Array("p", "q")
Swap arr(0), arr(1)
WScript.Echo "swap array elements:", Join(arr, "")
' expect: swap array elements: qp

' The same through a method call, through Execute, and when the procedure drops the array.
Class Bumper
    Sub Bump(x)
        x = x + 1
    End Sub
End Class
Dim counter
Set counter = New Bumper
arr = Array(1, 2, 3)
counter.Bump arr(1)
Execute "counter.Bump arr(0)"
WScript.Echo "byref element through a method and execute:", Join(arr, ",")
' expect: byref element through a method and execute: 2,3,3
Sub DropArray(x)
    arr = Empty
    x = 5
End Sub
arr = Array(1, 2, 3)
DropArray arr(2)
WScript.Echo "array dropped during the call:", TypeName(arr)
' expect: array dropped during the call: Empty

' An element given by value to a member or a procedure found when the call runs keeps what the
' procedure wrote into the array meanwhile; given by reference, it takes the parameter's value.
Dim cells(2), holder
Class Keeper
    Sub TakeCopy(ByVal x) : cells(1) = "set inside" : x = "copy" : End Sub
    Sub TakeRef(x) : x = "through the reference" : End Sub
End Class
Set holder = New Keeper
cells(1) = "before" : holder.TakeCopy cells(1)
WScript.Echo cells(1)
' expect: set inside
cells(1) = "before" : holder.TakeRef cells(1)
WScript.Echo cells(1)
' expect: through the reference
ExecuteGlobal "Sub MadeLater(ByVal x) : cells(1) = ""made later"" : End Sub"
cells(1) = "before" : MadeLater cells(1)
WScript.Echo cells(1)
' expect: made later
