local function add1(x) return x + 1 end
local s = 0
for i = 1, 100000 do s = add1(s) end
print(s)
