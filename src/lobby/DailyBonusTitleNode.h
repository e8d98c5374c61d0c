#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/Node.h"
#include "engine/runtime/Sprite.h"

class QXLabelSpriteFrame;

// The daily-spin tile's caption: "daily bonus" while a free spin is due (or the server time is
// not known), otherwise "next spin in" with a countdown that switches back by itself when it
// reaches 00:00:00.
class DailyBonusTitleNode : public engine::Node {
public:
    static DailyBonusTitleNode* create();
    bool init() override;

    void checkTimer();
    void updateTimer(float dt);
    void requetServerTimeStatusUpdated(engine::Object* object);

    void onEnter() override;
    void onExit() override;

    engine::Sprite* getDailyBonusText() const { return m_pDailyBonusText; }
    engine::Sprite* getNextSpinText() const { return m_pNextSpinText; }
    QXLabelSpriteFrame* getTimeLabel() const { return m_pTimeLabel; }
    bool isCountingDown() const { return m_bCounting; }

protected:
    DailyBonusTitleNode() = default;

private:
    void showDailyBonusText();
    void stopTimer();

    engine::Ref<engine::Sprite> m_pDailyBonusText;
    engine::Ref<engine::Sprite> m_pNextSpinText;
    engine::Ref<QXLabelSpriteFrame> m_pTimeLabel;
    bool m_bCounting = false;
};
