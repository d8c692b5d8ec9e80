/*
 * Serialises a model and builds three simple shapes to fill one. File::bytes passes its lists in
 * the file's fixed order to a Writer, which carries the version because that decides both how
 * numbers are encoded and which material fields exist. The shape functions start from oneMeshOf,
 * with one material and one mesh beginning at face 0, and then add geometry whose corner indices
 * count from 1.
 */
#include "testkit/Q3DWriter.h"

#include <bit>
#include <cmath>

namespace testkit::q3d {
namespace {

enum TextureType { kNone, kStill, kAnimated };

struct Writer {
  // Least significant byte first on any machine: 0x0102 becomes 02 01 00 00.
  void integer(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(value >> shift & 0xFF);
  }

  void number(float value) {
    // Before version 3 a number is 16.16 fixed point, so 0.5 is stored as 32768 and -1 as
    // 0xFFFF0000; from version 3 on it is the float's own bits.
    integer(version < 3 ? std::lround(value * 65536) : std::bit_cast<std::uint32_t>(value));
  }

  template <typename Vectors>
  void numbers(const Vectors& vectors) {
    for (const auto& vector : vectors) {
      for (const float value : vector) number(value);
    }
  }

  template <typename Range>
  void raw(const Range& range) {
    for (const auto byte : range) bytes.push_back(byte);
  }

  void image(const Bytes& content) {
    integer(content.size());
    raw(content);
  }

  void material(const Material& material) {
    if (version >= 3) {
      // The length takes a single byte and no terminator follows the name, so 255 characters are
      // the limit.
      bytes.push_back(material.name.size());
      raw(material.name);
    }
    numbers(std::array{material.ambient, material.diffuse, material.specular});
    number(material.shininess);
    if (version < 3) return;
    number(material.opacity);
    for (const auto value : {material.lighting, material.blending, material.blendMode})
      integer(value);
  }

  void texture(const Material& material) {
    // Version 1 has no type field: a missing picture is just a size of 0, and an animation is not
    // looked at.
    if (version == 1) return image(material.image);
    // An animation takes precedence over the image, even when it has no frames.
    const TextureType type = material.animation       ? kAnimated
                             : material.image.empty() ? kNone
                                                      : kStill;
    integer(type);
    if (type == kStill) image(material.image);
    if (type != kAnimated) return;
    integer(0);
    integer(material.animation->size());
    for (const AnimationFrame& frame : *material.animation) {
      integer(frame.durationMs);
      image(frame.image);
    }
  }

  std::uint32_t version;
  Bytes bytes{'Q', '3', 'D'};
};

File oneMeshOf(const Material& material) {
  File file;
  file.materials = {material};
  file.meshes = {Mesh()};
  return file;
}

/// The corners go counter-clockwise.
void addQuad(File& file, const std::array<Corner, 4>& corners) {
  // Splitting along the diagonal from corner 0 to corner 2 keeps the winding of the quad in both
  // triangles.
  file.faces.push_back({corners[0], corners[1], corners[2]});
  file.faces.push_back({corners[0], corners[2], corners[3]});
}

}  // namespace

Bytes File::bytes() const {
  Writer out{version};
  out.integer(version);
  // The counts come before all data, as the lists that follow have neither a length nor an end
  // mark of their own.
  for (const std::size_t count : {materials.size(), vertices.size(), textureCoords.size(),
                                  normals.size(), faces.size(), meshes.size()}) {
    out.integer(count);
  }
  for (const Material& material : materials) {
    out.material(material);
    out.texture(material);
  }
  out.numbers(vertices);
  out.numbers(textureCoords);
  out.numbers(normals);
  for (const auto& face : faces) {
    for (const Corner& corner : face) {
      out.integer(corner.vertex);
      // A corner names only the lists that the file has, so it takes 4, 8 or 12 bytes.
      if (!textureCoords.empty()) out.integer(corner.textureCoord);
      if (!normals.empty()) out.integer(corner.normal);
    }
  }
  for (const Mesh& mesh : meshes) {
    out.integer(mesh.firstFace);
    out.integer(mesh.material);
  }
  return out.bytes;
}

File triangle(const Material& material) {
  File file = oneMeshOf(material);
  file.vertices = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
  file.faces = {{Corner{1}, Corner{2}, Corner{3}}};
  return file;
}

File cube(const Material& material) {
  File file = oneMeshOf(material);
  // The corners at z = -0.5 get the indices 1 to 4 and those at 0.5 get 5 to 8, which the table of
  // sides relies on.
  for (const float z : {-0.5f, 0.5f}) {
    file.vertices.insert(file.vertices.end(),
                         {{-0.5f, -0.5f, z}, {0.5f, -0.5f, z}, {0.5f, 0.5f, z}, {-0.5f, 0.5f, z}});
  }
  file.textureCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  file.normals = {{0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
  constexpr int kSides[][4] = {{1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7},
                               {4, 1, 5, 8}, {5, 6, 7, 8}, {2, 1, 4, 3}};
  int normal = 0;
  // The rows stand in the order of the normals: the first, 1 2 6 5, is the side at y = -0.5 and
  // takes normal 1, (0, -1, 0).
  for (const auto& side : kSides) {
    ++normal;
    const auto corner = [&](int k) { return Corner{side[k], k + 1, normal}; };
    addQuad(file, {corner(0), corner(1), corner(2), corner(3)});
  }
  return file;
}

File grid(int cells, const Material& material) {
  File file = oneMeshOf(material);
  const auto corner = [cells](int x, int y) {
    // Must match the order in which the loops below add corners: with 2 cells a row has 3 corners,
    // so (1, 2) gets 2 * 3 + 1 + 1 = 8.
    const int index = y * (cells + 1) + x + 1;
    return Corner{index, index};
  };
  for (int y = 0; y <= cells; ++y) {
    for (int x = 0; x <= cells; ++x) {
      const float u = static_cast<float>(x) / cells, v = static_cast<float>(y) / cells;
      file.vertices.push_back({u - 0.5f, v - 0.5f, 0});
      file.textureCoords.push_back({u, v});
      // Each cell is added from its corner with the largest x and y, so the first row and column
      // add none: 2 cells a side make 9 corners but 4 quads.
      if (x == 0 || y == 0) continue;
      addQuad(file, {corner(x - 1, y - 1), corner(x, y - 1), corner(x, y), corner(x - 1, y)});
    }
  }
  return file;
}

}  // namespace testkit::q3d
