/*
 * Plays one win celebration and reports its course to the delegate. In the three win tiers a plate
 * with a counting label runs beside an armature, whose movements are chained by
 * movementEventCallFunc; five of a kind runs on a timed sequence instead. Normal endings and
 * failed starts both lead to dismissActionDone, which tells the delegate once and removes the
 * layer. Shadow and particles are the delegate's to show, and two flags here keep each hide paired
 * with a show.
 */
#include "game/EffectLayer.h"

#include "game/GameArt.h"

#include "platform/GameSound.h"
#include "ui/AnimateLabel.h"

#include "model/DataSource.h"
#include "model/GameUser.h"

#include "engine/runtime/Actions.h"
#include "engine/runtime/Armature.h"
#include "engine/runtime/ArmatureDataManager.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Sprite.h"

namespace {

const char* const kFiveOfAKindFile = "Effect/Five_Of_A_Kind/Five_Of_A_Kind.ExportJson";

// A plate scale step: to `scale` in `seconds`.
struct ScaleStep {
    float seconds;
    float scale;
};

// The count and the plate of the three win tiers.
struct Tier {
    // Seconds from creation until updateWinCount starts the label and the plate.
    float countDelay;
    // Seconds the label counts, equal to the three plate steps together: 0.26 + 0.34 + 1.3 = 1.9
    // in the first row.
    float countDuration;
    ScaleStep steps[3];
};

// Indexed by the type's distance from kEffectTypeBigWin, so the rows must keep the order of the
// EffectType values.
const Tier kTiers[] = {
    {0.66f, 1.9f, {{0.26f, 0.85f}, {0.34f, 0.8f}, {1.3f, 0.9f}}},
    {0.66f, 4.2f, {{0.26f, 0.9f}, {0.34f, 0.8f}, {3.6f, 1.0f}}},
    {0.4f, 6.7f, {{0.26f, 1.0f}, {0.34f, 0.9f}, {6.1f, 1.1f}}},
};

// Null for a type without a count, which also serves as the test for a win tier.
const Tier* tierOf(EffectType type) {
    return type >= kEffectTypeBigWin && type <= kEffectTypeSuperWin ? &kTiers[type - kEffectTypeBigWin]
                                                                    : nullptr;
}

void play(SoundEffect effect) {
    GameSound::sharedGameSound()->playEffect(effect, false);
}

} // namespace

EffectLayer* EffectLayer::createWithType(EffectType type, EffectLayerDelegate* delegate) {
    auto* layer = new EffectLayer();
    // The result can be ignored because initWithType returns true on each path: a celebration that
    // cannot play still needs its layer to report the finish.
    layer->initWithType(type, delegate);
    return engine::autoreleased(layer);
}

bool EffectLayer::initWithType(EffectType type, EffectLayerDelegate* delegate) {
    engine::Layer::init();
    m_pDelegate = delegate;
    ignoreAnchorPointForPosition(false);
    setCascadeOpacityEnabled(true);
    // Calls the delegate while the layer is still being created, so m_pDelegate has to be set
    // before this.
    showEffectShadowLayer();

    m_eType = type;
    // Read once here, so the number the label counts to stays fixed for the whole celebration.
    m_llWinCount = DataSource::sharedDataSource()->getGameUser()->getWinCount();

    engine::Node* container = engine::Node::create();
    container->setCascadeOpacityEnabled(true);
    addChild(container, 3);
    m_pContainer = container;

    const engine::Size window = engine::Director::shared().getWinSize();
    if (const Tier* tier = tierOf(type)) {
        m_fCountDuration = tier->countDuration;
        // The same sound for all three tiers, since each opens with "WinEffect_Big"; the higher
        // sounds follow as the chain moves on.
        play(kSoundEffectBigWin);
        container->setAnchorPoint(engine::Point(0.5f, 0.5f));
        container->setPosition(window.width / 2, GameArt::art(198));

        engine::Sprite* plate = GameArt::frameSprite("bg.png");
        plate->setPosition(0, -0.05f * plate->getContentSize().height);
        // Scale 0 keeps the plate out of sight until updateWinCount grows it.
        plate->setScale(0);
        container->addChild(plate, 3);
        m_pPlate = plate;

        AnimateLabel* label = AnimateLabel::create("0", "NumCoins/", "GameLayer/EffectWin.pvr.ccz");
        // The count is optional: without a label the plate and the armature still run.
        if (label) {
            label->setAnchorPoint(engine::Point(0.5f, 0.5f));
            label->setPosition(GameArt::artPoint(330, 72));
            label->setPerfectWidth(GameArt::art(388));
            label->setCharacterOffset(engine::Point(-GameArt::art(6), 0));
            label->updateLabelNumber(0, 0, false);
            label->setVisible(false);
            plate->addChild(label, 4);
            m_pCountLabel = label;
        }
        engine::Sprite* coin = GameArt::frameSprite("icon_gold_effect.png");
        coin->setPosition(GameArt::artPoint(78, 72));
        plate->addChild(coin);

        runAction(engine::Sequence::create({engine::DelayTime::create(tier->countDelay),
                                            engine::CallFunc::create([this] { updateWinCount(); })}));

        m_pArmature = engine::Armature::create("WinEffect");
        if (m_pArmature) {
            m_pArmature->setPosition(0, -GameArt::art(20));
            // Set before the movement starts, because its completion event is what carries the
            // celebration on.
            m_pArmature->getAnimation()->setMovementEventCallFunc(
                this, engine::movementEventSelector(&EffectLayer::movementEventCallFunc));
            container->addChild(m_pArmature);
        }
        if (!GameArt::playOnce(m_pArmature, "WinEffect_Big")) {
            // Without its armature the celebration could never end: it ends at once.
            endAtOnce();
            return true;
        }
        // Reached only once the armature is playing, so a failed start never shows particles.
        showEffectParticle();
        return true;
    }

    if (type != kEffectTypeFiveOfAKind) {
        // No such celebration: nothing to wait for.
        endAtOnce();
        return true;
    }
    // The file is registered first because the armature is then created from it by name.
    engine::ArmatureDataManager::shared().addArmatureFileInfo(kFiveOfAKindFile);
    m_pArmature = engine::Armature::create("Five_Of_A_Kind");
    if (m_pArmature) {
        container->addChild(m_pArmature);
    }
    container->setPosition(window.width / 2, GameArt::art(430));
    if (!GameArt::playOnce(m_pArmature, "Five_Of_A_Kind")) {
        endAtOnce();
        return true;
    }
    // No movement event is used here, the end comes by time: dismiss runs after 0.2 + 3.3 = 3.5
    // seconds and the finish 0.4 seconds later.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.2f), engine::CallFunc::create([this] { playSound(); }),
         engine::DelayTime::create(3.3f), engine::CallFunc::create([this] { dismiss(); })}));
    return true;
}

void EffectLayer::updateWinCount() {
    const Tier* tier = tierOf(m_eType);
    if (!tier || !m_pPlate) {
        return;
    }
    if (m_pCountLabel) {
        m_pCountLabel->setVisible(true);
        m_pCountLabel->setDuration(m_fCountDuration);
        m_pCountLabel->setLabelFormat(kLabelFormatWholeNumber);
        // Starts the count from 0, so duration and format have to be set before it.
        m_pCountLabel->updateLabelNumber(0, static_cast<double>(m_llWinCount), true);
    }
    // In the first tier the plate grows from 0 to 0.85, settles at 0.8 and swells to 0.9, which it
    // reaches as the count ends.
    m_pPlate->runAction(
        engine::Sequence::create({engine::ScaleTo::create(tier->steps[0].seconds, tier->steps[0].scale),
                                  engine::ScaleTo::create(tier->steps[1].seconds, tier->steps[1].scale),
                                  engine::ScaleTo::create(tier->steps[2].seconds, tier->steps[2].scale)}));
}

void EffectLayer::playSound() {
    switch (m_eType) {
    case kEffectTypeBigWin:
        play(kSoundEffectBigWin);
        break;
    case kEffectTypeMegaWin:
        play(kSoundEffectMegaWin);
        break;
    case kEffectTypeSuperWin:
        play(kSoundEffectSuperWin);
        break;
    case kEffectTypeFiveOfAKind:
        play(kSoundEffectFiveOfAKind);
        break;
    }
}

void EffectLayer::dismiss() {
    // The shadow starts to go first; the layer itself stays for another 0.4 seconds.
    hiddenEffectShadowLayer(true);
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.4f), engine::CallFunc::create([this] { dismissActionDone(); })}));
}

void EffectLayer::dismissActionDone() {
    // A second ending that arrives later, or from inside the delegate's callback, stops here, as
    // the mark is set before the delegate is called.
    if (m_bFinished) {
        return;
    }
    m_bFinished = true;
    // The delegate may drop its reference to the layer in the callback; this one keeps the object
    // alive until the method has removed it from its parent.
    engine::Ref<EffectLayer> keep(this);
    if (m_pDelegate) {
        m_pDelegate->effectLayerDidFinished();
    }
    removeFromParentAndCleanup(true);
}

void EffectLayer::showEndAnimition(const char* movement, engine::Armature* armature) {
    if (m_pPlate) {
        // Ends the steps from updateWinCount that may still run, which would otherwise go on
        // changing the same scale.
        m_pPlate->stopAllActions();
        m_pPlate->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.05f, 1.1f, 0.9f), engine::ScaleTo::create(0.2f, 0.0f, 1.1f)}));
    }
    const bool playing = GameArt::playOnce(armature, movement ? movement : "");
    hiddenEffectShadowLayer(true);
    hiddenEffectParticle();
    // Without a running end movement no completion event will come, so the finish is scheduled
    // here.
    if (!playing) {
        endAtOnce();
    }
}

void EffectLayer::movementEventCallFunc(engine::Armature* armature, engine::MovementEventType type,
                                        const char* movement) {
    // Only a completed movement moves the chain on, and nothing does after the finish.
    if (type != engine::kMovementComplete || !movement || m_bFinished) {
        return;
    }
    // As a std::string the name is compared by its text and not by its address.
    const std::string name = movement;
    // Each tier chains its movements; a movement that cannot start ends the celebration.
    const auto next = [this, armature](SoundEffect sound, const char* nextMovement) {
        play(sound);
        if (!GameArt::playOnce(armature, nextMovement)) {
            showEndAnimition(nullptr, nullptr);
        }
    };
    // A super win goes through "WinEffect_Big", "WinEffect_Mega", "WinEffect_Super" and
    // "WinEffect_Super_End"; a big win goes from the first straight to "WinEffect_Big_End".
    if (name == "WinEffect_Big") {
        if (m_eType == kEffectTypeBigWin) {
            showEndAnimition("WinEffect_Big_End", armature);
        } else if (m_eType == kEffectTypeMegaWin || m_eType == kEffectTypeSuperWin) {
            next(kSoundEffectMegaWin, "WinEffect_Mega");
        }
    } else if (name == "WinEffect_Mega") {
        if (m_eType == kEffectTypeMegaWin) {
            showEndAnimition("WinEffect_Mega_End", armature);
        } else if (m_eType == kEffectTypeSuperWin) {
            next(kSoundEffectSuperWin, "WinEffect_Super");
        }
    } else if (name == "WinEffect_Super") {
        if (m_eType == kEffectTypeSuperWin) {
            showEndAnimition("WinEffect_Super_End", armature);
        }
    } else if (name == "WinEffect_Big_End" || name == "WinEffect_Mega_End" || name == "WinEffect_Super_End") {
        dismissActionDone();
    }
}

void EffectLayer::endAtOnce() {
    // Harmless after showEndAnimition has hidden both already: the flags are down and the delegate
    // is not told twice.
    hiddenEffectShadowLayer(true);
    hiddenEffectParticle();
    // On the next frame, once the scene has added and kept the layer.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0), engine::CallFunc::create([this] { dismissActionDone(); })}));
}

void EffectLayer::showEffectParticle() {
    m_bParticleShown = true;
    if (m_pDelegate) {
        m_pDelegate->effectLayerShowEffectParticle();
    }
}

void EffectLayer::hiddenEffectParticle() {
    // Lets the ending paths call this without knowing whether the particles were ever shown.
    if (!m_bParticleShown) {
        return;
    }
    m_bParticleShown = false;
    if (m_pDelegate) {
        m_pDelegate->effectLayerHiddenEffectParticle();
    }
}

void EffectLayer::showEffectShadowLayer() {
    m_bShadowShown = true;
    if (m_pDelegate) {
        m_pDelegate->effectLayerShowShadowLayer();
    }
}

void EffectLayer::hiddenEffectShadowLayer(bool animated) {
    if (!m_bShadowShown) {
        return;
    }
    // Lowered before the delegate is called, so a nested call returns at once.
    m_bShadowShown = false;
    if (m_pDelegate) {
        m_pDelegate->effectLayerHiddenShadowLayer(animated);
    }
}
