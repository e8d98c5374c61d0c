#include "kit/SharedInstance.h"

#include <algorithm>

namespace qorvex {

std::vector<SharedInstances::Entry>& SharedInstances::made() {
    static std::vector<Entry>* entries = new std::vector<Entry>();
    return *entries;
}

void SharedInstances::didMake(void* holder, Reset reset) {
    made().push_back(Entry{holder, reset});
}

void SharedInstances::didReset(void* holder) {
    std::vector<Entry>& entries = made();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [holder](const Entry& entry) { return entry.holder == holder; }),
                  entries.end());
}

void SharedInstances::resetAll() {
    // A destructor may reach a shared accessor and make an instance again; that one goes too.
    while (!made().empty()) {
        Entry last = made().back();
        last.reset(last.holder);
    }
}

} // namespace qorvex
