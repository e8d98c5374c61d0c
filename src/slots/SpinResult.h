#pragma once

#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "slots/BonusResult.h"
#include "slots/ScatterResult.h"

class Slots;

// The outcome of one spin, made by Slots::spin.
class SpinResult : public engine::Object {
public:
    // SpinResultType: 1 win, 2 no win.
    virtual int getResultType() const { return m_nResultType; }
    virtual void setResultType(int type) { m_nResultType = type; }
    // Sum of the winning lines' rewards, in bets per line.
    virtual long long getWinCount() const { return m_lWinCount; }
    virtual void setWinCount(long long count) { m_lWinCount = count; }
    // Integer line number -> PayLineResult, the winning lines only, in ascending line order.
    virtual engine::Dictionary* getPayLineResultDic() const { return m_pPayLineResultDic; }
    virtual void setPayLineResultDic(engine::Dictionary* dic) { m_pPayLineResultDic = dic; }
    // Present only when the spin won free spins.
    virtual ScatterResult* getScatterResult() const { return m_pScatterResult; }
    virtual void setScatterResult(ScatterResult* result) { m_pScatterResult = result; }
    // Present only when 3 or more bonus symbols showed.
    virtual BonusResult* getBonusResult() const { return m_pBonusResult; }
    virtual void setBonusResult(BonusResult* result) { m_pBonusResult = result; }
    // BoostersType in use on the spin; stamped by the player.
    virtual int getUseBoostersType() const { return m_nUseBoostersType; }
    virtual void setUseBoostersType(int type) { m_nUseBoostersType = type; }
    // Scatter and bonus cells of the window, whether they won or not.
    virtual int getScatterCount() const { return m_nScatterCount; }
    virtual void setScatterCount(int count) { m_nScatterCount = count; }
    virtual int getBonusCount() const { return m_nBonusCount; }
    virtual void setBonusCount(int count) { m_nBonusCount = count; }

    // Win count = the sum of the pay-line results' reward counts.
    void calculateWinCount();
    // A line of five.
    bool isAwesomeWin() const;
    // A line of five of symbol 4.
    bool isJackpotWin() const;

private:
    friend class Slots;
    static SpinResult* create();
    SpinResult() = default;

    int m_nResultType = 2;
    long long m_lWinCount = 0;
    engine::Ref<engine::Dictionary> m_pPayLineResultDic;
    engine::Ref<ScatterResult> m_pScatterResult;
    engine::Ref<BonusResult> m_pBonusResult;
    int m_nUseBoostersType = 0;
    int m_nScatterCount = 0;
    int m_nBonusCount = 0;
};
