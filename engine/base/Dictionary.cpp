/*
 * Maps string or integer keys to retained objects, with the entries kept in insertion order in a
 * vector. The first stored object fixes the key type, and only emptying the dictionary frees it
 * again. Up to kIndexThreshold entries a lookup scans the vector; above that it uses a hash or map
 * index from key to vector position. Each change to the entries must therefore leave the index
 * matching those positions, which indexEntry does after an append and rebuildIndex after other
 * changes.
 */
#include "engine/base/Dictionary.h"

#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <utility>

namespace engine {

Dictionary* Dictionary::create() { return autoreleased(new Dictionary()); }

Dictionary* Dictionary::createWithDictionary(const Dictionary* other) {
    Dictionary* dictionary = create();
    if (other) {
        dictionary->m_keyType = other->m_keyType;
        dictionary->m_entries = other->m_entries;
        // Copying the entries shares the objects and does not fill the index, which a large
        // dictionary needs before its first lookup.
        dictionary->rebuildIndex();
    }
    return dictionary;
}

std::size_t Dictionary::findString(const std::string& key) const {
    if (m_keyType != KeyType::String) {
        return npos;
    }
    if (m_entries.size() > kIndexThreshold) {
        auto found = m_stringIndex.find(key);
        return found == m_stringIndex.end() ? npos : found->second;
    }
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].stringKey == key) {
            return i;
        }
    }
    return npos;
}

std::size_t Dictionary::findInteger(int key) const {
    // Entries with string keys carry 0 in intKey, so without this check a scan for key 0 would
    // match the first of them.
    if (m_keyType != KeyType::Integer) {
        return npos;
    }
    if (m_entries.size() > kIndexThreshold) {
        auto found = m_intIndex.find(key);
        return found == m_intIndex.end() ? npos : found->second;
    }
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].intKey == key) {
            return i;
        }
    }
    return npos;
}

Object* Dictionary::objectForKey(const std::string& key) const {
    std::size_t index = findString(key);
    return index == npos ? nullptr : m_entries[index].object.get();
}

Object* Dictionary::objectForKey(int key) const {
    std::size_t index = findInteger(key);
    return index == npos ? nullptr : m_entries[index].object.get();
}

// Expects the entry to be in the vector already, because the size after the append decides what
// happens.
void Dictionary::indexEntry(std::size_t index) {
    if (m_entries.size() <= kIndexThreshold) {
        return;
    }
    // The append that crosses the threshold finds the index empty, so all entries go in at once.
    // Later appends add just their own.
    if (m_entries.size() == kIndexThreshold + 1) {
        rebuildIndex();
        return;
    }
    if (m_keyType == KeyType::String) {
        m_stringIndex.emplace(m_entries[index].stringKey, index);
    } else {
        m_intIndex.emplace(m_entries[index].intKey, index);
    }
}

void Dictionary::rebuildIndex() {
    m_stringIndex.clear();
    m_intIndex.clear();
    // At or below the threshold the index stays empty, so a dictionary that shrinks returns to
    // scanning and is indexed afresh if it grows past the threshold again.
    if (m_entries.size() <= kIndexThreshold) {
        return;
    }
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_keyType == KeyType::String) {
            m_stringIndex.emplace(m_entries[i].stringKey, i);
        } else {
            m_intIndex.emplace(m_entries[i].intKey, i);
        }
    }
}

bool Dictionary::setObject(Object* object, const std::string& key) {
    // The refusal comes before the key type is set, so a null object leaves an empty dictionary
    // open to either type of key.
    if (!object || m_keyType == KeyType::Integer) {
        return false;
    }
    m_keyType = KeyType::String;
    std::size_t index = findString(key);
    // Replacing a value keeps the entry's position, so the order and the index remain valid.
    if (index != npos) {
        m_entries[index].object = object;
        return true;
    }
    m_entries.push_back(Entry{key, 0, Ref<Object>(object)});
    indexEntry(m_entries.size() - 1);
    return true;
}

bool Dictionary::setObject(Object* object, int key) {
    if (!object || m_keyType == KeyType::String) {
        return false;
    }
    m_keyType = KeyType::Integer;
    std::size_t index = findInteger(key);
    if (index != npos) {
        m_entries[index].object = object;
        return true;
    }
    m_entries.push_back(Entry{std::string(), key, Ref<Object>(object)});
    indexEntry(m_entries.size() - 1);
    return true;
}

void Dictionary::eraseAt(std::size_t index) {
    // An absent key arrives here as npos, which makes removing it a no-op.
    if (index == npos) {
        return;
    }
    // Keep the value alive until the dictionary is consistent again.
    Ref<Object> removed = std::move(m_entries[index].object);
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    // Erasing moves every later entry down by one, so their indexed positions would be wrong:
    // after removing position 2, the entry at 5 is at 4. This makes a removal linear in the number
    // of entries.
    rebuildIndex();
    if (m_entries.empty()) {
        m_keyType = KeyType::None;
    }
}

void Dictionary::removeObjectForKey(const std::string& key) { eraseAt(findString(key)); }

void Dictionary::removeObjectForKey(int key) { eraseAt(findInteger(key)); }

void Dictionary::removeAllObjects() {
    // The values are released when this local is destroyed at the end, by which time the entries,
    // index and key type are all reset.
    std::vector<Entry> removed;
    removed.swap(m_entries);
    m_stringIndex.clear();
    m_intIndex.clear();
    m_keyType = KeyType::None;
}

// Boxes each key in a new object, in entry order. The array is a snapshot, so the dictionary may
// be changed while a caller walks it.
Array* Dictionary::allKeys() const {
    Array* keys = Array::createWithCapacity(m_entries.size());
    for (const Entry& entry : m_entries) {
        if (m_keyType == KeyType::String) {
            keys->addObject(String::create(entry.stringKey));
        } else {
            keys->addObject(Integer::create(entry.intKey));
        }
    }
    return keys;
}

Object* Dictionary::clone() const {
    Dictionary* copy = create();
    copy->m_keyType = m_keyType;
    copy->m_entries.reserve(m_entries.size());
    for (const Entry& entry : m_entries) {
        Object* cloned = entry.object->clone();
        // A value that cannot be cloned is shared with the copy, so each key still has a non-null
        // object.
        copy->m_entries.push_back(Entry{entry.stringKey, entry.intKey, Ref<Object>(cloned ? cloned : entry.object.get())});
    }
    // This chooses the index by m_keyType, so the type has to be copied before this call.
    copy->rebuildIndex();
    return copy;
}

} // namespace engine
