#pragma once

#include <cstdio>
// jpeglib.h needs FILE and size_t.
#include <jpeglib.h>

#include "ostrium/img/io/FailurePoint.h"

namespace zembrit::img::io {

/// libjpeg's error manager, made to keep silent and to jump back where it would end the process.
class JPEGErrors : public jpeg_error_mgr {
 public:
  JPEGErrors() {
    jpeg_std_error(this);
    output_message = [](j_common_ptr) {};
    error_exit = [](j_common_ptr codec) {
      std::longjmp(static_cast<JPEGErrors*>(codec->err)->failurePoint_, 1);
    };
  }

  /// Runs libjpeg calls on `codec`. An error in them sets `failed` and abandons the picture.
  template <typename Codec, typename Calls>
  void attempt(Codec& codec, bool& failed, const Calls& calls) {
    if (survives(failurePoint_, calls)) return;
    failed = true;
    jpeg_abort(reinterpret_cast<j_common_ptr>(&codec));
  }

 private:
  std::jmp_buf failurePoint_;
};

}  // namespace zembrit::img::io
