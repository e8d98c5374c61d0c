#pragma once

#include <string>

// Reads every property list under the data folder and prints what each one holds; 0 when all
// of them read.
int listDataFolder(const std::string& data);
