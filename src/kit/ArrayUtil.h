#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Array;
class Dictionary;
class Object;
class String;
} // namespace engine

// Readers of array elements by index, converting like the dictionary path readers. An index
// that is negative or not below the count, or a null array, gives the default.
engine::Object* objectAtArray(const engine::Array* array, int index, engine::Object* defaultValue);
bool boolAtArray(const engine::Array* array, int index, bool defaultValue);
int intAtArray(const engine::Array* array, int index, int defaultValue);
double doubleAtArray(const engine::Array* array, int index, double defaultValue);
float floatAtArray(const engine::Array* array, int index, float defaultValue);
// Never null: see stringAtPath.
engine::String* stringAtArray(const engine::Array* array, int index, const char* defaultValue);
engine::Point pointAtArray(const engine::Array* array, int index, const engine::Point& defaultValue);
engine::Array* arrayAtArray(const engine::Array* array, int index, engine::Array* defaultValue);
engine::Dictionary* dictionaryAtArray(const engine::Array* array, int index,
                                      engine::Dictionary* defaultValue);

// A new autoreleased array of the same elements in random order (RandomUtil); null for null.
engine::Array* shuffleArray_Fisher_Yates(const engine::Array* array);
