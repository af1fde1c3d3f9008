// The in-game triggers: the screen logic of a running game (game screen, board, round start,
// question and answer windows, wagers, final round, tie-break, end of round, wrap-up, pause and the
// animation test window), and their registration in the GUI's trigger table.
#pragma once

#include <string>

#include "engine/GUI.h"
#include "engine/ctrl_text.h"

class text;
class tQuandrixPlayer;

// Every in-game trigger in the order of registration: QX_GAME_TRIGGER(name).
#define QX_GAME_TRIGGERS                                                                                     \
    QX_GAME_TRIGGER(OnPressPrev)                                                                             \
    QX_GAME_TRIGGER(OnPressNext)                                                                             \
    QX_GAME_TRIGGER(InitGameScreen)                                                                          \
    QX_GAME_TRIGGER(PickPlayersAnim)                                                                         \
    QX_GAME_TRIGGER(OnTimerPlayIdleAnims)                                                                    \
    QX_GAME_TRIGGER(PickScreenJoystick)                                                                      \
    QX_GAME_TRIGGER(MoveScreenJoystick)                                                                      \
    QX_GAME_TRIGGER(GoToMainMenu)                                                                            \
    QX_GAME_TRIGGER(AIPickQuestion)                                                                          \
    QX_GAME_TRIGGER(StopAllSounds)                                                                           \
    QX_GAME_TRIGGER(OnSelectBoard)                                                                           \
    QX_GAME_TRIGGER(OnHoverBoard)                                                                            \
    QX_GAME_TRIGGER(HoverStartSound)                                                                         \
    QX_GAME_TRIGGER(PauseGame)                                                                               \
    QX_GAME_TRIGGER(BackToPauseGame)                                                                         \
    QX_GAME_TRIGGER(ResumeGame)                                                                              \
    QX_GAME_TRIGGER(EnableClosePause)                                                                        \
    QX_GAME_TRIGGER(InitCategoryScroll)                                                                      \
    QX_GAME_TRIGGER(CloseCategoryScroll)                                                                     \
    QX_GAME_TRIGGER(HideSkipCategoryScroll)                                                                  \
    QX_GAME_TRIGGER(InitActivePlayerWindow)                                                                  \
    QX_GAME_TRIGGER(InitNamesPopup)                                                                          \
    QX_GAME_TRIGGER(InitAdvanceToFinalQuandrixPopup)                                                         \
    QX_GAME_TRIGGER(EndAdvanceToFinalQuandrixPopup)                                                          \
    QX_GAME_TRIGGER(InitStartRound)                                                                          \
    QX_GAME_TRIGGER(CloseStartRound)                                                                         \
    QX_GAME_TRIGGER(PickMessage)                                                                             \
    QX_GAME_TRIGGER(InitHidden)                                                                              \
    QX_GAME_TRIGGER(CloseHidden)                                                                             \
    QX_GAME_TRIGGER(InitQuestion)                                                                            \
    QX_GAME_TRIGGER(CloseQuestion)                                                                           \
    QX_GAME_TRIGGER(EnablePlayersAnswers)                                                                    \
    QX_GAME_TRIGGER(OnEnablePlayers)                                                                         \
    QX_GAME_TRIGGER(OnGetPlayerAnswer)                                                                       \
    QX_GAME_TRIGGER(OnPressRespond)                                                                          \
    QX_GAME_TRIGGER(PassQuestion)                                                                            \
    QX_GAME_TRIGGER(OnQuestionTimeEnd)                                                                       \
    QX_GAME_TRIGGER(OnAIAnswer)                                                                              \
    QX_GAME_TRIGGER(PickQuestionJoystick)                                                                    \
    QX_GAME_TRIGGER(InitQuestionStatic)                                                                      \
    QX_GAME_TRIGGER(InitAnswer)                                                                              \
    QX_GAME_TRIGGER(AnswerJoystickKey)                                                                       \
    QX_GAME_TRIGGER(PickAnswerJoystick0)                                                                     \
    QX_GAME_TRIGGER(PickAnswerJoystick1)                                                                     \
    QX_GAME_TRIGGER(MoveAnswerJoystick)                                                                      \
    QX_GAME_TRIGGER(OnAIGetAnswer)                                                                           \
    QX_GAME_TRIGGER(CloseAnswer)                                                                             \
    QX_GAME_TRIGGER(OnShowResult)                                                                            \
    QX_GAME_TRIGGER(AnswerTimeOut)                                                                           \
    QX_GAME_TRIGGER(ResponseChange)                                                                          \
    QX_GAME_TRIGGER(ResponseSelect)                                                                          \
    QX_GAME_TRIGGER(MouseSelectResponse)                                                                     \
    QX_GAME_TRIGGER(InitPassQuestion)                                                                        \
    QX_GAME_TRIGGER(ClosePassQuestion)                                                                       \
    QX_GAME_TRIGGER(InitQuestionTimeOut)                                                                     \
    QX_GAME_TRIGGER(Reactions)                                                                               \
    QX_GAME_TRIGGER(CloseQuestionTimeOut)                                                                    \
    QX_GAME_TRIGGER(InitAnswerTimeOut)                                                                       \
    QX_GAME_TRIGGER(CloseAnswerTimeOut)                                                                      \
    QX_GAME_TRIGGER(InitGoodAnswer)                                                                          \
    QX_GAME_TRIGGER(CloseGoodAnswer)                                                                         \
    QX_GAME_TRIGGER(GoNext)                                                                                  \
    QX_GAME_TRIGGER(InitBadAnswer)                                                                           \
    QX_GAME_TRIGGER(CloseBadAnswer)                                                                          \
    QX_GAME_TRIGGER(ExitZaruzUdidizaAnimation)                                                               \
    QX_GAME_TRIGGER(OpenZUAnimation)                                                                         \
    QX_GAME_TRIGGER(CloseZUAnimation)                                                                        \
    QX_GAME_TRIGGER(InitZaruzUdidiza)                                                                        \
    QX_GAME_TRIGGER(OnSubmitZaruzUdidiza)                                                                    \
    QX_GAME_TRIGGER(AcceptPlayerValue)                                                                       \
    QX_GAME_TRIGGER(OnPressMinAmount)                                                                        \
    QX_GAME_TRIGGER(OnPressMaxAmount)                                                                        \
    QX_GAME_TRIGGER(AIZaruzUdidizaWager)                                                                     \
    QX_GAME_TRIGGER(AIZaruzUdidizaRespond)                                                                   \
    QX_GAME_TRIGGER(ZaruzUdidizaJoystickKey)                                                                 \
    QX_GAME_TRIGGER(SetZaruzUdidizaErrorMsg)                                                                 \
    QX_GAME_TRIGGER(EraseFirstZeroDouble)                                                                    \
    QX_GAME_TRIGGER(KeepDolarZaruzUdidiza)                                                                   \
    QX_GAME_TRIGGER(InitFinalQuandrixCorrect)                                                                \
    QX_GAME_TRIGGER(ContinueQuanCorrect)                                                                     \
    QX_GAME_TRIGGER(InitFinalQuanDrix)                                                                       \
    QX_GAME_TRIGGER(CloseFinalQuandri)                                                                       \
    QX_GAME_TRIGGER(OnPressMin)                                                                              \
    QX_GAME_TRIGGER(OnPressMax)                                                                              \
    QX_GAME_TRIGGER(AcceptFinalMoney)                                                                        \
    QX_GAME_TRIGGER(EraseFirstZeroFinal)                                                                     \
    QX_GAME_TRIGGER(OnSubmitFinalQuandrix)                                                                   \
    QX_GAME_TRIGGER(KeepDolarFinal)                                                                          \
    QX_GAME_TRIGGER(AIFinalWager)                                                                            \
    QX_GAME_TRIGGER(AIFinalRespond)                                                                          \
    QX_GAME_TRIGGER(ResponseSelectFinal)                                                                     \
    QX_GAME_TRIGGER(InitFinalQuandrixAnswer)                                                                 \
    QX_GAME_TRIGGER(GetFinalQuandrixAnswer)                                                                  \
    QX_GAME_TRIGGER(InitFinalQuandrixResults)                                                                \
    QX_GAME_TRIGGER(ContinueQuanResult)                                                                      \
    QX_GAME_TRIGGER(InitFinalQuandrixNoWinners)                                                              \
    QX_GAME_TRIGGER(ContinueQuanNoWinners)                                                                   \
    QX_GAME_TRIGGER(TieBreakMsgPopupOpenEnd)                                                                 \
    QX_GAME_TRIGGER(InitTieBreakMsg)                                                                         \
    QX_GAME_TRIGGER(CloseTieBreakMsg)                                                                        \
    QX_GAME_TRIGGER(InitTieBreakQuestion)                                                                    \
    QX_GAME_TRIGGER(OnPressTieBreakRespond)                                                                  \
    QX_GAME_TRIGGER(CloseTieBreakQuestion)                                                                   \
    QX_GAME_TRIGGER(OnTieBreakQuestionTimeEnd)                                                               \
    QX_GAME_TRIGGER(InitTieBreakAnswer)                                                                      \
    QX_GAME_TRIGGER(GetTieBreakAnswer)                                                                       \
    QX_GAME_TRIGGER(TieBreakByBuzz)                                                                          \
    QX_GAME_TRIGGER(TieBreakSeatTurn)                                                                        \
    QX_GAME_TRIGGER(InitTieBreakResults)                                                                     \
    QX_GAME_TRIGGER(ExitTieBreakResults)                                                                     \
    QX_GAME_TRIGGER(InitCategoryTitle)                                                                       \
    QX_GAME_TRIGGER(CloseCategoryTitle)                                                                      \
    QX_GAME_TRIGGER(ShowCategoryFinal)                                                                       \
    QX_GAME_TRIGGER(ShowCategory)                                                                            \
    QX_GAME_TRIGGER(InitWrongAnswerPopup)                                                                    \
    QX_GAME_TRIGGER(CloseWrongAnserPopup)                                                                    \
    QX_GAME_TRIGGER(EndGameWinPopupOpenEnd)                                                                  \
    QX_GAME_TRIGGER(InitEndGameWin)                                                                          \
    QX_GAME_TRIGGER(PlayAgain)                                                                               \
    QX_GAME_TRIGGER(ExitToMenu)                                                                              \
    QX_GAME_TRIGGER(InitEndGameLost)                                                                         \
    QX_GAME_TRIGGER(EndRoundOpenEnd)                                                                         \
    QX_GAME_TRIGGER(InitEndRound)                                                                            \
    QX_GAME_TRIGGER(PressContinue)                                                                           \
    QX_GAME_TRIGGER(EndRoundJoyKey)                                                                          \
    QX_GAME_TRIGGER(InitNoFinalQuandrix)                                                                     \
    QX_GAME_TRIGGER(ExitEndGame)                                                                             \
    QX_GAME_TRIGGER(WrapUpRefreshTrophies)                                                                   \
    QX_GAME_TRIGGER(InitWrapUpScreen)                                                                        \
    QX_GAME_TRIGGER(SelectTrophyWrapUp)                                                                      \
    QX_GAME_TRIGGER(SetTrohyIdleWrapUp)                                                                      \
    QX_GAME_TRIGGER(ContinueWrapUp)                                                                          \
    QX_GAME_TRIGGER(ShowNextPlayer)                                                                          \
    QX_GAME_TRIGGER(InitDebug)                                                                               \
    QX_GAME_TRIGGER(ToggleDebugFlag)

// Declares each in-game trigger (sender, parameter text; false stops the event's trigger list).
#define QX_GAME_TRIGGER(name) bool name(void* sender, const char* param);
QX_GAME_TRIGGERS
#undef QX_GAME_TRIGGER

// Registers the in-game triggers in GUI's trigger table (after the menu triggers, before the GUI
// description is read, so that the description can bind them by name).
void LoadGameTriggers();
// Number of in-game triggers LoadGameTriggers registers.
unsigned GameTriggerCount();

// The one entry of every buzz (keys, joystick, respond buttons): checks the mode, that the seat is
// occupied and that the buzz latch is clear, then hands the press to cGamePlay::VerifyPlayerKey; false
// when the press was ignored.
bool BuzzIn(int seat);
// Whether a window is open anywhere on the window stack or queued to open.
bool WindowOnStack(const char* name);

// Checks the typed Zaruz Udidiza wager; true stores it in the current seat, false fills the error
// window with the limit.
bool VerifyPlayerWager();
// Checks the typed final wager the same way (0 up to the current seat's money).
bool VerifyFinalQuandrixWager();

// cGamePlay::CashConvert's text (comma thousands separators, leading minus sign, no dollar sign) as
// a string of its own.
std::string CashConvert(int amount);
// cGamePlay::CashConvertSDA's text (the dollar sign after the minus sign) as a string of its own.
std::string CashConvertSDA(int amount);

// The animation index of the test window.
extern int TestAnimationIndex;
// The first trophy index shown on the wrap-up screen.
extern int WrapUpFirstTrophy;

// Helpers shared by the trigger files.
namespace gametrig
{
// The first line of a text-table entry, or "" when there is none.
const char* Line(const char* key);
// The player of a seat, or null.
tQuandrixPlayer* SeatPlayer(int seat);
// The name of a seat's player, or "".
const char* SeatName(int seat);
// The name of a player, or "".
const char* PlayerName(const tQuandrixPlayer* p);
// Plays a sound once at the sound-effect volume.
void PlayEffect(const char* name);
// Stops every live sound.
void StopSounds();
// Stops every live sound and ends it, giving its voice back: for the places where nothing will resume
// the stopped sounds (a stopped sound keeps its voice).
void EndSounds();
// Pauses / resumes the board control.
void PauseBoard();
void ResumeBoard();
// Window changes, recorded in the running game's trace; each returns the GUI's result.
bool OpenWin(const char* name);
bool ReplaceWin(const char* name);
bool CloseWin();
// The parameter as a number (a missing parameter counts as 0).
int ParamInt(const char* param);
// The responses text of an answer window: the right response at the right slot, the misleading
// responses in order elsewhere.
text* BuildResponses(const char* right, const char* m0, const char* m1, const char* m2, int right_slot);
// A copy of a text's lines (null for null), to be owned by whoever it is given to.
text* CopyText(const text* source);
// A result popup's close: stops the popup's duration timer and says whether this is the first close
// since the popup opened (a timer and a continue control together close it once).
bool CloseOnce(void** record, unsigned timer_slot);
// Marks a result popup opened: its next close is taken.
void OpenedOnce();
// Frees a text a control held when it was made at run time (no text-table name).
void FreeIfOwned(text* t);
} // namespace gametrig
