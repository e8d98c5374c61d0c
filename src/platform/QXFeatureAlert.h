#pragma once

namespace engine {
class Node;
}

namespace qorvex {

class QXAdUnit;

// What the house-ad kit needs of the popup that shows a featured game (QXAdAlertBase and
// its skins): the unit to show, then the node to show it in. The popup keeps its own copy
// of the unit (QXAdKitHelper::copyForAlert); finds its icon with QXAdUnit::getIconFile(),
// or downloads it with QXAdKitRequest::createIconRequest, keeps the reply with
// QXAdKitRequest::saveIconReply and shows the picture from the icon file; and on its
// install button calls QXAdKitHelper::installAdUnit with its copy.
class QXFeatureAlert {
public:
    virtual ~QXFeatureAlert() = default;
    virtual void reload(QXAdUnit* unit) = 0;
    virtual void showInNode(engine::Node* node) = 0;
};

} // namespace qorvex
