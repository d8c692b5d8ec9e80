/*
 * Turns a text into the id that idOfText derives from it, with string conversion on both sides.
 */
#include "com_quelm_player_vision_qrcode_QRCodeController.h"
#include "core/qrcode/QRCodeId.h"
#include "viewer/bridge/Export.h"

JNIEXPORT jstring JNICALL Java_com_quelm_player_vision_qrcode_QRCodeController_generateQRCodeId(
    JNIEnv* env, jclass, jstring text) {
  return guarded(env, [&] { return newString(env, core::qrcode::idOfText(toString(env, text))); });
}
