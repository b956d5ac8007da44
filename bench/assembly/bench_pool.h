#pragma once
// The package sources the benchmark builds: a pool of multiple-choice questions of about 1,200
// characters of text each (a record is 9188 bytes whatever the text, so 50,000 questions make a
// pool of about 460 MB).

#include <string>

namespace velmora::bench {

// The categories of the pool, in turn: question k has category k % 4 and weight 1 + k % 9, and
// its text ends with "about " + its category in lower case.
inline constexpr const char* kPoolCategories[] = {"Algebra", "Geometry", "History", "Biology"};

// Writes folder/package.yaml with questions questions; false when it cannot.
bool writePoolSource(const std::string& folder, int questions);

} // namespace velmora::bench
