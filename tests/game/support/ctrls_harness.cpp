// The engine's headless GUI harness, built into the game tests' support library so the game's
// controls are tested through the same frame stepper as the engine's.
#include "engine/support/gui_harness.cpp"
