#include "ostrium/log/Log.h"

#include "ostrium/log/LogOutput.h"

namespace zembrit {

void LogMessage::dispatch() const noexcept {
  try {
    if (stream_ && admitted() && isLogWanted(level_, tag_)) {
      writeLog(level_, tag_, stream_->str().c_str());
    }
  } catch (...) {
    // This runs in a destructor: a throwing sink costs a line, not the process.
  }
}

}  // namespace zembrit
