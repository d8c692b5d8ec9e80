/*
 * Loads a Q3D model from front to back. The header's version selects a helper that knows how to
 * read each section, six counts follow, and the sections are then read in the order in which they
 * are stored. That order also serves the checks: faces are checked against the vertices, texture
 * coordinates and normals already in the model, and meshes against its faces and materials.
 * Failures leave as exceptions, so a model may stay partly filled.
 */
#include "core/model/loader/q3d/Q3DLoader.h"

#include "core/model/loader/q3d/Q3DLoaderV3.h"
#include "ostrium/io/FileReader.h"

namespace core::model::loader::q3d {
namespace {

constexpr char kLogTag[] = "Q3DLoader";
constexpr int kMagicBytes = 3;
constexpr std::uint32_t kNewestVersion = 3;
/// Three colours, a shininess and an empty texture, in version 1.
constexpr std::size_t kSmallestMaterialBytes = 11 * sizeof(Word);

// Read from the file in one piece of 24 bytes, so the order and type of the fields are part of the
// format.
struct Counts {
  Word materials, vertices, textureCoords, normals, faces, meshes;
};

[[noreturn]] void rejectHeader(const std::string& message) {
  zembrit::LogMessage(zembrit::LogLevel::Error, kLogTag) << message;
  throw std::runtime_error(message);
}

template <typename Reader>
std::unique_ptr<Q3DLoaderHelper<Reader>> readHeader(Reader& reader) {
  if (!reader.isValid()) {
    zembrit::LogMessage(zembrit::LogLevel::Error, kLogTag) << "Invalid data source";
  }
  // The extra zero byte ends the string that is made from the three magic bytes.
  char magicBytes[kMagicBytes + 1] = {};
  std::uint32_t version = 0;
  reader.read(magicBytes, kMagicBytes);
  reader.read(version);

  const std::string magic = magicBytes;
  if (magic != "Q3D" || version > kNewestVersion) {
    rejectHeader("Header data incorrect: " + magic + ", version: " + std::to_string(version));
  }
  if (version == 1) return std::make_unique<Q3DLoaderV1<Reader>>();
  if (version == 2) return std::make_unique<Q3DLoaderV2<Reader>>();
  if (version == 3) return std::make_unique<Q3DLoaderV3<Reader>>();
  // Only version 0 gets this far: 1 to 3 have returned, and higher numbers were refused with the
  // magic bytes.
  rejectHeader("Invalid model version: " + std::to_string(version));
}

// The section readers take their counts as unsigned, where -1 would turn into 4294967295.
void requireNotNegative(const Counts& counts) {
  const std::pair<Word, const char*> named[] = {{counts.materials, "nrMaterials"},
                                                {counts.vertices, "nrVertices"},
                                                {counts.textureCoords, "nrTextureCoords"},
                                                {counts.normals, "nrNormals"},
                                                {counts.faces, "nrFaces"},
                                                {counts.meshes, "nrMeshes"}};
  for (const auto& [count, name] : named) {
    if (count < 0) failAsIllegal("Q3DLoader/loadModelHelper", name);
  }
}

template <typename Reader>
void readMaterials(Reader& reader, Q3DLoaderHelper<Reader>& sections, Model& model, Word count) {
  // Checked before the list is resized: 1000 materials need at least 44000 more bytes. The bound
  // also holds for versions 2 and 3, whose records are no shorter.
  requireRecords(reader, count, kSmallestMaterialBytes);
  model.materials.resize(count);
  int number = 0;
  for (MaterialBase& material : model.materials) {
    ++number;
    sections.readMaterial(reader, material);
    // The number is the place in the list, counted from 1, so an unnamed third material becomes
    // "material3" even when the first two have names.
    if (material.name_.empty()) material.name_ = "material" + std::to_string(number);
    sections.createTexture(reader, material);
  }
}

template <typename Reader>
void loadModelHelper(Reader& reader, Model& model) {
  const auto sections = readHeader(reader);
  const auto counts = readValue<Counts>(reader);
  requireNotNegative(counts);
  readMaterials(reader, *sections, model, counts.materials);
  sections->readVertices(reader, model.vertices, counts.vertices);
  sections->readTextureCoords(reader, model.textureCoords, counts.textureCoords);
  sections->readNormals(reader, model.normals, counts.normals);
  // The two flags decide how many words each corner takes, so they must come from the same counts
  // as the lists.
  sections->readFaces(reader, model, counts.faces, counts.normals > 0, counts.textureCoords > 0);
  sections->readMeshes(reader, model, counts.meshes);
}

}  // namespace

template <typename Reader>
void Q3DLoader<Reader>::load(Reader& reader, Model& model) {
  loadModelHelper(reader, model);
}

template class Q3DLoader<zembrit::io::FileReader>;
template class Q3DLoader<zembrit::io::MemoryPtrReader>;

}  // namespace core::model::loader::q3d
