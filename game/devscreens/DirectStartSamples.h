#pragma once

namespace VRKLibrary {

// What a screen opened on its own is handed where its caller would hand it
// something before showing it. Each takes the screen's id and keeps what the
// screen was given already, but for the draw's result, whose only value in
// the game is 0.

// The shop's catalogues as the offline server sells them, which is what the
// start-up fetches from a game server.
void loadOfflineCatalogues();

// A run the player has just finished, its result kept on the player as the
// run's end keeps it: a score, coins and bonus combos, and the experience
// that takes the player up to the next level whose reward holds gems as
// well as coins (the player stood a level below it, short of that
// experience), so that every result page has figures to count and show.
void giveFinishedRun(int screenId);
// A friend the player has just passed in the weekly ranking (the player
// scoring above the friend).
void givePassedFriend(int screenId);
// The items the first level that unlocks anything unlocks.
void giveUnlockedItems(int screenId);
// The social network's game account that the player meets on moving there
// (the player's own, further on), and the player's account beside it, in the
// roles each login-conflict popup shows them.
void giveConflictingAccount(int screenId);
// The character shop's question before its first character on sale is bought.
void givePurchaseQuestion(int screenId);
// The character shop's word after a purchase.
void givePurchaseDone(int screenId);
// The shop's first character, in the state its card shows.
void giveShopDetail(int screenId);
// A notice of the kind the screen shows.
void giveNotice(int screenId);
// A draw's result of a few digits, which shows the figure's place.
void giveDrawResult(int screenId);

// The heart's flight as the lobby's Play starts it: its times now, its way
// from the lobby's life icon to its Play button once the lobby is up.
void giveLifeFlight(int screenId);
bool flyLifeFromTheLobby(int screenId);
// The tutorial on, as it is whenever the run's screens hold the tip overlay
// (the developer title switches it off).
void switchTutorialOn(int screenId);
// The tutorial off, as the developer title's test runs have it: a run shown
// under its HUD and popups alone has no tip overlay to stop it for a tip.
void switchTutorialOff(int screenId);
// Once the run, its HUD and the tip overlay are up and the course is laid
// under the runner: the tip of the first obstacle ahead, the run standing
// still under it as under every tip. False while the run is not that far.
bool showSampleTip(int screenId);
// Once the course is laid under the runner: the run stands still under the
// pause popup, the quit question (the pause popup hidden under it, as its
// Quit leaves it) or the network wait, as the game stops it before showing
// them. False while the run is not that far.
bool stopTheRunUnder(int screenId);

}  // namespace VRKLibrary
