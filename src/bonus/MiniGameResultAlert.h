#pragma once

#include "ui/AlertBase.h"

#include <string>

class GameUser;

// The prize of a bonus game: total bet x score x the booster factor of the spin. Its own name:
// the slots' weighted BonusPrize is another class, and two classes of one name break the link.
struct MiniGamePrize {
    long long prize = 0;
    int score = 0;
    long long totalBet = 0;
    int boosterType = 0;
    // "3x900=2,700", "3x900x3=8,100".
    std::string formula;
};
using BonusPrize = MiniGamePrize;

// The result popup of the bonus games: it credits the prize, and saves, while it builds its
// view, so the prize is the player's however the game is left afterwards.
class MiniGameResultAlert : public AlertBase {
public:
    static MiniGameResultAlert* create();

    // Adds the prize to the spin's win, credits it as coins (which saves) and tells the
    // missions. Called once per result popup.
    static BonusPrize creditPrize(GameUser* user);
    // Pays an amount times the booster factor of the spin: added to the spin's win, credited
    // as coins (which saves), told to the missions. Returns what was paid.
    static long long creditAmount(GameUser* user, long long amount, int& boosterType);
    // The factor of a booster type: 2 x2, 3 x3, 4 x5, 5 x10, otherwise 1.
    static int boosterFactor(int boosterType);

    void load() override;
    void unload() override;
    bool createView() override;
    void keyBackClicked() override {}

    void backMenuItemAction(engine::Object* sender);
    // Once shown: 20 fireworks at random moments of the first 1.5 s, each gone after 5 s.
    void showActionDone() override;
    void createParticle();
    void removeParticle(engine::Node* node);

    static constexpr int kFireworkCount = 20;
    static constexpr int kFireworkZOrder = -11;

    static constexpr int kPrizeLabelTag = 11;
    static constexpr int kFormulaLabelTag = 12;
    static constexpr int kBackButtonTag = 13;

    const BonusPrize& getPrize() const { return m_prize; }

protected:
    MiniGameResultAlert() = default;
    // Builds a result popup on its background: the popup's init, `load`, then `createView`.
    static MiniGameResultAlert* initResult(MiniGameResultAlert* alert, const char* backgroundFile);
    // The prize rule, run on the first call only.
    void creditOnce();
    // Records a prize paid by other means; `creditOnce` then pays nothing more.
    void markCredited(const BonusPrize& prize);

private:
    BonusPrize m_prize;
    bool m_bCredited = false;
};
