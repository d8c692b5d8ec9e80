/*
 * Gives Java a native TrackingController, held as a handle from alloc to delete. Camera settings
 * and frames go in through the handle, targets are added, linked and switched by string id, and
 * results come back by timestamp or id. Each call converts its Java arguments, makes one call on
 * the controller inside guarded and converts the answer, so no state is kept here.
 */
#include "com_quelm_tracking_QuelmTrackingController.h"
#include "core/tracking/TrackingController.h"
#include "ostrium/log/Log.h"
#include "viewer/bridge/Export.h"

using core::tracking::TrackingController;
using zembrit::LogLevel;
using zembrit::LogMessage;

namespace {

// Shared by the exports that use an existing controller, so that the type behind the handle is
// named in one place. A handle of another peer type must not get here, since a jlong carries no
// type.
auto controller(jlong handle) {
  return peer<TrackingController>(handle);
}

}  // namespace

JNIEXPORT jlong JNICALL Java_com_quelm_tracking_QuelmTrackingController_alloc(JNIEnv* env, jclass) {
  return guarded(env, [] { return allocPeer<TrackingController>(); });
}

JNIEXPORT void JNICALL Java_com_quelm_tracking_QuelmTrackingController_delete(JNIEnv* env, jclass,
                                                                              jlong handle) {
  // The handle is of no use after this. Java must make sure that no other call with it is running
  // or still to come.
  guarded(env, [&] { deletePeer<TrackingController>(handle); });
}

JNIEXPORT void JNICALL Java_com_quelm_tracking_QuelmTrackingController_addFrame(
    JNIEnv* env, jclass, jlong handle, jlong timestamp, jbyteArray frame, jint width, jint height) {
  guarded(env, [&] {
    // The controller drops a frame with a side of 0 without a message; other sizes are checked
    // against the array before a buffer is locked.
    if (width != 0 && height != 0) checkedLength(env, frame, checkedPixelCount(width, height));
    // The controller calls the lambda with its own buffer, and the Java array is read straight
    // into it without a copy in between. For 640 x 480 the check above has by then compared the
    // array with 307200 pixels.
    controller(handle)->addFrame(timestamp, width, height,
                                 [&](auto pixels) { readArray(env, frame, pixels); });
  });
}

JNIEXPORT void JNICALL Java_com_quelm_tracking_QuelmTrackingController_setPortraitOrientation(
    JNIEnv* env, jclass, jlong handle, jboolean portrait) {
  guarded(env, [&] { controller(handle)->setPortraitOrientation(!portrait); });
}

JNIEXPORT void JNICALL Java_com_quelm_tracking_QuelmTrackingController_setCameraMatrix(
    JNIEnv* env, jclass, jlong handle, jint width, jint height, jfloat fieldOfView) {
  // The field of view goes on as it came; its unit is not converted here.
  guarded(env, [&] { controller(handle)->setCameraMatrix(width, height, fieldOfView); });
}

JNIEXPORT void JNICALL Java_com_quelm_tracking_QuelmTrackingController_setImageSmoothing(
    JNIEnv* env, jclass, jlong handle, jboolean smoothing) {
  guarded(env, [&] { controller(handle)->setImageSmoothing(smoothing); });
}

JNIEXPORT jlong JNICALL Java_com_quelm_tracking_QuelmTrackingController_computeCameraDelayTimestamp(
    JNIEnv* env, jclass, jlong handle, jlong timestamp) {
  return guarded(env, [&] {
    // The cast makes jlong the lambda's return type, whatever integer type the controller uses for
    // timestamps.
    return static_cast<jlong>(controller(handle)->computeCameraDelayTimestamp(timestamp));
  });
}

JNIEXPORT void JNICALL Java_com_quelm_tracking_QuelmTrackingController_setCameraDelayBoundaries(
    JNIEnv* env, jclass, jlong handle, jint minimumMs, jint maximumMs) {
  // The minimum comes first. The two values are neither compared nor swapped here.
  guarded(env, [&] { controller(handle)->setCameraDelayBoundaries(minimumMs, maximumMs); });
}

JNIEXPORT void JNICALL Java_com_quelm_tracking_QuelmTrackingController_setTrackingEnabled(
    JNIEnv* env, jclass, jlong handle, jboolean enabled) {
  guarded(env, [&] { controller(handle)->setTrackingEnabled(enabled); });
}

JNIEXPORT void JNICALL
Java_com_quelm_tracking_QuelmTrackingController_setGoogleGlassPerformanceProfile(JNIEnv* env,
                                                                                 jclass,
                                                                                 jlong handle) {
  // Takes no flag, and no export here takes the profile back.
  guarded(env, [&] { controller(handle)->setGoogleGlassPerformanceProfile(); });
}

JNIEXPORT void JNICALL Java_com_quelm_tracking_QuelmTrackingController_addTargetFromFile(
    JNIEnv* env, jclass, jlong handle, jstring path, jstring id) {
  guarded(env, [&] {
    // Kept in a variable because both the load and the error message need it.
    const std::string file = toString(env, path);
    // A failed load is only logged, and Java gets no result from this call. To find out whether
    // the target is there, it can ask hasTarget with the same id.
    if (!controller(handle)->addTargetFromFile(file, toString(env, id))) {
      LogMessage(LogLevel::Error) << "Failed to load target from file: " << file;
    }
  });
}

JNIEXPORT void JNICALL Java_com_quelm_tracking_QuelmTrackingController_removeTarget(JNIEnv* env,
                                                                                    jclass,
                                                                                    jlong handle,
                                                                                    jstring id) {
  guarded(env, [&] {
    // As with adding, a refusal by the controller ends in the log and not in a return value.
    if (!controller(handle)->removeTarget(toString(env, id))) {
      LogMessage(LogLevel::Error) << "Failed to remove target ";
    }
  });
}

JNIEXPORT void JNICALL Java_com_quelm_tracking_QuelmTrackingController_removeAllTargets(
    JNIEnv* env, jclass, jlong handle) {
  guarded(env, [&] {
    if (!controller(handle)->removeAllTargets()) {
      LogMessage(LogLevel::Error) << "Failed to remove all target ";
    }
  });
}

JNIEXPORT jboolean JNICALL Java_com_quelm_tracking_QuelmTrackingController_hasTarget(JNIEnv* env,
                                                                                     jclass,
                                                                                     jlong handle,
                                                                                     jstring id) {
  // The controller's answer becomes a jboolean, which is 1 for true and 0 for false.
  return guarded(env, [&] { return controller(handle)->hasTarget(toString(env, id)); });
}

JNIEXPORT void JNICALL Java_com_quelm_tracking_QuelmTrackingController_setTargetActive(
    JNIEnv* env, jclass, jlong handle, jstring id, jboolean active) {
  guarded(env, [&] { controller(handle)->setTargetActive(toString(env, id), active); });
}

JNIEXPORT void JNICALL Java_com_quelm_tracking_QuelmTrackingController_setTargetsActive(
    JNIEnv* env, jclass, jlong handle, jobjectArray ids, jboolean active) {
  guarded(env, [&] {
    // Array elements arrive as plain jobject, so the cast relies on the Java side passing an array
    // of strings.
    const auto convert = [env](jobject id) { return toString(env, static_cast<jstring>(id)); };
    // All ids go over in a single call and share one flag. To switch some on and others off takes
    // two calls.
    controller(handle)->setTargetsActive(toVector(env, ids, convert), active);
  });
}

JNIEXPORT jboolean JNICALL Java_com_quelm_tracking_QuelmTrackingController_isTargetActive(
    JNIEnv* env, jclass, jlong handle, jstring id) {
  return guarded(env, [&] { return controller(handle)->isTargetActive(toString(env, id)); });
}

JNIEXPORT jfloatArray JNICALL Java_com_quelm_tracking_QuelmTrackingController_getTargetSize(
    JNIEnv* env, jclass, jlong handle, jstring id) {
  return guarded(env, [&] {
    // The order is fixed here: index 0 of the Java array is the width and index 1 the height. Both
    // must have the same type for std::array to deduce its element type.
    const auto [width, height] = controller(handle)->getTargetSize(toString(env, id));
    return newFloatArray(env, std::array{width, height});
  });
}

JNIEXPORT void JNICALL Java_com_quelm_tracking_QuelmTrackingController_addTargetLink(
    JNIEnv* env, jclass, jlong handle, jstring from, jstring to, jfloatArray transform) {
  guarded(env, [&] {
    // A link has a direction, so the order of the two ids matters together with the transform.
    // Swapping the ids alone would describe a different link.
    controller(handle)->addTargetLink(toString(env, from), toString(env, to),
                                      toMatrix(env, transform));
  });
}

JNIEXPORT void JNICALL Java_com_quelm_tracking_QuelmTrackingController_removeTargetLinks(
    JNIEnv* env, jclass, jlong handle, jstring id) {
  // Needs just one id, not the pair that addTargetLink took; removeAllTargetLinks is the call
  // without an id.
  guarded(env, [&] { controller(handle)->removeTargetLinks(toString(env, id)); });
}

JNIEXPORT void JNICALL Java_com_quelm_tracking_QuelmTrackingController_removeAllTargetLinks(
    JNIEnv* env, jclass, jlong handle) {
  guarded(env, [&] { controller(handle)->removeAllTargetLinks(); });
}

JNIEXPORT jobjectArray JNICALL Java_com_quelm_tracking_QuelmTrackingController_getDetectedKeys(
    JNIEnv* env, jclass, jlong handle, jlong timestamp) {
  return guarded(env, [&] {
    // The lambda turns the controller's keys into Java strings one at a time. They have the same
    // form as the ids that the other calls take, such as getModelViewMatrix.
    return newObjectArray(env, "java/lang/String", controller(handle)->getDetectedKeys(timestamp),
                          [env](const std::string& id) { return newString(env, id); });
  });
}

JNIEXPORT jfloatArray JNICALL Java_com_quelm_tracking_QuelmTrackingController_getModelViewMatrix(
    JNIEnv* env, jclass, jlong handle, jstring id) {
  return guarded(env, [&] {
    // The controller returns a structure, of which only the modelView member goes to Java.
    return newMatrixArray(env, controller(handle)->getModelViewMatrix(toString(env, id)).modelView);
  });
}

JNIEXPORT void JNICALL Java_com_quelm_tracking_QuelmTrackingController_setQRTrackingActive(
    JNIEnv* env, jclass, jlong handle, jboolean active) {
  // A switch of its own: this export does not touch the one behind setTrackingEnabled, nor does
  // that one touch this.
  guarded(env, [&] { controller(handle)->setQRTrackingActive(active); });
}

JNIEXPORT jboolean JNICALL Java_com_quelm_tracking_QuelmTrackingController_isQRTrackingActive(
    JNIEnv* env, jclass, jlong handle) {
  return guarded(env, [&] { return controller(handle)->isQRTrackingActive(); });
}

JNIEXPORT jboolean JNICALL Java_com_quelm_tracking_QuelmTrackingController_isQRCode(JNIEnv* env,
                                                                                    jclass,
                                                                                    jlong handle,
                                                                                    jstring id) {
  return guarded(env, [&] { return controller(handle)->isQRCode(toString(env, id)); });
}

JNIEXPORT jstring JNICALL Java_com_quelm_tracking_QuelmTrackingController_getQRCodeData(
    JNIEnv* env, jclass, jlong handle, jstring id) {
  return guarded(env, [&] {
    const std::string text = controller(handle)->getQRCodeData(toString(env, id));
    // An empty text reaches Java as null, so callers have to test for null and not for a length of
    // 0. Both branches have the type jstring, which the lambda then returns.
    return text.empty() ? nullptr : newString(env, text);
  });
}
