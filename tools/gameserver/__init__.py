"""The local game server: the game server's paths answered from one SQLite file.

store.py keeps the state, rules.py the game's rules and catalogues,
handlers.py answers each path, transport.py speaks HTTP; tools/game_server.py is the
command that starts it.
"""
