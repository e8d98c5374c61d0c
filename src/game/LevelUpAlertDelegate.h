#pragma once

class LevelUpAlert;

// Hears the level-up alert leave for the machine it unlocked, before the scene is replaced:
// the last moment to settle what the scene still holds.
class LevelUpAlertDelegate {
public:
    virtual ~LevelUpAlertDelegate() = default;
    virtual void levelUpAlertWillLeave(LevelUpAlert* alert) { (void)alert; }
};
