package com.quelm.player.vision.qrcode;

import com.quelm.NativeLibrary;

/** Names QR codes as the tracking controller does. */
public final class QRCodeController {
  static {
    NativeLibrary.load();
  }

  private QRCodeController() {}

  /** "qrcode:" and the SHA-1 of the text's UTF-8, in lower-case hexadecimal. */
  public static native String generateQRCodeId(String text);
}
