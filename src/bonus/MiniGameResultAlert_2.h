#pragma once

#include "bonus/MiniGameResultAlert.h"

// The shell game's own result popup: its own look, the shared prize rule.
class MiniGameResultAlert_2 : public MiniGameResultAlert {
public:
    static MiniGameResultAlert_2* create();

    void load() override {}
    void unload() override;
    bool createView() override;

protected:
    MiniGameResultAlert_2() = default;
};
