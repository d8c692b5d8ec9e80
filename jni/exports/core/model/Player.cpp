/*
 * Connects a Java player object with its native Player in both directions. Java creates the
 * Player, sets and reads looping, and reports what happened during opening and playback; those
 * reports are passed on as PlayerObserver calls. Apart from alloc, the exports are static and find
 * the Player through the handle that alloc returned.
 */
#include "viewer/media/Player.h"

#include "com_quelm_core_model_Player.h"
#include "viewer/bridge/Export.h"

using core::model::Player;
using core::model::PlayerObserver;

// An instance method, unlike the rest, because the Player is constructed with the Java object it
// belongs to.
JNIEXPORT jlong JNICALL Java_com_quelm_core_model_Player_alloc(JNIEnv* env, jobject self) {
  return guarded(env, [&] { return allocPeer<Player>(env, self); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_model_Player_delete(JNIEnv* env, jclass, jlong handle) {
  guarded(env, [&] { deletePeer<Player>(handle); });
}

// Does not free the handle. It reaches the Player through that handle, so it has to come before
// delete, never after it.
JNIEXPORT void JNICALL Java_com_quelm_core_model_Player_destroy(JNIEnv* env, jclass, jlong handle) {
  guarded(env, [&] { peer<Player>(handle)->destroy(); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_model_Player_setLooping(JNIEnv* env, jclass,
                                                                   jlong handle, jboolean looping) {
  guarded(env, [&] { peer<Player>(handle)->setLooping(looping); });
}

JNIEXPORT jboolean JNICALL Java_com_quelm_core_model_Player_isLooping(JNIEnv* env, jclass,
                                                                      jlong handle) {
  return guarded(env, [&] { return peer<Player>(handle)->isLooping(); });
}

// Java names the event by the method it calls, and the pointer to a PlayerObserver member tells
// report which notification to send. A new kind of event therefore needs a member in
// PlayerObserver and an export like this one.
JNIEXPORT void JNICALL Java_com_quelm_core_model_Player_playerOpeningFailed(JNIEnv* env, jclass,
                                                                            jlong handle) {
  guarded(env, [&] { peer<Player>(handle)->report(&PlayerObserver::openingFailed); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_model_Player_playerOpeningSucceeded(JNIEnv* env, jclass,
                                                                               jlong handle) {
  guarded(env, [&] { peer<Player>(handle)->report(&PlayerObserver::openingSucceeded); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_model_Player_playerStalled(JNIEnv* env, jclass,
                                                                      jlong handle) {
  guarded(env, [&] { peer<Player>(handle)->report(&PlayerObserver::playbackStalled); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_model_Player_playerResumed(JNIEnv* env, jclass,
                                                                      jlong handle) {
  guarded(env, [&] { peer<Player>(handle)->report(&PlayerObserver::playbackResumed); });
}

// Reaching the end and failing are separate events, so an observer can tell a finished playback
// from a broken one.
JNIEXPORT void JNICALL Java_com_quelm_core_model_Player_playerEnded(JNIEnv* env, jclass,
                                                                    jlong handle) {
  guarded(env, [&] { peer<Player>(handle)->report(&PlayerObserver::playbackEnded); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_model_Player_playerFailed(JNIEnv* env, jclass,
                                                                     jlong handle) {
  guarded(env, [&] { peer<Player>(handle)->report(&PlayerObserver::playbackFailed); });
}
