#pragma once

namespace core::rendering::opengl {

/// Whether the calling thread has a real GL context current, as EGL knows it. GL leaves a call
/// without one undefined, and a phone logs an error for each: code that can run on any thread asks
/// this before it calls GL.
bool hasCurrentRealContext();

/// The EGL handle of the real context that is current, null without one. A dead context's handle
/// may come back for a new one, so it tells contexts apart only while both live.
const void* currentRealContextHandle();

/// Counts the real context that is current as one of the engine's on the calling thread: one that a
/// GLContext has been current in there, or that the app has handed to the engine there. Nothing
/// without one.
void rememberRealContext();
/// Whether the real context that is current is one of the engine's on the calling thread, as far as
/// EGL tells. Any other is another GL user's (another library's thread, an app's own GL worker):
/// no mark is asked there, as that calls GL in it. EGL may hand a dead context's handle to a new
/// one, which is why the thread counts: only a context made current on a thread where the engine
/// drew before can pass for one of its own. Where one does, the mark's questions change no state,
/// and what they cannot show is given up.
bool isRealContextRemembered();
/// Whether a real context is current that is none of the engine's on the calling thread: another GL
/// user's, or a new one that the app has not handed to the engine there yet, as after a loss. No
/// GLContext stands for it, and none calls GL in it (`GLContext::current`).
bool isUnknownRealContextCurrent();

}  // namespace core::rendering::opengl
