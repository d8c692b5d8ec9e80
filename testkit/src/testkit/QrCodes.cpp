/*
 * Turns rows of text into black and white pixels, and lays pictures into larger frames through
 * views of the frames' pixels.
 */
#include "testkit/QrCodes.h"

#include "ostrium/io/Files.h"
#include "testkit/Files.h"
#include "testkit/Images.h"

namespace testkit {

using zembrit::img::GreyImage;

GreyImage loadQrCode(const std::string& name, int pixelsPerModule) {
  const auto rows = zembrit::io::readLines(projectFile("assets/qr/" + name + ".txt"));
  OSTRIUM_FORCED_ASSERT(!rows.empty());
  // The row count sets both sides, so every row needs at least as many characters as there are
  // rows.
  const int side = static_cast<int>(rows.size()) * pixelsPerModule;
  GreyImage code(side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // At 4 pixels a module, pixel 9 falls in module 2.
      code(x, y) = rows[y / pixelsPerModule][x / pixelsPerModule] == '#' ? 0 : 255;
    }
  }
  return code;
}

void paste(const GreyImage& picture, GreyImage& frame, int x, int y) {
  GreyImage place = frame.view(x, y, picture.width, picture.height);
  copyImage(picture, place);
}

GreyImage centredOnWhite(const GreyImage& picture) {
  GreyImage frame = filledImage<unsigned char>(640, 480, 255);
  // A 200 x 200 picture lands at (220, 140).
  paste(picture, frame, (frame.width - picture.width) / 2, (frame.height - picture.height) / 2);
  return frame;
}

}  // namespace testkit
