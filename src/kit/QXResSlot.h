#pragma once

#include "kit/QXResolution.h"

#include "engine/base/Log.h"

namespace qorvex {

// Where a value offered for a design resolution goes, shared by the per-resolution values.
enum class QXResSlot { Exact, Friend, None };

// Exact for the chosen design resolution; Friend for a friend while no exact value is set.
QXResSlot qxResSlotFor(QXFitResolutionType fitType, bool exactSet);
// Which of five values (for the design resolutions 0, 1, 4, 5 and 9) is the chosen one.
int qxResFiveValueIndex();

// A value made new, for the slots of a per-resolution value and their reset.
template <class T> struct QXResEmpty {
    static T make() { return T(); }
};

// The two values of a per-resolution value (QXResPoint, QXResSize, QXResRect, QXResString):
// the exact one of the chosen design resolution and a friend's, used while no exact value is
// set. Each of those classes keeps its own names and holds one of these.
template <class T, class Empty = QXResEmpty<T>> class QXResSlots {
public:
    QXResSlots() : m_exact(Empty::make()), m_friend(Empty::make()) {}

    void setExact(const T& value) {
        m_exact = value;
        m_bExactSet = true;
    }
    // Into the slot qxResSlotFor gives; nothing for another resolution.
    void set(const T& value, QXFitResolutionType fitType) {
        switch (qxResSlotFor(fitType, m_bExactSet)) {
        case QXResSlot::Exact:
            setExact(value);
            break;
        case QXResSlot::Friend:
            m_friend = value;
            m_bFriendSet = true;
            break;
        case QXResSlot::None:
            break;
        }
    }
    // The exact value, else the friend's; with neither, logs the warning and gives the exact
    // (empty) value.
    const T& get(const char* warning) const {
        if (m_bExactSet) {
            return m_exact;
        }
        if (m_bFriendSet) {
            return m_friend;
        }
        engine::log("%s", warning);
        return m_exact;
    }
    void reset() {
        m_exact = Empty::make();
        m_bExactSet = false;
        m_friend = Empty::make();
        m_bFriendSet = false;
    }

private:
    T m_exact;
    bool m_bExactSet = false;
    T m_friend;
    bool m_bFriendSet = false;
};

} // namespace qorvex
