#pragma once

#include <string>

// Reading the host's command-line values.
namespace hostargs {

// The whole text as a decimal integer within [minimum, maximum]; false otherwise.
bool parseInteger(const std::string& text, long long minimum, long long maximum, long long& value);

// The value after the option at argv[index], moving index past it; false, with a message on
// standard error, when the option is the last argument.
bool takeValue(int argc, char** argv, int& index, std::string& value);

// The folder as a full, normal path (the engine resolves relative names against its resource
// root, so the host hands it full ones); the text itself when it cannot be made full.
std::string fullPath(const std::string& folder);

// Makes the folder full (fullPath) and the engine's resource root; false, with
// "<command>: no data folder at <folder>" on standard error, when it is no folder.
bool useDataFolder(std::string& folder, const char* command);

} // namespace hostargs
