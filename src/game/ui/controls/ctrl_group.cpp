// A control without behaviour of its own, for holding an attached group.
#include "game/ui/controls/ctrl_group.h"

ctrl_group::ctrl_group() = default;

ctrl_group::~ctrl_group() = default;
