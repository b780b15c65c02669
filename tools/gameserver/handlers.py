"""The game-server paths: each takes the request's parameters and answers the
payload, or raises Refused with the envelope's code and message. A handler
runs inside its request's transaction, so a refusal changes nothing."""

import json
import secrets

from gameserver import rules

OK = 200
ALREADY_CREDITED = 304       # the after-play of a run credited before
REFUSED = 400                # a request the account does not allow
UNKNOWN_MEMBER = 401
UNKNOWN_PATH = 404
CONFLICT = 409               # a social-network account bound to another game account
RECEIPT_REFUSED = 312        # the store's transaction is to be finished: it will never be credited


class Refused(Exception):
    def __init__(self, code, message):
        super().__init__(message)
        self.code = code
        self.message = message


class Context:
    """What every handler may use besides the database."""

    def __init__(self, clock, catalogue, social, base_url, receipt_key):
        self.clock = clock
        self.catalogue = catalogue
        self.social = social
        self.base_url = base_url
        self.receipt_key = receipt_key


# --- parameters ---------------------------------------------------------------

def text_param(params, name, default=None):
    value = params.get(name, default)
    if value is None:
        raise Refused(REFUSED, "MISSING_PARAMETER " + name)
    if not isinstance(value, str):
        raise Refused(REFUSED, "BAD_PARAMETER " + name)
    return value


def int_param(params, name, default=None, low=0, high=rules.INT32_MAX):
    text = text_param(params, name, None if default is None else str(default))
    digits = text[1:] if text.startswith("-") else text
    if not digits.isascii() or not digits.isdigit() or len(digits) > 10:
        raise Refused(REFUSED, "BAD_PARAMETER " + name)
    value = int(text)
    if not low <= value <= high:
        raise Refused(REFUSED, "BAD_PARAMETER " + name)
    return value


def social_id_param(params, name):
    """A social-network or messenger id in the local social network's format."""
    value = text_param(params, name)
    if not rules.is_social_id(value):
        raise Refused(REFUSED, "BAD_PARAMETER " + name)
    return value


def in_range(total):
    """An account's count after a change; one that would leave the fields'
    32-bit range refuses the request, so nothing is cut short unseen."""
    if not 0 <= total <= rules.INT32_MAX:
        raise Refused(REFUSED, "OUT_OF_RANGE")
    return total


def float_param(params, name):
    text = text_param(params, name)
    try:
        value = float(text)
    except ValueError:
        raise Refused(REFUSED, "BAD_PARAMETER " + name) from None
    if not 0.0 <= value < 1e9:
        raise Refused(REFUSED, "BAD_PARAMETER " + name)
    return value


# --- members ------------------------------------------------------------------

def member_row(db, seq):
    return db.execute("SELECT * FROM member WHERE seq = ? AND retired = 0", (seq,)).fetchone()


def caller(db, params, name="memberSeq"):
    """The member the request speaks for; unknown or retired members are refused."""
    row = member_row(db, int_param(params, name, low=1))
    if row is None:
        raise Refused(UNKNOWN_MEMBER, "UNKNOWN_MEMBER")
    return row


def create_member(ctx, db, kind, device_id, device_name, social_id=None, nick_name=""):
    now = ctx.clock.now_ms()
    new = rules.NEW_MEMBER
    free = ctx.catalogue.free_items()
    character = next((seq for seq in free if seq < 100), 0)
    pet = next((seq for seq in free if 100 <= seq < 200), 0)
    cursor = db.execute(
        "INSERT INTO member (kind, device_id, device_name, social_id, nick_name, lv, exp, coin, gem, life_count,"
        " life_restored_ms, last_character, last_pet, created_ms) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        (kind, device_id, device_name, social_id, nick_name, new["lv"], new["exp"], new["coin"], new["gem"],
         new["life_count"], now, character, pet, now))
    seq = cursor.lastrowid
    if not nick_name:
        db.execute("UPDATE member SET nick_name = ? WHERE seq = ?", ("Guest %d" % seq, seq))
    db.executemany("INSERT INTO inventory (member_seq, stuff_seq) VALUES (?, ?)", [(seq, item) for item in free])
    return member_row(db, seq)


def refresh_lives(ctx, db, row):
    count, restored = rules.refreshed_lives(row["life_count"], row["life_restored_ms"], ctx.clock.now_ms())
    if (count, restored) != (row["life_count"], row["life_restored_ms"]):
        db.execute("UPDATE member SET life_count = ?, life_restored_ms = ? WHERE seq = ?", (count, restored, row["seq"]))
    return count, restored


def weekly_score(db, seq, week):
    found = db.execute("SELECT score FROM weekly_score WHERE member_seq = ? AND week = ?", (seq, week)).fetchone()
    return found["score"] if found else 0


def picture_url(ctx, seq):
    return "%spicture/%d.png" % (ctx.base_url, seq)


def record(ctx, db, row, viewer=None):
    """The account record as the game reads it: every value a text."""
    seq = row["seq"]
    week = rules.week_of(ctx.clock.now_ms())
    owned = [item["stuff_seq"] for item in
             db.execute("SELECT stuff_seq FROM inventory WHERE member_seq = ?", (seq,)).fetchall()]
    mails = db.execute("SELECT COUNT(*) AS n FROM mail WHERE to_member = ? AND accepted_ms IS NULL",
                       (seq,)).fetchone()["n"]
    fields = {
        "memberSeq": seq, "nickName": row["nick_name"], "picture": picture_url(ctx, seq),
        "lv": row["lv"], "exp": row["exp"], "coin": row["coin"], "gem": row["gem"],
        "currentScore": weekly_score(db, seq, week), "allTimeHighScore": row["all_time_high"],
        "mailBoxCount": mails, "lifeCount": row["life_count"], "lifeRestoredTime": row["life_restored_ms"],
        "lastUsedCharacterSeq": row["last_character"], "lastUsedPetSeq": row["last_pet"],
        "lastUsedMagicItemSeq1": row["last_magic1"], "lastUsedMagicItemSeq2": row["last_magic2"],
        "lastUsedMagicItemSeq3": row["last_magic3"], "lastGetGemRewardTime": row["last_gem_reward_ms"],
        "receiveFriendPassedNotification": row["friend_passed_notification"],
        "characterCnt": sum(1 for item in owned if item < 100),
        "petCnt": sum(1 for item in owned if 100 <= item < 200),
    }
    if viewer is not None:
        sent = db.execute("SELECT sent_ms FROM life_send WHERE from_member = ? AND to_member = ?",
                          (viewer, seq)).fetchone()
        fields["lifeRequestTimestamp"] = sent["sent_ms"] if sent else 0
        if row["kind"] == "F":
            fields["platformType"], fields["socialId"] = "F", row["social_id"]
        elif row["kind"] == "M":
            fields["friend_id"] = row["social_id"]
    return {key: str(value) for key, value in fields.items()}


def own_record(ctx, db, row):
    refresh_lives(ctx, db, row)
    return record(ctx, db, member_row(db, row["seq"]))


def friend_rows(ctx, db, row):
    """The player's friends who play: social-network friends with an account."""
    if row["kind"] != "F":
        return []
    ids = sorted(ctx.social.friends_of(row["social_id"]))
    if not ids:
        return []
    marks = ",".join("?" * len(ids))
    return db.execute("SELECT * FROM member WHERE kind = 'F' AND retired = 0 AND social_id IN (%s) ORDER BY seq"
                      % marks, ids).fetchall()


def update_device(db, seq, params):
    db.execute("UPDATE member SET device_name = ?, push_token = ? WHERE seq = ?",
               (params.get("deviceName", "") if isinstance(params.get("deviceName"), str) else "",
                params.get("pushToken", "") if isinstance(params.get("pushToken"), str) else "", seq))


# --- member paths -------------------------------------------------------------

def guest_user_info(ctx, db, params):
    device = text_param(params, "deviceId", "")
    stored = int_param(params, "memberSeq", 0)
    row = member_row(db, stored) if stored > 0 else None
    if row is not None and row["kind"] != "G":
        row = None  # a number moved to the social network is no guest's any more
    if row is None and device:
        row = db.execute("SELECT * FROM member WHERE kind = 'G' AND retired = 0 AND device_id = ? "
                         "ORDER BY seq DESC LIMIT 1", (device,)).fetchone()
    if row is None:
        row = create_member(ctx, db, "G", device, text_param(params, "deviceName", ""))
    update_device(db, row["seq"], params)
    return own_record(ctx, db, row)


def member_of_social_id(db, kind, social_id):
    return db.execute("SELECT * FROM member WHERE kind = ? AND retired = 0 AND social_id = ?",
                      (kind, social_id)).fetchone()


def social_login(ctx, db, params, kind, id_name, nick_name):
    """The account of a social-network ('F') or messenger ('M') id, made at its first login."""
    social_id = social_id_param(params, id_name)
    row = member_of_social_id(db, kind, social_id)
    if row is None:
        row = create_member(ctx, db, kind, text_param(params, "deviceId", ""), text_param(params, "deviceName", ""),
                            social_id, nick_name(social_id))
    update_device(db, row["seq"], params)
    return own_record(ctx, db, row)


def social_user_info(ctx, db, params):
    return social_login(ctx, db, params, "F", "fbUid", lambda social_id: ctx.social.name_of(social_id) or "Player")


def init_member(ctx, db, params):
    # The messenger platform knows the player's name; the game shows it, not the record's.
    return social_login(ctx, db, params, "M", "messengerId", lambda messenger_id: messenger_id)


def friend_list(ctx, db, params):
    row = caller(db, params)
    return {"friendList": [record(ctx, db, friend, row["seq"]) for friend in friend_rows(ctx, db, row)]}


def friend_info(ctx, db, params):
    row = caller(db, params)
    asked = params.get("friendList", [])
    entries = [entry for entry in asked if isinstance(entry, dict)] if isinstance(asked, list) else []
    friends = []
    for friend_id in [social_id_param(entry, "friendId") for entry in entries]:
        friend = member_of_social_id(db, "M", friend_id)
        if friend is not None and friend["seq"] != row["seq"]:
            friends.append(record(ctx, db, friend, row["seq"]))
    return {"friendList": friends}


def friend_ids(ctx, db, params):
    row = caller(db, params)
    return {"ids": [{"memberSeq": str(friend["seq"]), "memberFbUid": friend["social_id"]}
                    for friend in friend_rows(ctx, db, row)]}


def sync_friends(ctx, db, params):
    caller(db, params)
    ctx.social.reload()
    return {}


def migration_check(ctx, db, params):
    row = member_of_social_id(db, "F", social_id_param(params, "socialUid"))
    return record(ctx, db, row) if row is not None else {}


def migration_to_social(ctx, db, params):
    social_id = social_id_param(params, "fbUid")
    kept = caller(db, params)
    retired_seq = int_param(params, "disableMemberSeq", 0)
    bound = member_of_social_id(db, "F", social_id)
    retired = member_row(db, retired_seq) if retired_seq > 0 else None
    if retired_seq > 0 and (retired is None or retired_seq == kept["seq"]):
        raise Refused(UNKNOWN_MEMBER, "UNKNOWN_MEMBER")
    # Only the guest and the social-network account's own game account take part.
    for row in (kept, retired):
        if row is not None and row["kind"] != "G" and (bound is None or row["seq"] != bound["seq"]):
            raise Refused(CONFLICT, "LOGIN_CONFLICT")
    if bound is not None and bound["seq"] not in (kept["seq"], retired_seq):
        raise Refused(CONFLICT, "LOGIN_CONFLICT")
    if retired is not None:
        db.execute("UPDATE member SET retired = 1, social_id = NULL WHERE seq = ?", (retired_seq,))
    if kept["kind"] == "G":
        db.execute("UPDATE member SET kind = 'F', social_id = ?, nick_name = ? WHERE seq = ?",
                   (social_id, ctx.social.name_of(social_id) or kept["nick_name"], kept["seq"]))
    update_device(db, kept["seq"], params)
    return own_record(ctx, db, member_row(db, kept["seq"]))


def inventory(ctx, db, params):
    row = caller(db, params)
    items = db.execute("SELECT stuff_seq FROM inventory WHERE member_seq = ? ORDER BY stuff_seq",
                       (row["seq"],)).fetchall()
    return {"inventoryItemList": [str(item["stuff_seq"]) for item in items]}


def last_week_winners(ctx, db, params):
    row = caller(db, params)
    week = rules.week_of(ctx.clock.now_ms()) - 1
    entries = []
    for member in [row] + friend_rows(ctx, db, row):
        score = weekly_score(db, member["seq"], week)
        if score > 0:
            entries.append((score, member))
    entries.sort(key=lambda entry: (-entry[0], entry[1]["seq"]))
    winners = []
    for ranking, (score, member) in enumerate(entries, 1):
        if ranking <= 3 or member["seq"] == row["seq"]:
            winners.append({"ranking": str(ranking), "memberSeq": str(member["seq"]),
                            "nick_name": member["nick_name"], "score": str(score),
                            "picture": picture_url(ctx, member["seq"]), "lv": str(member["lv"])})
    return {"lastWeekWinerList": winners}


# --- runs -----------------------------------------------------------------------

def owns(db, seq, stuff_seq):
    return db.execute("SELECT 1 FROM inventory WHERE member_seq = ? AND stuff_seq = ?", (seq, stuff_seq)).fetchone()


def before_play(ctx, db, params):
    row = caller(db, params)
    character = int_param(params, "characterSeq")
    pet = int_param(params, "petSeq")
    boosts = [int_param(params, "magicItem%dSeq" % slot, 0) for slot in (1, 2, 3)]
    for item in (character, pet):
        if item != 0 and not owns(db, row["seq"], item):
            raise Refused(REFUSED, "NOT_OWNED")
    cost = 0
    for boost in boosts:
        if boost == 0:
            continue
        item = ctx.catalogue.stuff_item(boost)
        if item is None or item.get("stuffType") != "B" or int(item.get("buyType", 0)) != 1:
            raise Refused(REFUSED, "UNKNOWN_STUFF")
        cost += int(item.get("price", 0))
    if row["coin"] < cost:
        raise Refused(REFUSED, "NOT_ENOUGH_MONEY")
    count, restored = refresh_lives(ctx, db, row)
    if count < 1:
        raise Refused(REFUSED, "NO_LIFE")
    now = ctx.clock.now_ms()
    if count == rules.MAX_LIVES:
        restored = now  # the next life counts from this run's start
    life_key = secrets.token_hex(16)
    db.execute("UPDATE member SET life_count = ?, life_restored_ms = ?, coin = coin - ?, last_character = ?,"
               " last_pet = ?, last_magic1 = ?, last_magic2 = ?, last_magic3 = ? WHERE seq = ?",
               (count - 1, restored, cost, character, pet, boosts[0], boosts[1], boosts[2], row["seq"]))
    db.execute("INSERT INTO play (life_key, member_seq, started_ms) VALUES (?, ?, ?)", (life_key, row["seq"], now))
    return {"lifeKey": life_key, "lifeCount": str(count - 1), "lifeRestoredTime": str(restored),
            "remainderCoin": str(row["coin"] - cost)}


def after_play(ctx, db, params):
    row = caller(db, params)
    life_key = text_param(params, "lifeKey")
    score = int_param(params, "score")
    coins = int_param(params, "earnedCoin")
    exp = int_param(params, "earnedExp")
    play_time = float_param(params, "playTime")
    play = db.execute("SELECT * FROM play WHERE life_key = ? AND member_seq = ?", (life_key, row["seq"])).fetchone()
    if play is None:
        raise Refused(REFUSED, "UNKNOWN_LIFE_KEY")
    if play["credited_ms"] is not None:
        raise Refused(ALREADY_CREDITED, "ALREADY_CREDITED")
    now = ctx.clock.now_ms()
    total_exp = in_range(row["exp"] + exp)
    level, level_gems, level_coins = ctx.catalogue.level_ups(row["lv"], total_exp)
    db.execute("UPDATE member SET coin = ?, gem = ?, exp = ?, lv = ?, all_time_high = MAX(all_time_high, ?)"
               " WHERE seq = ?",
               (in_range(row["coin"] + coins + level_coins), in_range(row["gem"] + level_gems),
                total_exp, level, score, row["seq"]))
    db.execute("UPDATE play SET credited_ms = ?, score = ?, coin = ?, exp = ?, play_time = ? WHERE life_key = ?",
               (now, score, coins, exp, play_time, life_key))
    # The week of the run's start counts: a run over the week's end is last week's.
    week = rules.week_of(play["started_ms"])
    db.execute("INSERT INTO weekly_score (member_seq, week, score) VALUES (?, ?, ?) ON CONFLICT (member_seq, week)"
               " DO UPDATE SET score = MAX(score, excluded.score)", (row["seq"], week, score))
    return {"lv": str(level), "exp": str(total_exp)}


# --- lives and the mailbox ------------------------------------------------------

def send_life(ctx, db, params):
    row = caller(db, params)
    if int_param(params, "fromMemberSeq") != row["seq"]:
        raise Refused(REFUSED, "NOT_YOUR_LIFE")
    to_seq = int_param(params, "toMemberSeq")
    if to_seq not in {friend["seq"] for friend in friend_rows(ctx, db, row)}:
        raise Refused(REFUSED, "NOT_A_FRIEND")
    now = ctx.clock.now_ms()
    sent = db.execute("SELECT sent_ms FROM life_send WHERE from_member = ? AND to_member = ?",
                      (row["seq"], to_seq)).fetchone()
    if sent is not None and now - sent["sent_ms"] < rules.LIFE_SEND_WAIT_MILLIS:
        raise Refused(REFUSED, "TOO_SOON")
    db.execute("INSERT INTO mail (to_member, from_member, message_type, request_id, sent_ms) VALUES (?, ?, 1, ?, ?)",
               (to_seq, row["seq"], text_param(params, "requestId", ""), now))
    db.execute("INSERT INTO life_send (from_member, to_member, sent_ms) VALUES (?, ?, ?) ON CONFLICT"
               " (from_member, to_member) DO UPDATE SET sent_ms = excluded.sent_ms", (row["seq"], to_seq, now))
    return {}


def accept_life(ctx, db, params):
    row = caller(db, params)
    mail = int_param(params, "mailBoxSeq", low=1)
    taken = db.execute("UPDATE mail SET accepted_ms = ? WHERE seq = ? AND to_member = ? AND accepted_ms IS NULL",
                       (ctx.clock.now_ms(), mail, row["seq"]))
    if taken.rowcount != 1:
        raise Refused(REFUSED, "UNKNOWN_MAIL")
    count, restored = refresh_lives(ctx, db, row)
    db.execute("UPDATE member SET life_count = ? WHERE seq = ?", (in_range(count + 1), row["seq"]))
    return {"lifeCount": str(count + 1), "lifeRestoredTime": str(restored)}


def mail_list(ctx, db, params):
    row = caller(db, params)
    mails = db.execute("SELECT * FROM mail WHERE to_member = ? AND accepted_ms IS NULL ORDER BY seq",
                       (row["seq"],)).fetchall()
    return {"mailList": [{"seq": str(mail["seq"]), "mailBoxSeq": str(mail["seq"]),
                          "fromMemberSeq": str(mail["from_member"]), "messageType": str(mail["message_type"]),
                          "requestId": mail["request_id"], "sendTime": str(mail["sent_ms"])}
                         for mail in mails]}


# --- shop ---------------------------------------------------------------------------

def stuff_list(ctx, db, params):
    fields = ("stuffType", "buyType", "price", "slotPriority", "qty", "stuffStatus")
    return {"stuffList": [dict({"seq": seq}, **{name: str(item.get(name, "")) for name in fields})
                          for seq, item in ctx.catalogue.stuff.items()]}


# What shop/buyStuff.vq sells: characters, pets, coin packs and life packs.
SOLD_BY_BUY_STUFF = ("C", "P", "I", "L")


def buy_stuff(ctx, db, params):
    row = caller(db, params)
    seq = int_param(params, "stuffSeq")
    item = ctx.catalogue.stuff_item(seq)
    if item is None:
        raise Refused(REFUSED, "UNKNOWN_STUFF")
    kind = item.get("stuffType")
    # Off sale as the catalogue says, or a boost, which the run that uses it pays for.
    if int(item.get("stuffStatus", 0)) == 0 or kind not in SOLD_BY_BUY_STUFF:
        raise Refused(REFUSED, "NOT_FOR_SALE")
    wallet = {1: "coin", 2: "gem"}.get(int(item.get("buyType", 0)))
    price = int(item.get("price", 0))
    # The game must ask the catalogue's price, and the wallet must hold it.
    if wallet is None or int_param(params, "price") != price or row[wallet] < price:
        raise Refused(REFUSED, "NOT_ENOUGH_MONEY")
    if kind in ("C", "P") and owns(db, row["seq"], seq):
        raise Refused(REFUSED, "ALREADY_OWNED")
    db.execute("UPDATE member SET %s = %s - ? WHERE seq = ?" % (wallet, wallet), (price, row["seq"]))
    qty = max(int(item.get("qty", 0)), 0)
    if kind == "I":
        paid = member_row(db, row["seq"])
        db.execute("UPDATE member SET coin = ? WHERE seq = ?", (in_range(paid["coin"] + qty), row["seq"]))
    elif kind == "L":
        count, _ = refresh_lives(ctx, db, member_row(db, row["seq"]))
        db.execute("UPDATE member SET life_count = ? WHERE seq = ?", (in_range(count + qty), row["seq"]))
    else:
        db.execute("INSERT OR IGNORE INTO inventory (member_seq, stuff_seq) VALUES (?, ?)", (row["seq"], seq))
    after = member_row(db, row["seq"])
    return {"remainderGem": str(after["gem"]), "remainderCoin": str(after["coin"])}


def cash_item_list(ctx, db, params):
    fields = ("productId", "cashPrice", "imgTag", "itemType", "slotPriority")
    return {"cashItemList": [dict({"seq": seq}, **{name: str(item.get(name, "")) for name in fields})
                             for seq, item in ctx.catalogue.cash_items.items()]}


def _credit_receipt(ctx, db, params, receipt):
    row = caller(db, params)
    verified = rules.verify_receipt(receipt, ctx.receipt_key)
    seq, pack = ctx.catalogue.pack_of_product(verified[1]) if verified else (None, None)
    if pack is None or pack.get("itemType") not in ("C", "G"):
        raise Refused(RECEIPT_REFUSED, "INVALID_RECEIPT")
    asked = params.get("cashItemSeq")
    if isinstance(asked, str) and asked and asked != seq:
        raise Refused(RECEIPT_REFUSED, "INVALID_RECEIPT")
    wallet = "coin" if pack["itemType"] == "C" else "gem"
    transaction = verified[0]
    credited = db.execute("SELECT member_seq FROM purchase WHERE transaction_id = ?", (transaction,)).fetchone()
    if credited is not None and credited["member_seq"] != row["seq"]:
        raise Refused(RECEIPT_REFUSED, "RECEIPT_USED")
    if credited is None:
        amount = max(int(pack.get("amount", 0)), 0)
        db.execute("UPDATE member SET %s = ? WHERE seq = ?" % wallet, (in_range(row[wallet] + amount), row["seq"]))
        db.execute("INSERT INTO purchase (transaction_id, member_seq, product_id, amount, credited_ms)"
                   " VALUES (?, ?, ?, ?, ?)", (transaction, row["seq"], verified[1], amount, ctx.clock.now_ms()))
    # A resent receipt of this player's is answered like the first time, without a second credit.
    return {"resultAmount": str(member_row(db, row["seq"])[wallet]), "itemType": pack["itemType"]}


def buy_cash_item(ctx, db, params):
    return _credit_receipt(ctx, db, params, text_param(params, "receipt"))


def buy_signed_cash_item(ctx, db, params):
    # The signed-data stores: the local store's receipt travels as the signed data.
    return _credit_receipt(ctx, db, params, text_param(params, "signedData"))


def error_report(path):
    def handle(ctx, db, params):
        row = caller(db, params)
        db.execute("INSERT INTO error_report (member_seq, path, params, reported_ms) VALUES (?, ?, ?, ?)",
                   (row["seq"], path, json.dumps(params, sort_keys=True), ctx.clock.now_ms()))
        return {}
    return handle


def reward(wallet):
    def handle(ctx, db, params):
        row = caller(db, params)
        origin = text_param(params, "fromWhere")
        # What the video said it gave: checked, though the origin decides what is paid.
        int_param(params, "amount")
        amount = rules.VIDEO_REWARDS.get(origin)
        if amount is None:
            raise Refused(REFUSED, "UNKNOWN_REWARD")
        total = in_range(row[wallet] + amount)
        db.execute("UPDATE member SET %s = ? WHERE seq = ?" % wallet, (total, row["seq"]))
        db.execute("INSERT INTO reward (member_seq, wallet, amount, from_where, given_ms) VALUES (?, ?, ?, ?, ?)",
                   (row["seq"], wallet, total - row[wallet], origin, ctx.clock.now_ms()))
        return {"amount": str(total - row[wallet])}
    return handle


# --- the rest ---------------------------------------------------------------------------

def friend_passed_notification(ctx, db, params):
    row = caller(db, params)
    flag = int_param(params, "flag", high=1)
    db.execute("UPDATE member SET friend_passed_notification = ? WHERE seq = ?", (flag, row["seq"]))
    return {}


def server_time(ctx, db, params):
    now = ctx.clock.now_ms()
    return {"timeMillis": str(now), "nextResetTime": str(rules.week_start_ms(rules.week_of(now) + 1))}


def nothing(ctx, db, params):
    return {}


HANDLERS = {
    "member/guestDefaultUserInfo.vq": guest_user_info,
    "member/defaultUserInfo.vq": social_user_info,
    "member/initMember.vq": init_member,
    "member/friendList.vq": friend_list,
    "member/friendInfo.vq": friend_info,
    "member/myFacebookFriendIds.vq": friend_ids,
    "member/syncFacebookFriend.vq": sync_friends,
    "member/migrationCheck.vq": migration_check,
    "member/migrationToFacebook.vq": migration_to_social,
    "member/myInventoryItem.vq": inventory,
    "member/lastWeekWiner.vq": last_week_winners,
    "game/beforePlay.vq": before_play,
    "game/afterPlay.vq": after_play,
    "game/sendLife.vq": send_life,
    "game/acceptLife.vq": accept_life,
    "game/myMailList.vq": mail_list,
    "shop/stuffList.vq": stuff_list,
    "shop/buyStuff.vq": buy_stuff,
    "reward/giveMeCoinRequest.vq": reward("coin"),
    "reward/giveMeGemRequest.vq": reward("gem"),
    "push/receiveFriendPassedNotification.vq": friend_passed_notification,
    "check/serverTime.vq": server_time,
    "check/webServerCheck.vq": nothing,
    "chkeck/cryptoCheck.vq": nothing,
}
for _path in ("shop/cashItemList.vq", "shop/appleCashItemList.vq", "shop/gpCashItemList.vq",
              "shop/googleCashItemList.vq"):
    HANDLERS[_path] = cash_item_list
HANDLERS["shop/buyCashItem.vq"] = buy_cash_item
HANDLERS["shop/buyAppleCashItem.vq"] = buy_cash_item
HANDLERS["shop/buyGpCashItem.vq"] = buy_signed_cash_item
HANDLERS["shop/buyGoogleCashItem.vq"] = buy_signed_cash_item
for _path in ("shop/errorReporting.vq", "shop/errorReportingApple.vq", "shop/errorReportingGoogle.vq"):
    HANDLERS[_path] = error_report(_path)
