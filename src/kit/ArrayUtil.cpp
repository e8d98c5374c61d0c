/*
 * Reads array elements by index and type, with a default for what can't be read, and makes
 * shuffled copies of arrays. All the readers go through objectAtArray for the bounds check.
 * Scalars, strings and points are then wrapped in a one-entry dictionary and converted by the path
 * readers, so that arrays and dictionaries follow the same conversion rules; arrays and
 * dictionaries as elements are simply cast.
 */
#include "kit/ArrayUtil.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "kit/DictionaryPath.h"
#include "kit/RandomUtil.h"

#include <cstddef>

namespace {

// holderOf stores under this key and the readers look it up again, so both must use the same one.
const char* kElementKey = "element";

// The element in a dictionary of its own, so that the path readers convert it.
engine::Dictionary* holderOf(const engine::Array* array, int index) {
    engine::Object* element = objectAtArray(array, index, nullptr);
    // No holder is made for a missing element; the path reader then gets a null dictionary along
    // with the caller's default.
    if (!element) {
        return nullptr;
    }
    engine::Dictionary* holder = engine::Dictionary::create();
    holder->setObject(element, kElementKey);
    return holder;
}

} // namespace

engine::Object* objectAtArray(const engine::Array* array, int index, engine::Object* defaultValue) {
    // The cast to unsigned lets one comparison cover both ends: an index of -1 becomes 4294967295
    // and fails like any index past the end.
    if (!array || static_cast<std::size_t>(static_cast<unsigned int>(index)) >= array->count()) {
        return defaultValue;
    }
    return array->objectAtIndex(static_cast<std::size_t>(index));
}

bool boolAtArray(const engine::Array* array, int index, bool defaultValue) {
    return boolAtPath(holderOf(array, index), kElementKey, defaultValue);
}

int intAtArray(const engine::Array* array, int index, int defaultValue) {
    return intAtPath(holderOf(array, index), kElementKey, defaultValue);
}

double doubleAtArray(const engine::Array* array, int index, double defaultValue) {
    return doubleAtPath(holderOf(array, index), kElementKey, defaultValue);
}

float floatAtArray(const engine::Array* array, int index, float defaultValue) {
    return floatAtPath(holderOf(array, index), kElementKey, defaultValue);
}

engine::String* stringAtArray(const engine::Array* array, int index, const char* defaultValue) {
    return stringAtPath(holderOf(array, index), kElementKey, defaultValue);
}

engine::Point pointAtArray(const engine::Array* array, int index, const engine::Point& defaultValue) {
    return pointAtPath(holderOf(array, index), kElementKey, defaultValue);
}

engine::Array* arrayAtArray(const engine::Array* array, int index, engine::Array* defaultValue) {
    engine::Array* element = engine::cast<engine::Array>(objectAtArray(array, index, nullptr));
    // A null from the cast ends in the default just as a missing element does.
    return element ? element : defaultValue;
}

engine::Dictionary* dictionaryAtArray(const engine::Array* array, int index,
                                      engine::Dictionary* defaultValue) {
    engine::Dictionary* element = engine::cast<engine::Dictionary>(objectAtArray(array, index, nullptr));
    return element ? element : defaultValue;
}

engine::Array* shuffleArray_Fisher_Yates(const engine::Array* array) {
    if (!array) {
        return nullptr;
    }
    engine::Array* shuffled = engine::Array::createWithArray(array);
    const int count = static_cast<int>(shuffled->count());
    for (int i = 0; i < count; ++i) {
        // Positions before i are already settled, so the partner is drawn from i onwards. With
        // three elements the bounds are 0 and 2, then 1 and 2, then 2 and 2. An empty array skips
        // the loop and comes back as an empty copy.
        int other = RandomUtil::randomRangeInt(i, count - 1);
        shuffled->exchangeObjectAtIndex(static_cast<std::size_t>(i), static_cast<std::size_t>(other));
    }
    return shuffled;
}
