#pragma once

#include <memory>
#include <optional>

#include "ostrium/img/io/Codec.h"
#include "ostrium/img/io/RowConverter.h"
#include "ostrium/io/FileReader.h"
#include "ostrium/io/MemoryPtrReader.h"

namespace zembrit::img::io {

/// Reads one grey or colour JPEG: `open`, then `decode` or `decodeCrop`. CMYK is refused, and so is
/// a Huffman-coded size that the file's bytes cannot hold. A file that breaks off within its pixels
/// still decodes, with filler for the rest.
class JPEGDecoder : public HeapHandle<JPEGDecoder> {
 public:
  JPEGDecoder();
  ~JPEGDecoder();

  /// `setSource` and `readHeader` in one. The reader must outlive the decoding.
  template <typename Reader>
  std::optional<PictureHeader> open(Reader& reader) {
    PictureHeader header;
    bool failed = false;
    const int fileBytes = reader.bytesLeft();
    setSource(reader, failed);
    readHeader(header.width, header.height, header.channels, failed);
    const bool plausible = couldHold(fileBytes, header) || isArithmeticCoded();
    return failed || !plausible ? std::nullopt : std::optional(header);
  }

  void setSource(zembrit::io::FileReader& reader, bool& failed);
  void setSource(zembrit::io::MemoryPtrReader& reader, bool& failed);

  /// Does nothing once `failed` is set.
  void readHeader(int& width, int& height, int& components, bool& failed);

  /// Without a converter the decoded bytes are stored as they are; only then is kTightRows of use.
  void decode(unsigned char* destination, int stride, bool& failed,
              RowConverter converter = nullptr);

  /// Fails for columns outside the picture. Rows below it are left unwritten.
  void decodeCrop(unsigned char* destination, int stride, int x, int y, int width, int height,
                  bool& failed, RowConverter converter = nullptr);

 private:
  /// Arithmetic coding packs a plain area into next to nothing, so no size is too large for it.
  bool isArithmeticCoded() const;

  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace zembrit::img::io
