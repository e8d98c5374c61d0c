#include "kit/RandomStream.h"

#include <cstring>

RandomStream::RandomStream(unsigned int seed) {
    // initstate_r reads the old state's type from the structure: it must start zeroed.
    std::memset(&m_data, 0, sizeof m_data);
    std::memset(m_state, 0, sizeof m_state);
    initstate_r(seed, m_state, sizeof m_state, &m_data);
}
