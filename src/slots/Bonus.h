#pragma once

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"

// The model of a machine's bonus mini game; one subclass per BonusType. The base holds the
// type and the configuration and answers the neutral values.
class Bonus : public engine::Object {
public:
    // The model of the type, autoreleased, with its configuration file loaded (initWithType,
    // then loadCfg); null for a type without a model, or when the file does not load.
    static Bonus* createWithType(int bonusType);

    // Stores the type; true.
    virtual bool initWithType(int bonusType);
    // The exact expected prize of one play (in total bets); 0.
    virtual float getBonusExpectedReturn() { return 0.0f; }
    // Null; nothing calls it.
    virtual engine::Object* getBonusExpectedResult() { return nullptr; }
    // The figures of 10,000 simulated plays; null.
    virtual engine::Dictionary* getBonusTestResult() { return nullptr; }
    // The content of one play, drawn anew; null.
    virtual engine::Array* createGiftBoxs() { return nullptr; }
    // The prize of one simulated play (in total bets); 0.
    virtual float getARandomResult() { return 0.0f; }
    // Reads the model's keys; does nothing.
    virtual void setCfg(engine::Dictionary* cfg) { (void)cfg; }
    virtual engine::Dictionary* getBonusCfg() { return m_pCfg; }
    // The configuration in the form of its file: the one stored by setCfg (null without).
    virtual engine::Dictionary* getCfgForFile() { return getBonusCfg(); }
    virtual int getBonusType() { return m_nBonusType; }

protected:
    Bonus() = default;
    // The common end of a model's initWithType: hands the type's configuration file to
    // setCfg; false, with an error log, when there is no file, and false when setCfg refused it.
    bool loadCfg();
    void storeCfg(engine::Dictionary* cfg) { m_pCfg = cfg; }
    // Called by setCfg for a file the model cannot play (after logging why).
    void refuseCfg() { m_bCfgRefused = true; }
    // The model's one array of gift boxes, emptied, for createGiftBoxs to fill again.
    engine::Array* emptiedGiftBoxs();

private:
    int m_nBonusType = 0;
    engine::Ref<engine::Dictionary> m_pCfg;
    bool m_bCfgRefused = false;
    engine::Ref<engine::Array> m_pGiftBoxs;
};
