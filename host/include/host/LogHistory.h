#pragma once

#include <string>
#include <vector>

namespace host {

/// Returns and forgets the newest lines written to the system log, oldest first. A line reads
/// "E/tag: text", where the letter stands for the priority: one of ? V D I W E S.
std::vector<std::string> takeLogLines();

}  // namespace host
