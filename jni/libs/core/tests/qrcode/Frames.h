#pragma once

#include "testkit/Images.h"
#include "testkit/QrCodes.h"

namespace core::qrcode {

using zembrit::img::GreyImage;

inline GreyImage helloFrame() {
  return testkit::centredOnWhite(testkit::loadQrCode("hello", 8));
}

/// The same with most of its data painted over.
inline GreyImage damagedFrame() {
  GreyImage frame = helloFrame();
  testkit::paste(testkit::filledImage<unsigned char>(96, 96, 255), frame, 308, 228);
  return frame;
}

}  // namespace core::qrcode
