#pragma once

#include <cstdlib>

// A generator state of its own that gives the C generator's sequence: a stream made with a
// seed draws what rand() draws after srand(seed) (glibc's random_r over a state of the size
// rand() uses), without touching or sharing the process-wide state. Simulations on several
// threads give each batch of spins one of these, so their figures do not depend on the
// number of threads.
//
// A stream can be bound to the calling thread (`Binding`): the game's draws (RandomUtil and
// the bonus models) then take their numbers from it instead of rand() until the binding ends.
class RandomStream {
public:
    explicit RandomStream(unsigned int seed);
    RandomStream(const RandomStream&) = delete;
    RandomStream& operator=(const RandomStream&) = delete;

    // The next number, 0 to RAND_MAX, as rand() gives it.
    int next() {
        int value = 0;
        random_r(&m_data, &value);
        return value;
    }

    // The stream the calling thread draws from, or null for the C generator.
    static RandomStream* bound() { return t_pBound; }

    // Binds a stream to the calling thread for its lifetime, then restores the one before.
    class Binding {
    public:
        explicit Binding(RandomStream& stream) : m_pPrevious(t_pBound) { t_pBound = &stream; }
        ~Binding() { t_pBound = m_pPrevious; }
        Binding(const Binding&) = delete;
        Binding& operator=(const Binding&) = delete;

    private:
        RandomStream* m_pPrevious;
    };

private:
    // The size of rand()'s own state (glibc's TYPE_3 generator).
    static constexpr std::size_t kStateSize = 128;

    static inline thread_local RandomStream* t_pBound = nullptr;

    // random_data points into m_state, so a stream is never copied or moved.
    random_data m_data;
    char m_state[kStateSize];
};
