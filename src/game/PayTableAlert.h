#pragma once

#include "ui/AlertBase.h"
#include "ui/QXScrollPageLayer.h"

namespace engine {
class Sprite;
} // namespace engine

// The pay table of the machine being played: four pages (symbol pays, special symbols, the
// pay lines, the rules) with page dots and a title per page.
class PayTableAlert : public AlertBase, public qorvex::QXScrollPageLayerDelegate {
public:
    static constexpr int kPageCount = 4;

    // Null without a current machine.
    static PayTableAlert* create();

    bool initWithBackgroundNode(engine::Node* picture) override;
    void load() override;
    void unload() override;
    bool createView() override;
    using AlertBase::dismiss;
    void dismiss(bool animated) override;

    void closeMenuItemAction(engine::Object* sender);
    void scrollPageLayerDidScrollToPage(qorvex::QXScrollPageLayer* layer, int page) override;
    bool replaceNodeWithDynamicTexture(engine::Node* node);

    qorvex::QXScrollPageLayer* getPageLayer() const { return m_pPageLayer; }
    engine::Sprite* getTitle() const { return m_pTitle; }
    engine::Sprite* getPageDot(int index) const;

protected:
    PayTableAlert() = default;

private:
    qorvex::QXScrollPageLayer* m_pPageLayer = nullptr;
    engine::Sprite* m_pPageDots[kPageCount] = {};
    engine::Sprite* m_pTitle = nullptr;
};
