// A control without behaviour of its own, for holding an attached group.
#pragma once

#include "engine/GUI.h"

// A plain control ("group").
class ctrl_group : public control
{
  public:
    // Nothing beyond the base.
    ctrl_group();
    // Nothing beyond the base.
    ~ctrl_group() override;
};
