#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testkit::q3d {

using Bytes = std::vector<unsigned char>;
using Triple = std::array<float, 3>;

struct AnimationFrame {
  std::int32_t durationMs = 0;
  Bytes image;
};

/// Of these, versions 1 and 2 store only the colours, the shininess and the texture.
struct Material {
  std::string name{};
  Triple ambient{1, 1, 1};
  Triple diffuse{1, 1, 1};
  Triple specular{0, 0, 0};
  float shininess = 1;
  float opacity = 1;
  /// 0 is lit.
  std::int32_t lighting = 0;
  /// 1 allows it.
  std::int32_t blending = 1;
  std::int32_t blendMode = 0;
  /// The content of a PNG, JPEG or GIF file.
  Bytes image{};
  /// In place of the image, from version 2 on.
  std::optional<std::vector<AnimationFrame>> animation{};
};

/// Indices as the file stores them: from 1.
struct Corner {
  std::int32_t vertex = 1;
  std::int32_t textureCoord = 1;
  std::int32_t normal = 1;
};

/// Both count from 0.
struct Mesh {
  std::int32_t firstFace = 0;
  std::int32_t material = 0;
};

/// The content of a model file; see docs/formats.md. Nothing is checked, so it can be a broken one.
struct File {
  Bytes bytes() const;

  std::uint32_t version = 3;
  std::vector<Material> materials;
  std::vector<Triple> vertices;
  std::vector<std::array<float, 2>> textureCoords;
  std::vector<Triple> normals;
  std::vector<std::array<Corner, 3>> faces;
  std::vector<Mesh> meshes;
};

/// (-1, -1, 0), (1, -1, 0), (0, 1, 0), facing +z, without normals and texture coordinates.
File triangle(const Material& material = {});

/// From -0.5 to 0.5, with flat sides that each show the whole texture. The four around the z axis
/// have +z up, so that it stands on a target.
File cube(const Material& material = {});

/// A textured square from -0.5 to 0.5 that faces +z, of 2 x `cells` x `cells` faces without
/// normals.
File grid(int cells, const Material& material = {});

}  // namespace testkit::q3d
