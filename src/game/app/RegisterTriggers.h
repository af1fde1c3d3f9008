#pragma once

// Registers every trigger table of the game in the GUI's trigger table, in start-up order: the menu's,
// the in-game ones, the cheats, then the menu windows' own tables. Runs before the GUI description is read.
void RegisterAllTriggers();
