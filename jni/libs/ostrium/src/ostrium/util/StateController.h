#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>

#include "ostrium/log/Failure.h"

namespace zembrit::util {

/// A state machine over an enumeration, with one object for each state, built on first use.
/// Any thread may ask for `state`; the owner serialises all other calls.
template <typename State>
class StateController {
 public:
  class StateBase {
   public:
    virtual ~StateBase() = default;
    virtual void enterState() {}
    virtual void exitState() {}

   protected:
    void setState(State next) { controller_->setState(next); }

   private:
    friend StateController;
    StateController* controller_ = nullptr;
  };

  using Factory = std::function<std::unique_ptr<StateBase>(State)>;
  /// Is given the old and the new state.
  using Observer = std::function<void(State, State)>;

  /// Enters the initial state without telling the observer, which may be empty.
  StateController(State initial, Factory factory, Observer observer)
      : state_(initial), factory_(std::move(factory)), observer_(std::move(observer)) {
    stateInstance(initial)->enterState();
  }

  State state() const { return state_; }

  /// Never null. The instance lives as long as the controller.
  StateBase* stateInstance(State state) {
    std::unique_ptr<StateBase>& instance = instances_[state];
    if (!instance) instance = construct(state);
    return instance.get();
  }

  /// Entering a state may change it again. That inner change is reported first, and the outer
  /// report then names the state that it left behind.
  void setState(State next) {
    const State old = state_;
    if (next == old) return;
    stateInstance(old)->exitState();
    state_ = next;
    stateInstance(next)->enterState();
    if (observer_) observer_(old, state_);
  }

 private:
  std::unique_ptr<StateBase> construct(State state) {
    if (!factory_) {
      throwLoggedRuntimeError(
          "StateController::stateInstance: instance factory method is null, unable to create state "
          "instances");
    }
    std::unique_ptr<StateBase> instance = factory_(state);
    if (!instance) {
      throwLoggedRuntimeError(
          "StateController::stateInstance: state instance not constructed, got nullptr");
    }
    instance->controller_ = this;
    return instance;
  }

  std::atomic<State> state_;
  std::unordered_map<State, std::unique_ptr<StateBase>> instances_;
  Factory factory_;
  Observer observer_;
};

}  // namespace zembrit::util
