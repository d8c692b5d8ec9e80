#pragma once

#include <Eigen/Core>

#include <atomic>

namespace core::scenegraph {

struct FrameItem;
struct FrameParameters;

/// One factor of a node's local matrix.
class DriverBase {
 public:
  virtual ~DriverBase() = default;

  /// The item has its node and modifiers, but its `world` is still the PARENT's and its `local`
  /// means nothing yet. Runs under the scene graph's mutex, so it must not edit the tree.
  virtual Eigen::Matrix4f transform(const FrameParameters& parameters,
                                    const FrameItem& item) const = 0;

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

 private:
  std::atomic<bool> enabled_{true};
};

}  // namespace core::scenegraph
