#pragma once

namespace VRKLibrary {

// The items of the run's play data by id. The hundreds group them: choices
// and the player at run start (2xx-4xx), rules and time (5xx), score (6xx),
// fever (7xx-8xx), letters (9xx), coins (10xx), experience (11xx), shields
// (12xx), level-up rewards (13xx) and revives (14xx).
enum EMainGamePlayData : int {
    MGPD_PLAY_MODE = 201,
    MGPD_LIFE_KEY = 211,
    MGPD_PLAYER_LEVEL = 301,
    MGPD_RANK_BEFORE = 302,
    MGPD_RANK_AFTER = 303,
    MGPD_BEST_SCORE_BEFORE = 304,
    MGPD_CHARACTER_SEQ = 401,
    MGPD_RELIEF_CHARACTER_SEQ = 402,
    MGPD_PET_SEQ = 403,
    MGPD_MAGIC_ITEM1_SEQ = 405,
    MGPD_MAGIC_ITEM2_SEQ = 406,
    MGPD_MAGIC_ITEM3_SEQ = 407,
    MGPD_END_RULE = 501,
    MGPD_TIME_LIMIT = 502,
    MGPD_RUN_TIME = 503,
    MGPD_NORMAL_TIME = 504,
    MGPD_ENERGY_MAX = 507,
    MGPD_ENERGY = 508,
    MGPD_ENERGY_UNIT = 512,
    MGPD_ENERGY_DRAIN = 513,
    MGPD_SCORE = 601,
    MGPD_FINAL_SCORE = 602,
    MGPD_INPUT_LOCKED = 701,
    MGPD_FEVER_MODE = 801,
    MGPD_BONUS_COMBO_COUNT = 802,
    MGPD_FEVER_DURATION = 803,
    MGPD_FEVER_ELAPSED = 804,
    MGPD_FEVER_PENALTY = 805,
    MGPD_START_FEVER_USED = 806,
    MGPD_BONUS_LETTERS = 901,
    MGPD_COINS = 1001,
    MGPD_FINAL_COINS = 1002,
    MGPD_RUN_EXP = 1101,
    MGPD_FINAL_EXP = 1102,
    MGPD_SHIELD_COUNT = 1201,
    MGPD_SHIELD_MAX = 1202,
    MGPD_LEVEL_UP_GEMS = 1301,
    MGPD_LEVEL_UP_COINS = 1302,
    MGPD_RESCUE_COUNT = 1401,
    MGPD_REVIVE_COUNT = 1411,
};

}  // namespace VRKLibrary
