/*
 * Looks up the Java player's methods once, at construction, and replaces a query's missing result
 * with a default.
 */
#include "viewer/media/Player.h"

namespace core::model {

// The lookups go through javaPlayer_, so it must stay declared before the method members.
Player::Player(JNIEnv* env, jobject self)
    : javaPlayer_(env, self),
      open_(javaPlayer_.findMethod(env, "open", "()V")),
      close_(javaPlayer_.findMethod(env, "close", "()V")),
      play_(javaPlayer_.findMethod(env, "play", "()V")),
      pause_(javaPlayer_.findMethod(env, "pause", "()V")),
      stop_(javaPlayer_.findMethod(env, "stop", "()V")),
      currentMediaTime_(javaPlayer_.findMethod(env, "currentMediaTime", "()J")),
      canSetMediaTime_(javaPlayer_.findMethod(env, "canSetMediaTime", "()Z")),
      setMediaTime_(javaPlayer_.findMethod(env, "setMediaTime", "(J)V")) {}

std::int64_t Player::currentMediaTime() const {
  // No result becomes -1, which callers must not take for a position.
  return javaPlayer_.call(&JNIEnv::CallLongMethod, currentMediaTime_).value_or(kNoMediaTime);
}

bool Player::canSetMediaTime() const {
  return javaPlayer_.call(&JNIEnv::CallBooleanMethod, canSetMediaTime_).value_or(JNI_FALSE);
}

void Player::setMediaTime(std::uint64_t time) {
  // A jlong is signed, so values up to 2^63 - 1 arrive unchanged.
  javaPlayer_.callVoid(setMediaTime_, static_cast<jlong>(time));
}

}  // namespace core::model
