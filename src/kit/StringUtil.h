#pragma once

#include <string>
#include <vector>

// Text functions on standard strings.

// The pieces of the text between occurrences of the separator, in order; an empty piece is
// given as `fill`. An empty text or an empty separator gives no pieces. "a/b" gives a and b,
// "/a" gives fill and a, "a/" gives a and fill.
std::vector<std::string> split(const std::string& text, const std::string& separator,
                               const std::string& fill);

// Replaces the first occurrence of `from` by `to` until none is left (so "a..b" with ".."
// to "." ends as "a.b"), in place; returns the text. An empty `from` changes nothing. When `to`
// holds `from` that would never end: each occurrence is then replaced once, left to right.
std::string& replace_all(std::string& text, const std::string& from, const std::string& to);

namespace engine {
class Array;
}

// Replaces every occurrence of `from` by `to`, left to right, searching on after each inserted
// text (which is never searched again), in place; returns the text. An empty `from` changes
// nothing.
std::string& replace_all_distinct(std::string& text, const std::string& from, const std::string& to);

// The pieces between any of the delimiter characters. An empty piece (the last one included)
// is given as `fill`, or left out when `skipEmpty` is set. An empty text or an empty delimiter
// set gives no pieces.
std::vector<std::string> tokenize(const std::string& text, const std::string& delimiters, bool skipEmpty,
                                  const std::string& fill);

// An autoreleased array of String pieces between occurrences of the separator; pieces between
// two separators are kept even when empty, the rest after the last one only when it is not
// empty. A null or empty text or separator gives an empty array.
engine::Array* split(const char* text, const char* separator);

// Every byte from 128 up as "%XX" (upper-case hex) and a space as "%20"; other bytes stay.
std::string UrlEncode(const std::string& text);
// "+" as a space and "%XX" as its byte, except that an escaped letter, digit or one of
// ! $ & ' ( ) * + , - . / : ; = ? _ @ stays escaped; a "%" without two hex digits stays.
std::string UrlDecode(const std::string& text);
