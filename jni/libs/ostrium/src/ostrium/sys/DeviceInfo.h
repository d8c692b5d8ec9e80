#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace zembrit::sys::android {

/// How fast the device is, by the kernel's own figures. They are read once.
class DeviceInfo {
 public:
  struct Sources {
    std::string cpuInfo = "/proc/cpuinfo";
    std::string maxFrequency = "/sys/devices/system/cpu/cpu0/cpufreq/scaling_max_freq";
    std::string currentFrequency = "/sys/devices/system/cpu/cpu0/cpufreq/scaling_cur_freq";
  };

  explicit DeviceInfo(Sources sources) : sources_(std::move(sources)) {}

  /// The one that reads this device's files.
  static DeviceInfo& instance();

  /// The BogoMIPS of the fastest processor at full clock, or 0 when the kernel reports none. The
  /// first call keeps four threads busy for some milliseconds.
  float speedRatingBogoMips();

 private:
  void collect();

  const Sources sources_;
  std::once_flag initialized_;
  std::vector<float> bogoMips_;
};

}  // namespace zembrit::sys::android
