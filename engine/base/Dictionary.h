#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Array;

// A map from keys to objects that keeps the order in which keys were first stored;
// replacing the value of a key keeps its place. The keys of one dictionary are all texts or
// all integers: the first key stored decides, and a key of the other kind is refused.
class Dictionary : public Object {
public:
    enum class KeyType { None, String, Integer };

    struct Entry {
        std::string stringKey; // for text keys
        int intKey;   // for integer keys
        Ref<Object> object;
    };

    static Dictionary* create();
    // A new dictionary holding the same objects (not copies of them); null gives an empty one.
    static Dictionary* createWithDictionary(const Dictionary* other);

    std::size_t count() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    KeyType keyType() const { return m_keyType; }

    Object* objectForKey(const std::string& key) const;
    Object* objectForKey(int key) const;
    // False (nothing stored) for a null object or a key of the other kind.
    bool setObject(Object* object, const std::string& key);
    bool setObject(Object* object, int key);
    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(int key);
    void removeAllObjects();
    // Room for this many entries in all, so that filling a dictionary of known size
    // allocates once.
    void reserve(std::size_t capacity) { m_entries.reserve(capacity); }

    // The keys in order, as String or Integer objects.
    Array* allKeys() const;
    const std::vector<Entry>& entries() const { return m_entries; }
    std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

    // A new dictionary of clones of the values (values that cannot be cloned are shared).
    Object* clone() const override;
    bool isSameValue(const Object* other) const override { return sameTree(this, other); }

private:
    Dictionary() = default;
    std::size_t findString(const std::string& key) const;
    std::size_t findInteger(int key) const;
    void eraseAt(std::size_t index);
    void indexEntry(std::size_t index);
    void rebuildIndex();

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    // Small dictionaries are searched in order; larger ones keep an index.
    static constexpr std::size_t kIndexThreshold = 12;

    KeyType m_keyType = KeyType::None;
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, std::size_t> m_stringIndex;
    std::unordered_map<int, std::size_t> m_intIndex;
};

} // namespace engine
