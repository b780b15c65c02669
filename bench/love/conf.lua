-- The sprite benchmark's LÖVE peer: a window it never shows (it draws into a
-- canvas), no vsync, and only the modules it uses.
function love.conf(t)
    t.window.title = "sprites"
    t.window.width = 64
    t.window.height = 64
    t.window.vsync = 0
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
    t.modules.touch = false
    t.modules.video = false
end
