local s = 0
for i = 1, 300000 do
  s = (s + (i % 7) + (i // 3)) & 65535
  s = s | (i % 5)
end
print(s)
