#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "ostrium/io/FileReader.h"

// Whole files at once. Reading goes from the current position to the end or to the first read
// error; a file that is not open reads as empty. The forms with `out` append to it.

namespace zembrit::io {

void readStreamInto(std::istream& in, std::vector<unsigned char>& out);

std::vector<unsigned char> readWholeStream(std::ifstream& in);
void readWholeStream(std::ifstream& in, std::vector<unsigned char>& out);

std::vector<unsigned char> readWholeFile(FileReader& reader);
void readWholeFile(FileReader& reader, std::vector<unsigned char>& out);

/// The lines that are not empty, without their "\n". A "\r" before it stays.
std::vector<std::string> readLines(const std::string& path);

/// Replaces the file. Failures are not reported.
void writeLines(const std::string& path, const std::vector<std::string>& lines);

}  // namespace zembrit::io
