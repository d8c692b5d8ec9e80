/*
 * Runs the make-fingerprint program through a shell, as a user would, and checks its exit status,
 * its messages and the file that it writes. The fixture keeps the log, the output and the
 * generated pictures in a temporary folder. One test compares the output byte for byte with the
 * target file from the testkit, and the other goes through inputs that must be refused.
 */
#include <gmock/gmock.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "testkit/Files.h"
#include "testkit/Images.h"
#include "testkit/PlanarScene.h"

namespace {

using namespace testing;

class MakeFingerprint : public Test {
 protected:
  /// The exit status, and what it printed. `shellSetup` runs before it in the same shell.
  std::pair<int, std::string> run(const std::string& arguments,
                                  const std::string& shellSetup = "") {
    const std::string log = folder.path("log");
    // Only the program's path is quoted here, so an argument with spaces must bring its own
    // quotes, as `jpeg` does. The setup must end in a separator, and its own output does not go to
    // the log.
    const std::string command =
        shellSetup + "'" MAKE_FINGERPRINT "' " + arguments + " >" + log + " 2>&1";
    const int status = std::system(command.c_str());
    const auto printed = testkit::readBytes(log);
    return {WEXITSTATUS(status), {printed.begin(), printed.end()}};
  }

  std::string writePng(const std::string& name, const zembrit::img::GreyImage& picture) {
    // The zeroed format field means PNG_FORMAT_GRAY, one byte per pixel, which is what a grey
    // image holds.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(picture.width);
    png.height = static_cast<png_uint_32>(picture.height);
    EXPECT_TRUE(png_image_write_to_file(&png, folder.path(name).c_str(), 0, picture.data,
                                        picture.stride, nullptr));
    return folder.path(name);
  }

  // Must stay above `out`, whose initialiser already uses it.
  testkit::TempFolder folder;
  const std::string out = folder.path("out");
  const std::string jpeg = "'" + testkit::projectFile("assets/photos/astronaut.jpg") + "'";
};

TEST_F(MakeFingerprint, WritesTheFileThatTheDetectionTestsFind) {
  // A width of 0.25 here is the 250 mm of the command below.
  const testkit::Print print = testkit::printOf("astronaut.jpg", 0.25F);
  for (const std::string& picture : {jpeg, writePng("photo.png", print.picture)}) {
    EXPECT_THAT(run(picture + " 250 " + out), Pair(0, MatchesRegex("[12][0-9]{3} features\n")));
    EXPECT_TRUE(testkit::readBytes(out) == print.targetFile());
    // Keeps the second round from passing on the file of the first.
    std::filesystem::remove(out);
  }
}

TEST_F(MakeFingerprint, SaysWhatIsWrongAndLeavesNoFile) {
  const std::string blank =
      writePng("blank.png", testkit::filledImage<unsigned char>(400, 300, 255));
  // A single row of pixels is the extreme of proportions, and has to end in a message like the
  // others.
  const std::string line = writePng("line.png", testkit::filledImage<unsigned char>(4000, 1, 255));
  const std::pair<std::string, const char*> cases[] = {
      {jpeg + " " + out, "usage:"},
      {"missing.jpg 100 " + out, "cannot read missing.jpg"},
      {folder.write("text.png", "no picture") + " 100 " + out, "cannot read"},
      {blank + " 100 " + out, "too few features"},
      {line + " 100 " + out, "too few features"},
      {jpeg + " 0 " + out, "width"},
      {jpeg + " -5 " + out, "width"},
      {jpeg + " 12cm " + out, "width"},
      {jpeg + " nan " + out, "width"},
      {jpeg + " 100 " + out + "/below", "cannot create"},
  };
  for (const auto& [arguments, message] : cases) {
    EXPECT_THAT(run(arguments), Pair(Ne(0), HasSubstr(message))) << arguments;
  }
  // The limit on file size makes a write fail part of the way. Exceeding it would normally kill
  // the program with SIGXFSZ, but an ignored signal stays ignored in the programs that the shell
  // starts, so the write returns an error instead.
  EXPECT_THAT(run(jpeg + " 100 " + out, "trap '' XFSZ; ulimit -f 8; "),
              Pair(1, HasSubstr("cannot write")));
  // Covers the cases above as well, since they share this path.
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
