// A look at one environment of the GUI description, for laying windows out: with QX_GUI_SHOT=RECORD in
// the environment, the program opens that screen or window the way the game would (a window over the
// screen it belongs to: an in-game window over a solo game started as "Play Solo" starts it), lets it
// settle, saves the window's picture as a PNG and quits. scripts/gui-shot runs it under Xvfb.
//
//   QX_GUI_SHOT         the record's name (a screen or a window; a group shows the environment that
//                       attaches it)
//   QX_GUI_SHOT_OUT     the PNG to write (default gui-shot-RECORD.png in the working folder)
//   QX_GUI_SHOT_SETTLE  seconds to let it settle once opened (default 2)
//   QX_GUI_SHOT_OVER    1: keep the window the screen opened with (the main menu, the round's start)
//                       under it, instead of replacing it
#pragma once

// Once per frame after the game's own step: does nothing unless QX_GUI_SHOT is set.
void GuiShotFrame();
