local Accumulator = {}
Accumulator.__index = Accumulator
function Accumulator.new() return setmetatable({total = 0}, Accumulator) end
function Accumulator:add(n) self.total = self.total + n end
function Accumulator:getTotal() return self.total end
local acc = Accumulator.new()
for i = 1, 1000000 do acc:add(i) end
print(acc:getTotal())
