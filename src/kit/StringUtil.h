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
