package com.quelm.util;

import static org.junit.jupiter.api.Assertions.assertEquals;

import com.quelm.host.SystemLog;
import org.junit.jupiter.api.Test;

class NativeLogLevelTest {
  private static String logOfAFailedCall() {
    AngleUtils.quatToRotMatrix(null, null);
    return SystemLog.take();
  }

  @Test
  void theLevelDecidesWhatIsWrittenBesideTheThrownFailure() {
    String thrown = "E/OSTRIUM_THROW: util::jni: the array is null\n";
    String caught =
        "E/Ostrium: Java_com_quelm_util_AngleUtils_quatToRotMatrix: util::jni: the array is null\n";
    assertEquals(thrown, logOfAFailedCall());
    NativeLogLevel.set(NativeLogLevel.ERROR);
    assertEquals(thrown + caught, logOfAFailedCall());
    NativeLogLevel.set(NativeLogLevel.CRITICAL);
    assertEquals(thrown, logOfAFailedCall());
  }
}
