#pragma once

#include "app/AppOptions.h"

#include <string>

/// Fills `options` from argv. On a bad flag returns false with `error` saying why.
bool ParseCommandLine(int argc, char** argv, AppOptions& options, std::string& error);
std::string UsageText();
