#pragma once

#include "viewer/bridge/JavaObject.h"
#include "viewer/media/PlayerBase.h"

namespace core::model {

/// Forwards each command to the app's player in Java, on the calling thread. A command does nothing
/// after `destroy`, and when its method is missing or throws.
class Player : public PlayerBase {
 public:
  Player(JNIEnv* env, jobject self);

  void destroy() { javaPlayer_.release(); }

  void open() override { javaPlayer_.callVoid(open_); }
  void close() override { javaPlayer_.callVoid(close_); }
  void play() override { javaPlayer_.callVoid(play_); }
  void pause() override { javaPlayer_.callVoid(pause_); }
  void stop() override { javaPlayer_.callVoid(stop_); }
  std::int64_t currentMediaTime() const override;
  bool canSetMediaTime() const override;
  void setMediaTime(std::uint64_t time) override;

 private:
  ::util::jni::JavaObject javaPlayer_;
  const ::util::jni::JavaObject::Method open_, close_, play_, pause_, stop_;
  const ::util::jni::JavaObject::Method currentMediaTime_, canSetMediaTime_, setMediaTime_;
};

}  // namespace core::model
