package com.quelm.util;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import org.junit.jupiter.api.Test;

class DeviceInfoTest {
  @Test
  void theRatingIsAtLeastWhatTheKernelReports() throws IOException {
    float reported = 0;
    for (String line : Files.readAllLines(Path.of("/proc/cpuinfo"))) {
      if (line.matches("(?i)bogomips\\s*:.*")) {
        reported = Math.max(reported, Float.parseFloat(line.split(":")[1]));
      }
    }
    float rating = DeviceInfo.getSpeedRatingBogoMIPS();
    assertTrue(rating >= reported, rating + " against " + reported);
    assertEquals(rating, DeviceInfo.getSpeedRatingBogoMIPS());
  }
}
