#pragma once

namespace zembrit::tracking {

/// How much effort each frame spends on a target.
enum DetectionMode : int {
  kNoMode,      ///< Of an unknown target, or "leave the modes as they are".
  kNotScanned,  ///< None.
  kSliced,      ///< It is looked for in turn with the other sliced targets.
  kFocused,     ///< It is tracked in every frame.
};

}  // namespace zembrit::tracking
