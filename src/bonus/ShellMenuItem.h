#pragma once

#include "engine/runtime/MenuItemSprite.h"

// A shell of the shell game: its place (index 0 to 27), the model's value (> 0 coins, 0 the
// pearl, < 0 the crab) and the style of its row (1 to 4) that chooses its pictures.
class ShellMenuItem : public engine::MenuItemSprite {
public:
    static ShellMenuItem* createWithStyle(int style);
    virtual bool initWithStyle(int style);

    virtual int getIndex() const { return m_nIndex; }
    virtual void setIndex(int index) { m_nIndex = index; }
    virtual int getReward() const { return m_nReward; }
    virtual void setReward(int value) { m_nReward = value; }
    virtual bool getClicked() const { return m_bClicked; }
    virtual void setClicked(bool clicked) { m_bClicked = clicked; }
    int getStyle() const { return m_nStyle; }
    void disable() { setEnabled(false); }
    bool isOpened() const { return m_bOpened; }
    void markOpened() { m_bOpened = true; }

protected:
    ShellMenuItem() = default;

private:
    int m_nIndex = 0;
    int m_nReward = 0;
    bool m_bClicked = false;
    int m_nStyle = 1;
    bool m_bOpened = false;
};
