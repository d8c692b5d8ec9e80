#pragma once

#include "core/model/loader/LoaderBase.h"

namespace core::model::loader::q3d {

/// Reads the Q3D format, versions 1 to 3; docs/formats.md describes it. Files come from the
/// network: one that is cut short or points outside its lists fails. An image that does not decode
/// is only logged, and leaves its material untextured.
template <typename Reader>
class Q3DLoader : public LoaderBase<Reader> {
 public:
  void load(Reader& reader, Model& model) override;
};

}  // namespace core::model::loader::q3d
