#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/model/TextureBase.h"
#include "core/util/ImageData.h"

// A Reader is a zembrit::io::FileReader or MemoryPtrReader. Nothing here logs.

namespace core::model {

/// Tries PNG, JPEG and a GIF of one frame. False when all fail, and for a picture of more than
/// `maxPixels`, which is refused before it is allocated.
template <typename Reader>
bool decodeStillImage(Reader& reader, util::ImageData& image, std::int64_t maxPixels = INT64_MAX);

/// A Texture, a GifTexture for a GIF of several frames, or empty when nothing could be decoded.
template <typename Reader>
std::shared_ptr<TextureBase> loadImageTexture(Reader& reader, bool repeatS, bool repeatT);

std::shared_ptr<TextureBase> loadImageTextureFromPath(const std::string& path, bool repeatS,
                                                      bool repeatT);
std::shared_ptr<TextureBase> loadImageTextureFromMemory(const std::uint8_t* data, int size,
                                                        bool repeatS, bool repeatT);

}  // namespace core::model
