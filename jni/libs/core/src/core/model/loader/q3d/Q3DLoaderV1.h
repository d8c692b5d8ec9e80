/*
 * Reads the sections of a version 1 file, and holds the parts that later versions inherit. The
 * list readers first fetch a whole block of words, which fails if the data is too short, and only
 * then size the list and convert or check the words one by one. Vertices, texture coordinates,
 * normals, colours and shininess all pass through the virtual toNumber, so a subclass changes
 * their encoding in one place. Faces and meshes are checked against lists that must already be in
 * the model.
 */
#pragma once

#include <algorithm>
#include <utility>

#include "core/model/ImageTextureLoader.h"
#include "core/model/loader/q3d/Q3DInput.h"
#include "core/model/loader/q3d/Q3DLoaderHelper.h"
#include "ostrium/io/MemoryPtrReader.h"
#include "ostrium/log/Log.h"

namespace core::model::loader::q3d {

/// Version 1: numbers in 16.16 fixed point, lit materials, still textures.
template <typename Reader>
class Q3DLoaderV1 : public Q3DLoaderHelper<Reader> {
 public:
  void readMaterial(Reader& reader, MaterialBase& material) override {
    readColorsAndShininess(reader, material);
    material.useBlending_ = true;
    material.blendMode_ = BlendMode::Alpha;
    // This version stores no switches, so they are fixed here; without this line a material would
    // keep its default, which is unlit.
    material.lightingMode_ = LightingMode::Directional;
  }

  void createTexture(Reader& reader, MaterialBase& material) override {
    auto texture = std::make_shared<Texture>();
    readTexture(reader, *texture);
    if (texture->image_) material.texture_ = std::move(texture);
  }

  void readVertices(Reader& reader, std::vector<Eigen::Vector3f>& list, unsigned count) override {
    readVectors(reader, list, count);
  }

  void readTextureCoords(Reader& reader, std::vector<Eigen::Vector2f>& list,
                         unsigned count) override {
    readVectors(reader, list, count);
  }

  void readNormals(Reader& reader, std::vector<Eigen::Vector3f>& list, unsigned count) override {
    readVectors(reader, list, count);
  }

  void readFaces(Reader& reader, Model& model, unsigned count, bool normalsPresent,
                 bool textureCoordsPresent) override {
    // With both lists present a corner takes 3 words and a face 9; with neither, a face takes 3.
    const std::size_t wordsPerCorner = 1 + textureCoordsPresent + normalsPresent;
    const std::vector<Word> words = readRecords<Word>(reader, count, 3 * wordsPerCorner);
    model.faces.assign(count, Face());
    auto word = words.begin();
    for (Face& face : model.faces) {
      for (int corner = 0; corner < 3; ++corner) {
        face.vertexIndex[corner] = toIndex(*word++, model.vertices.size(), "vertexIndex");
        // A corner stores its vertex, then its texture coordinate, then its normal. An absent list
        // takes no word, and its index stays -1.
        if (textureCoordsPresent) {
          face.textureCoordIndex[corner] =
              toIndex(*word++, model.textureCoords.size(), "textureCoordIndex");
        }
        if (normalsPresent) {
          face.normalIndex[corner] = toIndex(*word++, model.normals.size(), "normalIndex");
        }
      }
    }
  }

  void readMeshes(Reader& reader, Model& model, unsigned count) override {
    const auto require = [](bool legal, const char* field) {
      if (!legal) failAsIllegal("Q3DLoaderV1::readMeshes", field);
    };
    const std::vector<Word> words = readRecords<Word>(reader, count, 2);
    const auto faceCount = static_cast<Word>(model.faces.size());
    model.meshes.assign(count, Mesh());
    auto word = words.begin();
    for (Mesh& mesh : model.meshes) {
      mesh.faceIndex = *word++;
      mesh.materialIndex = *word++;
      require(isIndex(mesh.faceIndex, model.faces.size()), "mesh.faceIndex");
      require(isIndex(mesh.materialIndex, model.materials.size()), "mesh.materialIndex");
      // A mesh stores only its start, and ends where the next one starts. Both words of this mesh
      // are consumed by now, so *word is the start of the next. Starts of 0, 10 and 25 among 40
      // faces give 10, 15 and 15 faces.
      const Word end = word == words.end() ? faceCount : *word;
      // Starts may repeat, which gives an empty mesh, but may not go down. Testing the order first
      // also keeps the subtraction from overflowing.
      require(end >= mesh.faceIndex && end - mesh.faceIndex <= faceCount, "mesh.nrFaces");
      mesh.nrFaces = end - mesh.faceIndex;
    }
  }

  void readTexture(Reader& reader, Texture& texture) override {
    const Word size = readValue<Word>(reader);
    if (size <= 0) return;
    // The whole record is taken from the reader before decoding, so an image that fails to decode
    // still leaves the reader at the start of what follows.
    const auto bytes = readRecords<unsigned char>(reader, size);
    zembrit::io::MemoryPtrReader source(bytes.data(), size);
    auto image = std::make_shared<util::ImageData>();
    // A record of 100 bytes may claim at most 825600 pixels. The constant has 64 bits, so the
    // product cannot overflow.
    if (decodeStillImage(source, *image, size * kMostPixelsPerByte)) {
      texture.image_ = std::move(image);
      texture.repeatS_ = texture.repeatT_ = true;
    } else {
      zembrit::LogMessage(zembrit::LogLevel::Error, "Q3DLoaderV1")
          << "Q3DLoaderV1::readTexture(): failed to read texture data; textureSize = " << size
          << '\n';
    }
  }

 protected:
  // 98304 gives 1.5 and -32768 gives -0.5.
  virtual float toNumber(Word word) const { return static_cast<float>(word) * (1.0f / 65536); }

  float readNumber(Reader& reader) const { return toNumber(readValue<Word>(reader)); }

  void readColorsAndShininess(Reader& reader, MaterialBase& material) const {
    readColor(reader, material.ambient_);
    readColor(reader, material.diffuse_);
    readColor(reader, material.specular_);
    // readColor fills only the first three components, so the alpha is set here.
    material.setOpacity(1);
    material.shininess_ = std::clamp(readNumber(reader), 0.0f, kMaxShininess);
  }

 private:
  static constexpr float kMaxShininess = 128;
  /// The best that any of the codecs can do: one bit a pixel, deflated 1032 to 1. An image that
  /// claims more only wants our memory.
  static constexpr std::int64_t kMostPixelsPerByte = 8 * 1032;

  static bool isIndex(Word index, std::size_t listSize) {
    return index >= 0 && std::cmp_less(index, listSize);
  }

  /// Files count from 1, but 0 also means the first.
  static Word toIndex(Word stored, std::size_t listSize, const char* field) {
    // A stored 5 becomes 4. Negative values are left as they are for isIndex to refuse, which also
    // spares the lowest Word an overflow.
    const Word index = stored > 0 ? stored - 1 : stored;
    if (!isIndex(index, listSize)) failAsIllegal("Q3DLoaderV1::readFaces", field);
    return index;
  }

  void readColor(Reader& reader, util::Color& color) const {
    for (int i = 0; i < 3; ++i) color[i] = std::clamp(readNumber(reader), 0.0f, 1.0f);
  }

  template <typename Vector>
  void readVectors(Reader& reader, std::vector<Vector>& list, unsigned count) const {
    // The vector type gives the words in a record: 3 for a position or normal, 2 for a texture
    // coordinate.
    const std::vector<Word> words = readRecords<Word>(reader, count, Vector::SizeAtCompileTime);
    list.resize(count);
    auto word = words.begin();
    for (Vector& vector : list) {
      for (float& component : vector) component = toNumber(*word++);
    }
  }
};

}  // namespace core::model::loader::q3d
