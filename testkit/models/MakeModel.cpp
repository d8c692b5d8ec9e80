/*
 * Turns a command line into one model file: main gathers the option pairs in a Material, makeShape
 * builds the geometry around it, and the resulting bytes go to OUTPUT. Problems travel as
 * exceptions to main's function try block, which prints the message with the usage text and
 * returns 2. OUTPUT is opened only once the options and the shape have been accepted, so a bad
 * argument leaves an existing file as it was.
 */
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "testkit/Q3DWriter.h"

namespace {

using namespace testkit::q3d;

constexpr char kUsage[] = R"(usage: make-model triangle|square|cube OUTPUT [OPTION VALUE]...
Writes a Q3D model of one material.
  --name TEXT   --texture PICTURE   --opacity 0..1   --lit yes|no   --blending yes|no
  --ambient R,G,B   --diffuse R,G,B   --specular R,G,B   (each 0..1)   --shininess 0..128
)";

Triple parseColor(const std::string& text) {
  Triple color{};
  // All three numbers must convert: "1,0" yields a count of 2 and is refused.
  if (std::sscanf(text.c_str(), "%f,%f,%f", &color[0], &color[1], &color[2]) != 3) {
    throw std::invalid_argument("not a colour: " + text);
  }
  return color;
}

bool parseSwitch(const std::string& text) {
  if (text != "yes" && text != "no") throw std::invalid_argument("neither yes nor no: " + text);
  return text == "yes";
}

Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::invalid_argument("cannot read " + path);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void setOption(Material& material, const std::string& option, const std::string& value) {
  // clang-format off
  if (option == "--name") material.name = value;
  else if (option == "--texture") material.image = readFile(value);
  else if (option == "--opacity") material.opacity = std::stof(value);
  else if (option == "--lit") material.lighting = parseSwitch(value) ? 0 : 1;
  else if (option == "--blending") material.blending = parseSwitch(value);
  else if (option == "--ambient") material.ambient = parseColor(value);
  else if (option == "--diffuse") material.diffuse = parseColor(value);
  else if (option == "--specular") material.specular = parseColor(value);
  else if (option == "--shininess") material.shininess = std::stof(value);
  else throw std::invalid_argument("unknown option " + option);
  // clang-format on
}

File makeShape(const std::string& shape, const Material& material) {
  if (shape == "triangle") return triangle(material);
  if (shape == "square") return grid(1, material);
  if (shape == "cube") return cube(material);
  throw std::invalid_argument("unknown shape " + shape);
}

}  // namespace

int main(int argc, char** argv) try {
  // Program name, shape and OUTPUT make 3, and each option adds a pair, so a complete command line
  // has an odd count; an even one means an option without its value.
  if (argc < 3 || argc % 2 == 0) throw std::invalid_argument("an argument is missing");
  Material material;
  // Applied from left to right, so a repeated option overrides the earlier one.
  for (int i = 3; i < argc; i += 2) setOption(material, argv[i], argv[i + 1]);
  const Bytes bytes = makeShape(argv[1], material).bytes();

  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
  // Flushing brings out write errors that the buffer would otherwise hold back until the
  // destructor, which reports nothing. A failed open shows up here too, as the stream stays
  // failed.
  if (!out.flush()) throw std::invalid_argument(std::string("cannot write ") + argv[2]);
  return 0;
} catch (const std::exception& failure) {
  std::cerr << "make-model: " << failure.what() << '\n' << kUsage;
  return 2;
}
