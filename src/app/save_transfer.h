// The desktop's save export and import: the twelve records as one JSON file of the cloud-snapshot form.
#pragma once

#include <ostream>
#include <string>

// Both read the data folder's saves first, as a game start does. Import refuses the whole file at the
// first broken rule and then changes nothing; otherwise it loads it as a cloud load does and writes all
// twelve save files. Exit status: 0 done, 1 refused or failed.
int ExportSave(const std::string& path, std::ostream& out, std::ostream& err);
int ImportSave(const std::string& path, std::ostream& out, std::ostream& err);
