// The check, at start-up, that the asset folder holds a data pack the game can start from.
#pragma once

#include <string>

// Once the game has launched (its tables are read then): empty when the folder holds the ten
// data tables and the text table has rows, else what is missing, naming the folder and files.
[[nodiscard]] std::string checkDataPack(const std::string& folder);

// The line said at exit when pictures, frames, files or text rows the game looked up were
// missing or broken (and so not drawn or shown), pointing to --report-missing; empty when
// nothing was.
[[nodiscard]] std::string missingAssetsSummary();
