local n = 100000
local a = {}
local seed = 12345
for i = 0, n - 1 do
  seed = (seed * 1103 + 12345) % 1000003
  a[i] = seed
end
local function siftDown(arr, start, last)
  local root = start
  while root * 2 + 1 <= last do
    local child = root * 2 + 1
    if child + 1 <= last and arr[child] < arr[child + 1] then child = child + 1 end
    if arr[root] < arr[child] then
      arr[root], arr[child] = arr[child], arr[root]
      root = child
    else
      break
    end
  end
end
local function heapSort(arr, count)
  for start = (count - 2) // 2, 0, -1 do siftDown(arr, start, count - 1) end
  for last = count - 1, 1, -1 do
    arr[0], arr[last] = arr[last], arr[0]
    siftDown(arr, 0, last - 1)
  end
end
heapSort(a, n)
local ok = true
for i = 1, n - 1 do if a[i - 1] > a[i] then ok = false end end
print(ok, a[0], a[n - 1])
