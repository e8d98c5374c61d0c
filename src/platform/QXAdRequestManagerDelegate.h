#pragma once

namespace engine {
class Array;
}

namespace qorvex {

// What a list download reports.
class QXAdRequestManagerDelegate {
public:
    virtual ~QXAdRequestManagerDelegate() = default;
    virtual void didLoadFeatureListFailed(const char* message) = 0;
    // The featured games kept from the list, in display order (possibly none).
    virtual void didLoadFeatureList(engine::Array* list) = 0;
    virtual void didLoadWallListFailed(const char* message) = 0;
    virtual void didLoadWallList(engine::Array* list) = 0;
};

} // namespace qorvex
