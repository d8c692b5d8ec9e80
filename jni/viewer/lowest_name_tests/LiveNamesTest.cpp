#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <vector>

#include "host/GLSurface.h"
#include "host/LiveNames.h"

namespace {

struct Kind {
  const host::NameKind& names;
  /// Makes the object at the number.
  void (*bind)(GLuint);
};

void PrintTo(const Kind& kind, std::ostream* out) {
  *out << kind.names.name;
}

const Kind kKinds[] = {
    {host::kTextures, [](GLuint name) { glBindTexture(GL_TEXTURE_2D, name); }},
    {host::kBuffers, [](GLuint name) { glBindBuffer(GL_ARRAY_BUFFER, name); }},
    {host::kFramebuffers, [](GLuint name) { glBindFramebuffer(GL_FRAMEBUFFER, name); }},
    {host::kRenderbuffers, [](GLuint name) { glBindRenderbuffer(GL_RENDERBUFFER, name); }},
};

std::vector<GLuint> make(const Kind& kind, int count) {
  std::vector<GLuint> names(count);
  kind.names.generate(count, names.data());
  for (const GLuint name : names) kind.bind(name);
  kind.bind(0);
  return names;
}

class LiveNamesTest : public testing::TestWithParam<Kind> {};

// Once another group has held many objects, this group's next ones get numbers far above the
// lowest free one, which the driver hands out again after that group let go of its own.
TEST_P(LiveNamesTest, CountsAGroupsObjectsWhateverTheirNumbers) {
  constexpr int kManyElsewhere = 1500;
  constexpr int kOwn = 3;
  const Kind& kind = GetParam();
  const host::GLSurface elsewhere(1, 1);
  const host::GLSurface own(1, 1);
  elsewhere.makeCurrent();
  std::vector<GLuint> theirs = make(kind, kManyElsewhere);
  own.makeCurrent();
  const std::size_t before = host::liveNames(kind.names).size();
  const std::vector<GLuint> mine = make(kind, kOwn);
  ASSERT_GT(mine.front(), GLuint{kManyElsewhere});
  elsewhere.makeCurrent();
  kind.names.remove(kManyElsewhere, theirs.data());
  own.makeCurrent();
  EXPECT_EQ(host::liveNames(kind.names).size(), before + kOwn) << kind.names.name;
  kind.names.remove(kOwn, mine.data());
  host::GLSurface::releaseCurrent();
}

INSTANTIATE_TEST_SUITE_P(Kinds, LiveNamesTest, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<Kind>& info) {
                           return std::string(info.param.names.name);
                         });

}  // namespace
