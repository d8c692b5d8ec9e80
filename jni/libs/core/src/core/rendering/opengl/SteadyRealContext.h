#pragma once

#include <cstdint>
#include <optional>

#include "core/rendering/opengl/ContextMark.h"

namespace core::rendering::opengl {

/// A stretch of one engine call in which the real context that is current on the calling thread
/// stays the same: the engine itself makes no context current, and whatever calls out to code that
/// might (Java) suspends the stretch over the call and ends what it knows (`CallOut`). A mark asked
/// in it is asked of GL once, and its answer kept until the stretch ends, as is the real context's
/// EGL handle, so that a run of deletions costs GL the deletions alone. Outside one every question
/// goes to GL: between two engine calls the app may lose the context and make a new one with the
/// same handle and the same numbers.
///
/// Stretches nest; the outermost keeps the answers. They are the calling thread's alone.
class SteadyRealContext {
 public:
  SteadyRealContext();
  ~SteadyRealContext();
  SteadyRealContext(const SteadyRealContext&) = delete;
  SteadyRealContext& operator=(const SteadyRealContext&) = delete;

  /// What the mark of that serial found in the stretch that the calling thread is in; empty
  /// outside one, or where it was not asked yet.
  static std::optional<ContextMark::Found> answerOf(std::uint32_t markSerial);
  /// Keeps an answer where the calling thread is in a stretch.
  static void keep(std::uint32_t markSerial, ContextMark::Found found);
  /// The EGL handle of the real context, as kept in the stretch that the calling thread is in;
  /// empty outside one, or where it was not asked yet. EGL may have to ask the system for it.
  static std::optional<const void*> handle();
  /// Keeps the handle where the calling thread is in a stretch.
  static void keepHandle(const void* handle);
  /// For code that calls out of the engine, where the current real context may change: every
  /// answer is asked of GL anew.
  static void forgetAnswers();

  /// Held over a call out of the engine (Java): the code called may make another context current
  /// and call the engine back, so the stretch is suspended until the call returns, and what it
  /// knew is asked anew after.
  class CallOut {
   public:
    CallOut();
    ~CallOut();
    CallOut(const CallOut&) = delete;
    CallOut& operator=(const CallOut&) = delete;

   private:
    int suspendedDepth_;
  };
};

}  // namespace core::rendering::opengl
