#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/Node.h"
#include "engine/runtime/Sprite.h"

// The "spin it" arrow beside the daily wheel's button: it flies in once per visit, waves,
// and flies off when the wheel starts.
class ArrowNode : public engine::Node {
public:
    static ArrowNode* create();
    bool init() override;
    virtual bool getArrowIsIn() const { return m_bArrowIsIn; }

    // Once per node; later calls do nothing.
    void playInAnimation();
    void repeatAnimation();
    void playOutAnimation();

    engine::Sprite* getArrow() const { return m_pArrow; }
    bool didPlayIn() const { return m_bPlayed; }

protected:
    ArrowNode() = default;

private:
    engine::Ref<engine::Sprite> m_pArrow;
    bool m_bArrowIsIn = false;
    bool m_bPlayed = false;
};
