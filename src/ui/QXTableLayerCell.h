#pragma once

#include "engine/base/Ref.h"
#include "engine/base/String.h"
#include "engine/runtime/Node.h"

namespace qorvex {

// A row of a `QXTableLayer`: a node with the identifier of the pool it returns to when it
// leaves the view, and a background that fades in while the row is selected.
class QXTableLayerCell : public engine::Node {
public:
    static constexpr float kSelectFadeSeconds = 0.5f;
    static constexpr int kSelectedBackgroundZ = -100;

    // A null identifier counts as "".
    static QXTableLayerCell* create(const char* reuseIdentifier);
    ~QXTableLayerCell() override;

    using engine::Node::init;
    virtual bool init(const char* reuseIdentifier);

    // Animated, the selected background fades in or out over 0.5 s; otherwise its opacity is
    // set to 255 or 0 at once.
    virtual void setSelected(bool selected, bool animated);
    bool getIsSelected() const { return m_bSelected; }

    // Placed at the cell's origin below its other children, shown only while selected.
    void setSelectedBGNode(engine::Node* node);
    engine::Node* getSelectedBGNode() const { return m_pSelectedBGNode; }
    const std::string& getReuseIdentifier() const;

    // The cell's size and its selected background's.
    void setContentSize(const engine::Size& size) override;

protected:
    QXTableLayerCell() = default;

private:
    engine::Ref<engine::String> m_pReuseIdentifier;
    engine::Ref<engine::Node> m_pSelectedBGNode;
    bool m_bSelected = false;
};

} // namespace qorvex
