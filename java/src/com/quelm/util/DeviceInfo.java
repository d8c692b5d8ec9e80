package com.quelm.util;

import com.quelm.NativeLibrary;

/** How fast this device is. */
public final class DeviceInfo {
  static {
    NativeLibrary.load();
  }

  private DeviceInfo() {}

  /** The BogoMIPS of the fastest processor at full clock, or 0. The first call takes a moment. */
  public static native float getSpeedRatingBogoMIPS();
}
