#include <gmock/gmock.h>

#include "ostrium/util/StateController.h"
#include "testkit/Matchers.h"

namespace zembrit::util {
namespace {

using Controller = StateController<char>;
using testkit::FailsWith;

/// State 'b' moves on to 'c' as soon as it is entered.
struct Traced : Controller::StateBase {
  Traced(char name, std::string& trace) : name(name), trace(trace) {}
  void enterState() override {
    trace += {'+', name, ' '};
    if (name == 'b') setState('c');
  }
  void exitState() override { trace += {'-', name, ' '}; }

  char name;
  std::string& trace;
};

TEST(StateController, ReportsAnInnerChangeFirstAndBuildsEachStateOnce) {
  std::string trace, built;
  Controller controller(
      'a',
      [&](char state) {
        built += state;
        return std::make_unique<Traced>(state, trace);
      },
      [&](char from, char to) {
        trace += {from, '>', to, ' '};
      });
  controller.setState('b');
  controller.setState('c');
  controller.setState('a');
  EXPECT_EQ(trace, "+a -a +b -b +c b>c a>c -c +a c>a ");
  EXPECT_EQ(built, "abc");
}

TEST(StateController, FailsWithoutAStateInstance) {
  EXPECT_THAT([] { Controller('a', nullptr, nullptr); },
              FailsWith("StateController::stateInstance: instance factory method is null, unable "
                        "to create state instances"));
  const Controller::Factory barren = [](char) { return nullptr; };
  EXPECT_THAT(
      [&] { Controller('a', barren, nullptr); },
      FailsWith("StateController::stateInstance: state instance not constructed, got nullptr"));
}

}  // namespace
}  // namespace zembrit::util
