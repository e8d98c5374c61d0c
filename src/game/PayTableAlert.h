#pragma once

#include "ui/AlertBase.h"
#include "ui/QXScrollPageLayer.h"

class Slots;

namespace engine {
class Sprite;
} // namespace engine

// The pay table of the machine being played: four pages (symbol pays, special symbols, the
// pay lines, the rules) with page dots and a title per page.
class PayTableAlert : public AlertBase, public qorvex::QXScrollPageLayerDelegate {
public:
    static constexpr int kPageCount = 4;
    static constexpr int kCloseButtonTag = 1;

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
    // The page last settled on (0 to 3).
    int getPage() const { return m_nPage; }

protected:
    PayTableAlert() = default;

private:
    // The pays of the nine ordinary symbols, five cells above four.
    void createSymbolPage(engine::Node* page, Slots* slots);
    // Wild, scatter and bonus with their pays and explanations.
    void createSpecialSymbolPage(engine::Node* page, Slots* slots);
    // Every line of the machine as a small grid.
    void createPayLinePage(engine::Node* page);
    void createRulePage(engine::Node* page);

    qorvex::QXScrollPageLayer* m_pPageLayer = nullptr;
    engine::Sprite* m_pPageDots[kPageCount] = {};
    engine::Sprite* m_pTitle = nullptr;
    int m_nPage = 0;
};
