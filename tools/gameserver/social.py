"""Who is whose friend: the local social network's files (SocialNetwork.json of
each player's data home) stand in for the social network's servers."""

import json
import os
import threading

from gameserver import rules


class SocialGraph:
    """Friendships between social-network ids, both ways, and the names the
    files give. A file is read again once it changed, and when a player asks to sync."""

    def __init__(self, paths=()):
        self._paths = list(paths)
        self._lock = threading.Lock()
        self._friends = {}
        self._names = {}
        self._stamps = None
        self.problems = []
        self.reload()

    def _file_stamps(self):
        stamps = []
        for path in self._paths:
            try:
                status = os.stat(path)
                stamps.append((status.st_mtime_ns, status.st_size, status.st_ino))
            except OSError:
                stamps.append(None)
        return stamps

    def _reload_when_changed(self):
        """A file written (or made) since it was read is read again."""
        if self._file_stamps() != self._stamps:
            self.reload()

    def reload(self):
        stamps = self._file_stamps()
        friends, names, problems = {}, {}, []
        for path in self._paths:
            try:
                with open(path, encoding="utf-8") as source:
                    document = json.load(source)
            except (OSError, ValueError) as error:
                problems.append("%s: left out: %s" % (path, error))
                continue
            if not isinstance(document, dict):
                problems.append("%s: left out: not a JSON object" % path)
                continue
            me = document.get("me") if isinstance(document.get("me"), dict) else {}
            own = me.get("id")
            if not rules.is_social_id(own):
                problems.append("%s: left out: no usable \"me\" id" % path)
                continue
            if isinstance(me.get("name"), str):
                names[own] = me["name"]
            for entry in document.get("friends", []) if isinstance(document.get("friends"), list) else []:
                if not isinstance(entry, dict) or entry.get("id") == own:
                    continue
                if not rules.is_social_id(entry.get("id")):
                    problems.append("%s: a friend without a usable id is left out" % path)
                    continue
                other = entry["id"]
                friends.setdefault(own, set()).add(other)
                friends.setdefault(other, set()).add(own)
                if isinstance(entry.get("name"), str):
                    names.setdefault(other, entry["name"])
        with self._lock:
            self._friends, self._names, self.problems, self._stamps = friends, names, problems, stamps

    def friends_of(self, social_id):
        self._reload_when_changed()
        with self._lock:
            return set(self._friends.get(social_id, ()))

    def name_of(self, social_id):
        self._reload_when_changed()
        with self._lock:
            return self._names.get(social_id)
