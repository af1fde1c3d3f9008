// The running game's states: the numbers passed to cGamePlay::SetState. The numbers are fixed (the
// state switch, the triggers and the board control agree on them); outside 0..GS_COUNT-1 a number is
// only stored.
#pragma once

enum eGameState
{
    GS_NONE = 0,                      // nothing: construction, reset, and the end of states 13, 14 and 30
    GS_START_SINGLE_PLAYER = 1,       // single-player start
    GS_START_GROUP_PLAY = 2,          // group-play start (three humans)
    GS_START_MIXED_PLAY = 3,          // mixed-play start (humans and computer opponents)
    GS_START_PLAY_COMPUTER = 4,       // play against two computer opponents
    GS_START_CLUE_OF_THE_DAY = 5,     // clue-of-the-day start
    GS_NEXT_ROUND = 6,                // the next round begins (or the wrap-up after the final)
    GS_CLUE_OF_THE_DAY_SCREEN = 7,    // the clue of the day's game screen
    GS_ROUND_MESSAGE = 8,             // after the start-of-round popup: hidden wager notice or category title
    GS_FILL_BOARD = 9,                // the board fills in
    GS_OPEN_QUESTION = 10,            // a clue picked: its question window opens
    GS_OPEN_ZARUZ_UDIDIZA = 11,       // a hidden wager clue picked: its animation opens
    GS_OPEN_ANSWER = 12,              // a buzz accepted: the answer window opens
    GS_GOOD_ANSWER_SHOWN = 13,        // the good-answer popup opened
    GS_BAD_ANSWER_SHOWN = 14,         // the bad-answer popup opened
    GS_CLUE_DONE = 15,                // a clue is over: back to the board (or the round's end)
    GS_JUDGE = 16,                    // judge the current seat's response
    GS_UNUSED_17 = 17,                // nothing
    GS_ADVANCE_TO_FINAL = 18,         // the final round's wagers are in: on to the final question
    GS_TIE_BREAK = 19,                // a tie-break is set up and announced
    GS_TIE_BREAK_ANSWERS = 20,        // a tie-break response given
    GS_TIE_BREAK_RESULTS = 21,        // the tie-break's results
    GS_CLUE_OF_THE_DAY_QUESTION = 22, // the clue of the day's question opens
    GS_END_GAME_WIN = 23,             // the end-of-game win popup opened
    GS_END_GAME_LOST = 24,            // the end-of-game lost popup opened
    GS_TIE_BREAK_CATEGORY = 25,       // the tie-break's category title
    GS_TIE_BREAK_QUESTION = 26,       // the tie-break's question window opens
    GS_EARLY_PRESS = 27,              // a seat pressed too early: locked out for now
    GS_LOCK_OUT_ENDED = 28,           // a seat's lock-out ended: it may buzz again
    GS_PICK_CLUE = 29,                // the board's cursor cell is picked
    GS_HOVER_CLUE = 30,               // the board's cursor is over a cell
    GS_BOARD_IDLE = 31,               // the cursor left the cells
    GS_BOARD_FILLED = 32,             // the fill animation ended: the category reveal opens
    GS_CATEGORIES_SHOWN = 33,         // the category reveal ended: play starts
    GS_TO_MAIN_MENU = 34,             // leave the game for the menu
    GS_PLAY_AGAIN = 35,               // restart the same mode
    GS_SET_AI_ANSWER_TIME = 36,       // a question window opened: the computer seats' buzz times
    GS_AI_BUZZ = 37,                  // a computer seat buzzed in
    GS_AI_CHOOSE = 38,                // whether a computer seat chooses the next clue
    GS_AI_PICK = 39,                  // a computer seat picks its clue
    GS_ZARUZ_UDIDIZA_WAGER = 40,      // the hidden wager's wager entry opened
    GS_AI_ZARUZ_UDIDIZA_WAGER = 41,   // a computer seat wagers on the hidden wager clue
    GS_FINAL_WAGER = 42,              // the final round's wager entry for a computer seat
    GS_AI_FINAL_WAGER = 43,           // a computer seat wagers in the final round
    GS_COUNT = 44                     // the number of states
};
