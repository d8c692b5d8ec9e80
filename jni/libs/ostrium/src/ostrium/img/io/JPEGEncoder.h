#pragma once

#include <cstdio>
#include <memory>
#include <vector>

#include "ostrium/img/io/Codec.h"

namespace zembrit::img::io {

/// Writes one JPEG: set a destination, `write`, and unless that failed, `appendOutput`.
class JPEGEncoder : public HeapHandle<JPEGEncoder> {
 public:
  JPEGEncoder();
  ~JPEGEncoder();

  /// The caller closes the file.
  void setDestination(std::FILE* file);
  void setMemoryDestination();

  /// One component is grey, three are RGB. The quality runs from 1 to 100.
  void write(const unsigned char* data, unsigned width, unsigned height, int stride, int components,
             int quality, bool& failed);

  /// A file has its bytes already.
  void appendOutput(std::FILE*) const {}
  void appendOutput(std::vector<unsigned char>* target) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace zembrit::img::io
