#pragma once

#include "core/model/Model.h"

namespace core::model::loader {

/// Reads models of one file format from a zembrit::io::FileReader or MemoryPtrReader.
template <typename Reader>
class LoaderBase {
 public:
  virtual ~LoaderBase() = default;

  /// Fills an empty model. A failure throws std::runtime_error and may leave it partly filled.
  virtual void load(Reader& reader, Model& model) = 0;
};

}  // namespace core::model::loader
