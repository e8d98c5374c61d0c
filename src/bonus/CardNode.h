#pragma once

#include "model/GameUserDefine.h"

#include "engine/runtime/Node.h"

namespace engine {
class Sprite;
}

// One playing card of double up, face up or face down; the node has the size of the card.
class CardNode : public engine::Node {
public:
    static CardNode* createWithType(CardType type, bool faceUp);

    virtual CardType getCardType() const { return m_eCardType; }
    virtual void setCardType(CardType type) { m_eCardType = type; }

    bool initWithType(CardType type, bool faceUp);
    // Turns a face-down card over in 0.4 s: the back turns away, then the face turns in.
    bool overturn();

    bool isFaceUp() const { return m_bFaceUp; }
    engine::Sprite* getBack() const { return m_pBack; }
    engine::Sprite* getFace() const { return m_pFace; }

    static constexpr float kOverturnSeconds = 0.4f;

protected:
    CardNode() = default;

private:
    CardType m_eCardType = kCardTypeClub;
    engine::Sprite* m_pBack = nullptr;
    engine::Sprite* m_pFace = nullptr;
    bool m_bFaceUp = false;
};
