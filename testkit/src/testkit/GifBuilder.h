#pragma once

#include <initializer_list>
#include <vector>

namespace testkit {

/// Writes small GIFs byte by byte, also such as no encoder would. The palette is red, green, blue
/// and white.
class GifBuilder {
 public:
  struct Frame {
    int left = 0;
    int top = 0;
    int width = 1;
    std::vector<unsigned char> indexes;  ///< Row after row, each below 128.
    int disposal = 0;
    int delay = 0;  ///< In hundredths of a second.
    int transparent = -1;
    bool localPalette = false;
  };

  GifBuilder(int width, int height, bool globalPalette = true);

  /// With disposal, delay and transparency at their defaults the frame gets no control block.
  GifBuilder& add(const Frame& frame);

  std::vector<unsigned char> bytes() const;

 private:
  void put(std::initializer_list<int> bytes);
  void putWords(std::initializer_list<int> words);
  void putPalette();

  std::vector<unsigned char> bytes_;
};

}  // namespace testkit
