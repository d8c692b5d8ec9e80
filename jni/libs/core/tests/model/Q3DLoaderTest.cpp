/*
 * Builds Q3D files in memory, loads them from memory or from disk, and compares the model, the
 * exception and the log lines with what the bytes call for. Files come from testkit's writer,
 * which is itself checked against a triangle packed by hand. The failure tests then patch, cut or
 * damage good files, so they depend on the byte layout that the triangle spells out.
 */
#include <cstring>

#include "core/model/AnimatedTexture.h"
#include "core/model/loader/q3d/Q3DLoader.h"
#include "host/LogHistory.h"
#include "ostrium/io/FileReader.h"
#include "ostrium/io/MemoryPtrReader.h"
#include "testkit/Files.h"
#include "testkit/GifBuilder.h"
#include "testkit/Matchers.h"
#include "testkit/Q3DWriter.h"

namespace core::model::loader::q3d {
namespace {

namespace writer = testkit::q3d;
using Eigen::Vector3f;
using testing::ElementsAre;
using testkit::FailsWith;
using writer::Bytes;
using Frames = std::vector<writer::AnimationFrame>;

constexpr char kCutShort[] = "Q3DLoader: the data ends too early";
// Three bytes of signature and four of version come before the six counts.
constexpr std::size_t kCountsOffset = 7;

// Takes any reader type, so that the same loader code runs on memory and on files.
template <typename Reader>
Model loadFrom(Reader reader) {
  Model model;
  Q3DLoader<Reader>().load(reader, model);
  return model;
}

// The reader gets a bare pointer, so `bytes` has to outlive the load, which it does as the model
// is complete on return.
Model load(const Bytes& bytes) {
  return loadFrom(zembrit::io::MemoryPtrReader(bytes.data(), static_cast<int>(bytes.size())));
}

Model loadFile(const std::string& path) {
  return loadFrom(zembrit::io::FileReader(path));
}

// The lambda holds its own copy, because the argument is often a temporary and the matcher calls
// the lambda later.
auto loading(const Bytes& bytes) {
  return [bytes] { load(bytes); };
}

// Works on its own copy and leaves the caller's bytes alone. The value is written in the host's
// byte order, which must be little-endian to match the files, and four bytes have to fit at
// `offset`.
Bytes patched(Bytes bytes, std::size_t offset, std::int32_t value) {
  std::memcpy(&bytes.at(offset), &value, sizeof value);
  return bytes;
}

Bytes twoPixelGif() {
  return testkit::GifBuilder(2, 1).add({.width = 2, .indexes = {0, 1}}).bytes();
}

/// Word by word, so that the loader and the writer cannot agree on a mistake.
Bytes handPackedTriangle(std::uint32_t version) {
  // Version 3 stores IEEE floats. The older ones store 16.16 fixed point, where 65536 is 1, 32768
  // is 0.5 and 0xFFFF0000 is -1.
  const bool floats = version == 3;
  const std::uint32_t one = floats ? 0x3F800000 : 65536, half = floats ? 0x3F000000 : 32768,
                      minusOne = floats ? 0xBF800000 : 0xFFFF0000;
  Bytes bytes{'Q', '3', 'D'};
  const auto put = [&bytes](std::initializer_list<std::uint32_t> words) {
    for (const std::uint32_t word : words) {
      // Lowest byte first: 65536 becomes 0, 0, 1, 0.
      for (const int shift : {0, 8, 16, 24}) bytes.push_back(word >> shift & 0xFF);
    }
  };
  // The version, then the counts: one material, three vertices, no texture coordinates, no
  // normals, one face and one mesh.
  put({version, 1, 3, 0, 0, 1, 1});
  if (floats) bytes.push_back(0);
  put({half, 0, 0, 0, half, 0, 0, 0, half, one});
  // Together with the single byte above, these words are the 17 bytes by which version 3 is
  // longer: 148 against 131.
  if (floats) put({one, 0, 1, 0});
  put({0});
  put({minusOne, minusOne, 0, one, minusOne, 0, 0, one, 0});
  // The face, then the mesh. Corners count from 1, and a face stores no indices for lists that are
  // empty. The mesh names its first face and its material, both from 0.
  put({1, 2, 3, 0, 0});
  return bytes;
}

TEST(Q3DLoader, LoadsAHandPackedTriangleInEveryVersion) {
  for (const auto& [version, size] : {std::pair{1u, 131u}, {2u, 131u}, {3u, 148u}}) {
    SCOPED_TRACE(version);
    Bytes bytes = handPackedTriangle(version);
    ASSERT_EQ(bytes.size(), size);
    writer::File written =
        writer::triangle({.ambient{0.5, 0, 0}, .diffuse{0, 0.5, 0}, .specular{0, 0, 0.5}});
    written.version = version;
    // Ties the writer to the hand-packed bytes, so that the other tests can rely on it.
    EXPECT_EQ(written.bytes(), bytes);

    // Data after the last mesh is ignored.
    bytes.push_back(0xFF);
    const Model model = load(bytes);
    const MaterialBase& material = model.materials.at(0);
    EXPECT_EQ(material.name_, "material1");
    EXPECT_THAT(material.ambient_, ElementsAre(0.5, 0, 0, 1));
    EXPECT_THAT(material.diffuse_, ElementsAre(0, 0.5, 0, 1));
    EXPECT_THAT(material.specular_, ElementsAre(0, 0, 0.5, 1));
    EXPECT_EQ(material.lightingMode_, LightingMode::Directional);
    EXPECT_TRUE(material.useBlending_);
    EXPECT_EQ(material.texture_, nullptr);
    EXPECT_THAT(model.vertices,
                ElementsAre(Vector3f(-1, -1, 0), Vector3f(1, -1, 0), Vector3f(0, 1, 0)));
    EXPECT_THAT(model.faces.at(0).vertexIndex, ElementsAre(0, 1, 2));
    // Without a list to point into, the indices are -1.
    EXPECT_THAT(model.faces[0].normalIndex, testing::Each(-1));
    EXPECT_THAT(model.faces[0].textureCoordIndex, testing::Each(-1));
    EXPECT_THAT(model.meshes, ElementsAre(testing::FieldsAre(1, 0, 0)));
  }
}

TEST(Q3DLoader, ReadsCornersAndMeshesFromAFile) {
  writer::File file = writer::cube();
  file.materials.emplace_back();
  // Vertex, texture coordinate and normal of three corners, counted from 1. A 0 also means the
  // first entry, so vertices 0, 1 and 8 load as 0, 0 and 7.
  file.faces[0] = {{{0, 2, 3}, {1, 4, 0}, {8, 0, 6}}};
  // A mesh stores where it starts, and its length follows from the next start or the end of the 12
  // faces: 4 - 1 = 3, 4 - 4 = 0 and 12 - 4 = 8.
  file.meshes = {{1, 1}, {4, 0}, {4, 1}};
  const testkit::TempFolder folder;
  const Model model = loadFile(folder.write("cube.q3d", file.bytes()));
  EXPECT_THAT(model.faces.at(0).vertexIndex, ElementsAre(0, 0, 7));
  EXPECT_THAT(model.faces[0].textureCoordIndex, ElementsAre(1, 3, 0));
  EXPECT_THAT(model.faces[0].normalIndex, ElementsAre(2, 0, 5));
  EXPECT_EQ(model.textureCoords.at(1), Eigen::Vector2f(1, 0));
  EXPECT_EQ(model.normals.at(5), Vector3f(0, 0, -1));
  using testing::FieldsAre;
  EXPECT_THAT(model.meshes,
              ElementsAre(FieldsAre(3, 1, 1), FieldsAre(0, 4, 0), FieldsAre(8, 4, 1)));
}

TEST(Q3DLoader, ClampsAndInterpretsMaterials) {
  writer::File file = writer::triangle(
      {.name = "glass", .diffuse{2, -1, 0.25}, .shininess = 200, .opacity = 1.5, .lighting = 1});
  // Lighting 7 counts as unlit and blending 2 as off. A material without a name gets one from its
  // position, counted from 1.
  file.materials.push_back({.shininess = -1, .lighting = 7, .blending = 2, .blendMode = 1});
  const auto materials = load(file.bytes()).materials;
  EXPECT_EQ(materials.at(0).name_, "glass");
  EXPECT_THAT(materials[0].diffuse_, ElementsAre(1, 0, 0.25, 1.5));
  EXPECT_EQ(materials[0].specular_[3], 1.5);
  EXPECT_EQ(materials[0].shininess_, 128);
  EXPECT_EQ(materials[0].lightingMode_, LightingMode::Unlit);
  EXPECT_EQ(materials.at(1).name_, "material2");
  EXPECT_EQ(materials[1].shininess_, 0);
  EXPECT_EQ(materials[1].lightingMode_, LightingMode::Unlit);
  EXPECT_FALSE(materials[1].useBlending_);
  EXPECT_EQ(materials[1].blendMode_, BlendMode::Alpha);
}

TEST(Q3DLoader, AnImageThatDoesNotDecodeIsOnlyLogged) {
  const Bytes giant = testkit::GifBuilder(20000, 20000).add({.indexes = {0}}).bytes();
  const Bytes moving =
      testkit::GifBuilder(1, 1).add({.indexes = {0}}).add({.indexes = {1}}).bytes();
  zembrit::setLogLevel(2);
  for (const std::uint32_t version : {1, 3}) {
    // Garbage, a picture of 400 million pixels, and a GIF of two frames where a still image is
    // expected.
    for (const Bytes& bad : {Bytes{1, 2, 3}, giant, moving}) {
      writer::File file = writer::triangle({.image = bad});
      file.version = version;
      // A good image after the bad one shows that the loader has skipped exactly the bad bytes.
      file.materials.push_back({.image = twoPixelGif()});
      // Empties the history, so that the lines taken below come from this load alone.
      host::takeLogLines();
      const Model model = load(file.bytes());
      EXPECT_THAT(host::takeLogLines(),
                  ElementsAre(testing::StartsWith(
                      "E/Q3DLoaderV1: Q3DLoaderV1::readTexture(): failed to read texture data; "
                      "textureSize = " +
                      std::to_string(bad.size()))));
      EXPECT_EQ(model.materials.at(0).texture_, nullptr);
      const auto& texture = dynamic_cast<Texture&>(*model.materials.at(1).texture_);
      EXPECT_EQ(texture.width(), 2);
      EXPECT_TRUE(texture.repeatS_ && texture.repeatT_);
    }
  }
}

TEST(Q3DLoader, AnimationsKeepTheirTimesAndEmptyOnesAreNotAttached) {
  writer::File file =
      writer::triangle({.animation = Frames{{100, twoPixelGif()}, {-5, {}}, {50, {1, 2, 3}}}});
  file.version = 2;
  file.materials.push_back({.animation = Frames{}});
  const Model model = load(file.bytes());
  const auto& animation = dynamic_cast<AnimatedTexture&>(*model.materials.at(0).texture_);
  std::vector<std::array<std::int64_t, 4>> frames;
  for (const auto& frame : animation.frames()) {
    frames.push_back({frame.texture.width(), frame.durationMs, frame.startMs, frame.endMs});
  }
  EXPECT_EQ(frames, (decltype(frames){{2, 100, 0, 100}, {0, 0, 100, 100}, {0, 50, 100, 150}}));
  EXPECT_EQ(model.materials.at(1).texture_, nullptr);
}

TEST(Q3DLoader, ABadHeaderIsLoggedAndFails) {
  const Bytes good = handPackedTriangle(1);
  const std::pair<Bytes, std::string> cases[] = {
      {patched(good, 3, 0), "Invalid model version: 0"},
      {patched(good, 3, 4), "Header data incorrect: Q3D, version: 4"},
      {patched(good, 3, -1), "Header data incorrect: Q3D, version: 4294967295"},
      {{'x'}, "Header data incorrect: x, version: 0"}};
  zembrit::setLogLevel(2);
  host::takeLogLines();
  for (const auto& [bytes, message] : cases) {
    EXPECT_THAT(loading(bytes), FailsWith(message));
    EXPECT_THAT(host::takeLogLines(), ElementsAre("E/Q3DLoader: " + message));
  }
  // A file that cannot be opened is logged first and then fails like an empty one, at the header.
  EXPECT_THROW(loadFile("/no/such/file"), std::runtime_error);
  EXPECT_THAT(host::takeLogLines(),
              ElementsAre("E/Q3DLoader: Invalid data source",
                          "E/Q3DLoader: Header data incorrect: , version: 0"));
}

TEST(Q3DLoader, CountsMustBeNeitherNegativeNorBeyondTheData) {
  const Bytes good = writer::cube().bytes();
  std::size_t offset = kCountsOffset;
  for (const std::string name :
       {"nrMaterials", "nrVertices", "nrTextureCoords", "nrNormals", "nrFaces", "nrMeshes"}) {
    // The last count is negative as well, so the message shows that the counts are checked in file
    // order and the first bad one is named.
    EXPECT_THAT(loading(patched(patched(good, kCountsOffset + 20, -1), offset, -1)),
                FailsWith("Q3DLoader/loadModelHelper(): illegal value for " + name));
    // 1 << 30 entries of 4 or 12 bytes come to a multiple of 2^32, which a size kept in 32 bits
    // would turn into 0 and accept.
    for (const std::int32_t huge : {1'000'000, 1 << 30, INT32_MAX}) {
      EXPECT_THAT(loading(patched(good, offset, huge)), FailsWith(kCutShort)) << name;
    }
    offset += 4;
  }

  // Header, one version 3 material without a name, and the texture type. The offset holds only for
  // files that start this way.
  constexpr std::size_t kAfterTextureType = 31 + 57 + 4;
  const Bytes still = writer::triangle({.image = {1}}).bytes();
  const Bytes animated = writer::triangle({.animation = Frames{}}).bytes();
  EXPECT_THAT(loading(patched(still, kAfterTextureType, INT32_MAX)), FailsWith(kCutShort));
  EXPECT_THAT(loading(patched(animated, kAfterTextureType + 4, INT32_MAX)), FailsWith(kCutShort));
}

TEST(Q3DLoader, IndicesMustLieWithinTheirLists) {
  using File = writer::File;
  const std::string faces = "Q3DLoaderV1::readFaces(): illegal value for ";
  const std::string meshes = "Q3DLoaderV1::readMeshes(): illegal value for mesh.";
  // The cube has 8 vertices, 4 texture coordinates, 6 normals and 12 faces. Corners count from 1,
  // so 9, 5 and 7 are the first values outside. The function pointer type requires lambdas without
  // captures.
  const std::pair<void (*)(File&), std::string> cases[] = {
      {[](File& f) { f.faces[11][2].vertex = 9; }, faces + "vertexIndex"},
      {[](File& f) { f.faces[0][0].vertex = -1; }, faces + "vertexIndex"},
      {[](File& f) { f.faces[3][1].textureCoord = 5; }, faces + "textureCoordIndex"},
      {[](File& f) { f.faces[3][1].normal = 7; }, faces + "normalIndex"},
      {[](File& f) { f.faces[3][1].normal = INT32_MIN; }, faces + "normalIndex"},
      {[](File& f) {
         f.meshes = {{12, 0}};
       },
       meshes + "faceIndex"},
      {[](File& f) { f.faces.clear(); }, meshes + "faceIndex"},
      {[](File& f) {
         f.meshes = {{0, 1}};
       },
       meshes + "materialIndex"},
      {[](File& f) {
         f.meshes = {{0, -1}};
       },
       meshes + "materialIndex"},
      {[](File& f) {
         // The second mesh starts before the first, which would give the first 0 - 3 = -3 faces.
         f.meshes = {{3, 0}, {0, 0}};
       },
       meshes + "nrFaces"},
      {[](File& f) {
         // INT32_MIN - 3 does not fit in 32 bits. If it wrapped, it would pass as a large positive
         // count.
         f.meshes = {{3, 0}, {INT32_MIN, 0}};
       },
       meshes + "nrFaces"},
      {[](File& f) { f.materials[0].name.resize(200); },
       "Q3DLoaderV3/readMaterialName(): illegal value for readMaterialName"}};
  for (const auto& [damage, message] : cases) {
    File file = writer::cube();
    damage(file);
    EXPECT_THAT(loading(file.bytes()), FailsWith(message));
  }
}

TEST(Q3DLoader, EveryCutFailsAndNoDamagedByteLeadsOutsideTheLists) {
  const testkit::TempFolder folder;
  writer::File file = writer::cube({.name = "still", .image = twoPixelGif()});
  file.materials.push_back({.animation = Frames{{1, twoPixelGif()}}});
  // The version itself is the loop variable, because bytes() writes the file in the version set
  // there.
  for (file.version = 1; file.version <= 3; ++file.version) {
    const Bytes whole = file.bytes();
    for (std::size_t at = 0; at < whole.size(); ++at) {
      const Bytes cut(whole.begin(), whole.begin() + at);
      // An assertion stops at the first failure, where an expectation could report thousands of
      // offsets.
      ASSERT_THROW(load(cut), std::runtime_error) << at;
      ASSERT_THROW(loadFile(folder.write("cut.q3d", cut)), std::runtime_error) << at;

      Bytes damaged = whole;
      // Flips two bits of one byte. The result may load or fail, but another exception type, such
      // as bad_alloc from a count that was believed, fails the test.
      damaged[at] ^= 0x48;
      try {
        // Walks the faces and their vertices, so an index that slipped through the checks would be
        // used here.
        load(damaged).computeSmoothNormals();
      } catch (const std::runtime_error&) {
      }
    }
  }
}

}  // namespace
}  // namespace core::model::loader::q3d
