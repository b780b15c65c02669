-- LÖVE as a game written on it would draw many sprites: one sprite batch,
-- every sprite set again each frame, drawn in one call into a canvas. It
-- answers the sprite benchmark's worker commands on descriptors 3 and 4, as
-- the benchmark's own workers do.
local ffi = require("ffi")
ffi.cdef [[
void glFinish(void);
typedef long time_t;
typedef int clockid_t;
struct timespec { time_t tv_sec; long tv_nsec; };
int clock_gettime(clockid_t clock, struct timespec* now);
]]
local gl = ffi.load("GL")

local CLOCK_MONOTONIC = 1
local CLOCK_PROCESS_CPUTIME_ID = 2
local CLOCK_THREAD_CPUTIME_ID = 3
local now = ffi.new("struct timespec")
local function microseconds(clock)
    ffi.C.clock_gettime(clock, now)
    return tonumber(now.tv_sec) * 1e6 + tonumber(now.tv_nsec) / 1e3
end

-- The case from the command line: --worker love COUNT SIZE WIDTH HEIGHT.
local function readCase()
    for i = 1, #arg do
        if arg[i] == "--worker" then
            return tonumber(arg[i + 2]), tonumber(arg[i + 3]), tonumber(arg[i + 4]), tonumber(arg[i + 5])
        end
    end
end

local count, size, width, height
local canvas, batch

local function setUp()
    count, size, width, height = readCase()
    if not count then
        return false
    end
    -- The benchmark's sprite, texel for texel as its spriteTexels makes it
    -- (first row at the top; alpha from half to fully opaque).
    local texels = love.image.newImageData(size, size)
    for y = 0, size - 1 do
        for x = 0, size - 1 do
            local i = y * size + x
            texels:setPixel(x, y, ((40 + i * 37) % 256) / 255, ((90 + i * 11) % 256) / 255, 200 / 255,
                (128 + (i * 5) % 128) / 255)
        end
    end
    local image = love.graphics.newImage(texels)
    image:setFilter("nearest", "nearest")
    canvas = love.graphics.newCanvas(width, height)
    batch = love.graphics.newSpriteBatch(image, count, "stream")
    love.graphics.setBlendMode("alpha", "alphamultiply")
    return true
end

local function frame(f)
    local half = size / 2
    batch:clear()
    for i = 0, count - 1 do
        -- LÖVE counts y down from the top.
        local x = (i * 7 + f) % width
        local y = (i * 13) % height
        batch:add(x - half, height - y - half)
    end
    love.graphics.setCanvas(canvas)
    love.graphics.clear(0, 0, 0, 0)
    love.graphics.draw(batch)
    love.graphics.setCanvas()
    love.graphics.flushBatch()
    gl.glFinish()
end

-- FNV-1a over the picture, rows from the bottom up, as the benchmark hashes.
local function pictureHash(data, withAlpha)
    local hash = ffi.new("uint64_t", 1469598103934665603ULL)
    local prime = ffi.new("uint64_t", 1099511628211ULL)
    local pointer = ffi.cast("const uint8_t*", data:getFFIPointer())
    for y = height - 1, 0, -1 do
        local row = y * width * 4
        for x = 0, width * 4 - 1 do
            if withAlpha or x % 4 ~= 3 then
                hash = bit.bxor(hash, pointer[row + x]) * prime
            end
        end
    end
    return (tostring(hash):gsub("ULL$", ""))
end

local function answer(command, ready)
    local words = {}
    for word in command:gmatch("%S+") do
        words[#words + 1] = word
    end
    local verb = words[1]
    if verb == "setup" then
        return ready and "ok" or "failed"
    end
    if not ready then
        return "failed"
    end
    if verb == "run" then
        local first, frames = tonumber(words[2]) or 0, tonumber(words[3]) or 1
        local wall, process, thread = microseconds(CLOCK_MONOTONIC), microseconds(CLOCK_PROCESS_CPUTIME_ID),
            microseconds(CLOCK_THREAD_CPUTIME_ID)
        for i = 0, frames - 1 do
            frame(first + i)
        end
        wall = (microseconds(CLOCK_MONOTONIC) - wall) / frames
        process = (microseconds(CLOCK_PROCESS_CPUTIME_ID) - process) / frames
        thread = (microseconds(CLOCK_THREAD_CPUTIME_ID) - thread) / frames
        return string.format("%f %f %f", wall, process, thread)
    end
    if verb == "picture" then
        frame(tonumber(words[2]) or 0)
        local data = canvas:newImageData()
        return pictureHash(data, true) .. " " .. pictureHash(data, false)
    end
    if verb == "memory" then
        return "0"
    end
    return "unknown"
end

function love.run()
    local ready = setUp()
    local commands = io.open("/dev/fd/3", "r")
    local answers = io.open("/dev/fd/4", "w")
    if not commands or not answers then
        return function() return 1 end
    end
    return function()
        local command = commands:read("*l")
        if not command or command == "" or command == "quit" then
            return 0
        end
        answers:write(answer(command, ready), "\n")
        answers:flush()
    end
end
