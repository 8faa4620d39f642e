// Where the companion programs find the files that come with them (help documents, the
// quotation file): beside the program, as they always have, and then in the shared data folder
// of an installed system (<prefix>/share/zav beside <prefix>/bin).
#pragma once

#include <string>
#include <vector>

namespace companions {

std::vector<std::string> CompanionDataFolders();

// The first folder of `folders` that holds `name`, joined with it; when none does, the name in
// the first folder (what a message then shows). Empty when there are no folders.
std::string FindCompanionFile(const std::vector<std::string>& folders, const std::string& name);

}  // namespace companions
