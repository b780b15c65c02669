"""What the shops' packs give, read from the data tables that the offline and
the local game server sell from, so that a pack's picture shows its figure."""

import os

from contentkit.sources import read_script_data

_DATA = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "data")


def coin_packs():
    """(seq, coins) of every coin pack of the stuff catalogue."""
    stuff = read_script_data(os.path.join(_DATA, "OfflineStuffList.json"))
    return [(int(seq), int(item["qty"])) for seq, item in sorted(stuff.items()) if item.get("stuffType") == "I"]


def cash_packs(item_type):
    """(picture name, amount) of every real-money pack of the type: "C" coins, "G" gems."""
    packs = read_script_data(os.path.join(_DATA, "OfflineCashItemList.json"))
    return [(item["imgTag"], int(item["amount"])) for _, item in sorted(packs.items())
            if item.get("itemType") == item_type]


def figure(amount):
    """The amount as the shop writes numbers: a comma every three digits."""
    return "{:,}".format(amount)
