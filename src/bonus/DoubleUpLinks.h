#pragma once

class AlertBase;

// The screens of the areas above the bonus games that double up opens. The app registers the
// real ones at start-up; until then every opener makes nothing.
class DoubleUpLinks {
public:
    virtual ~DoubleUpLinks() = default;

    // The store at a tab, autoreleased and not yet shown; null when it cannot be made.
    virtual AlertBase* createStoreAlert(int tabType, int source) {
        (void)tabType;
        (void)source;
        return nullptr;
    }

    // Not owned; null restores the empty links.
    static void setCurrent(DoubleUpLinks* links);
    static DoubleUpLinks& current();
};
