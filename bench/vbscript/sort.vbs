' fill an array with pseudo-random numbers and sort it (insertion into a heap sort)
Dim n, a(), i, seed
n = 100000
ReDim a(n - 1)
seed = 12345
For i = 0 To n - 1
    seed = (seed * 1103 + 12345) Mod 1000003
    a(i) = seed
Next

Sub SiftDown(arr, start, last)
    Dim root, child, t
    root = start
    Do While root * 2 + 1 <= last
        child = root * 2 + 1
        If child + 1 <= last Then
            If arr(child) < arr(child + 1) Then child = child + 1
        End If
        If arr(root) < arr(child) Then
            t = arr(root) : arr(root) = arr(child) : arr(child) = t
            root = child
        Else
            Exit Do
        End If
    Loop
End Sub

Sub HeapSort(arr, count)
    Dim start, last, t
    For start = (count - 2) \ 2 To 0 Step -1
        SiftDown arr, start, count - 1
    Next
    For last = count - 1 To 1 Step -1
        t = arr(0) : arr(0) = arr(last) : arr(last) = t
        SiftDown arr, 0, last - 1
    Next
End Sub

HeapSort a, n
Dim ok : ok = True
For i = 1 To n - 1
    If a(i - 1) > a(i) Then ok = False
Next
WScript.Echo ok, a(0), a(n - 1)
