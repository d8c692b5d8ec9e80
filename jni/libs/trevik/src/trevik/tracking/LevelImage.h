#pragma once

#include <memory>

#include "ostrium/img/Image.h"

namespace zembrit::tracking {

/// Points to an image of a pyramid level: to none, to one of its own, or to a borrowed one.
class LevelImage {
 public:
  /// Releases its own image, if any. The borrowed one must live as long as it is used.
  void borrow(img::GreyImage& image) {
    owned_.reset();
    borrowed_ = &image;
  }

  /// The image, which is a new empty one of its own when there was none.
  img::GreyImage& ensure() {
    if (!get()) owned_ = std::make_unique<img::GreyImage>();
    return *get();
  }

  bool ownsImage() const { return owned_ != nullptr; }
  img::GreyImage* get() const { return owned_ ? owned_.get() : borrowed_; }
  img::GreyImage& operator*() const { return *get(); }
  img::GreyImage* operator->() const { return get(); }

 private:
  std::unique_ptr<img::GreyImage> owned_;
  img::GreyImage* borrowed_ = nullptr;
};

}  // namespace zembrit::tracking
