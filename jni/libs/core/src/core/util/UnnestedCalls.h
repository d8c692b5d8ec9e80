#pragma once

#include <functional>
#include <vector>

namespace core::util {

/// The calls that wait while another of their kind runs on a thread.
using WaitingCalls = std::vector<std::function<void()>>;

/// Runs a call that would otherwise nest once per level of a tree or of renderables that show
/// others, such as a destructor that frees the next level, with a native stack of fixed depth.
///
/// `running` is the thread's own pointer for one kind of call, null while none runs; a caller
/// keeps it in a `thread_local` or in the object that the calls share. A call made while another
/// of its kind runs waits until that one returns. Then the calls that it made run in the order in
/// which it made them, each followed by those that it made in turn: in the order of nested calls.
/// What a call holds dies before the next one runs. When a call throws, the waiting ones are
/// dropped without running, as unwinding would skip them, and the exception goes to the first
/// caller.
void runUnnested(WaitingCalls*& running, std::function<void()> call);

}  // namespace core::util
