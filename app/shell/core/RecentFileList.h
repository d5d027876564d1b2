// RecentFileList: the recent files kept in the user's profile under "Recent File List", newest first.
#pragma once

#include <string>
#include <vector>

namespace Davo::RecentFileList {

// Up to this many files are kept.
inline constexpr int kMaxFiles = 10;

// "File1" (the newest) to "File10" of "<profileKey>\Recent File List", in that order, skipping
// empty and missing values.
std::vector<std::string> Read(const std::string& profileKey);
// Stores the files, newest first, as "File1" onwards (at most kMaxFiles); the values after the
// last become empty. False when the store cannot be written.
bool Write(const std::string& profileKey, const std::vector<std::string>& files);

} // namespace Davo::RecentFileList
