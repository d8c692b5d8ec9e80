/*
 * Reads the longer material record of version 3 and takes number words as float bits. The base
 * classes convert through toNumber, so overriding it is enough for their vertices, vectors and
 * colours too.
 */
#pragma once

#include <bit>
#include <string>

#include "core/model/loader/q3d/Q3DLoaderV2.h"

namespace core::model::loader::q3d {

/// Version 3: numbers are floats, and a material has a name, an opacity and switches.
template <typename Reader>
class Q3DLoaderV3 : public Q3DLoaderV2<Reader> {
 public:
  void readMaterial(Reader& reader, MaterialBase& material) override {
    material.name_ = readMaterialName(reader);
    this->readColorsAndShininess(reader, material);
    // This must follow readColorsAndShininess, which sets the opacity to 1.
    material.setOpacity(this->readNumber(reader));

    const Word lighting = readValue<Word>(reader);
    // A number that is neither of the two leaves the mode as it was.
    if (lighting == kLit) material.lightingMode_ = LightingMode::Directional;
    if (lighting == kUnlit) material.lightingMode_ = LightingMode::Unlit;
    material.useBlending_ = readValue<Word>(reader) == kBlendingAllowed;
    if (readValue<Word>(reader) == kAlphaBlending) material.blendMode_ = BlendMode::Alpha;
  }

 private:
  static constexpr Word kLit = 0;
  static constexpr Word kUnlit = 1;
  static constexpr Word kBlendingAllowed = 1;
  static constexpr Word kAlphaBlending = 0;

  // The word 1065353216, for example, holds the bits of 1.0.
  float toNumber(Word word) const override { return std::bit_cast<float>(word); }

  static std::string readMaterialName(Reader& reader) {
    // The length is one signed byte, so a name has at most 127 bytes. At 0 the name is empty, and
    // readMaterials supplies one.
    const int length = readValue<std::int8_t>(reader);
    if (length < 0) failAsIllegal("Q3DLoaderV3/readMaterialName", "readMaterialName");
    const std::vector<char> name = readRecords<char>(reader, length);
    return {name.begin(), name.end()};
  }
};

}  // namespace core::model::loader::q3d
