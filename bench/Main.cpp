/*
 * Runs the registered benchmarks and prints one table row for each subject, with the engine's time
 * and its ratio to every peer. RatioTable takes in runs as they finish and prints only at the end,
 * because the contenders of a subject arrive separately. main turns errors into the exit code.
 */
#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// A benchmark is named "subject/engine". One named "subject/<anything else>" is a peer that does
// the same job, and the table shows the engine's time as a ratio to it.

namespace {

constexpr char kEngine[] = "engine";

class RatioTable : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) add(run);
  }

  void Finalize() override {
    std::printf("%-56s %12s   %s\n", "", "engine, ms", "engine / peer (peer's ms)");
    for (const std::string& subject : subjects_) print(subject, rows_[subject]);
  }

  bool failed() const { return failed_; }

 private:
  // Times by contender, and the labels and error messages of all the subject's runs joined
  // together.
  struct Row {
    std::map<std::string, double> milliseconds;
    std::string remarks;
  };

  void add(const Run& run) {
    const std::string& name = run.run_name.function_name;
    // "corners at width/OpenCV" with argument 320 becomes subject "corners at width 320" and
    // contender "OpenCV". A name without a slash is a subject of its own, run by the engine.
    const std::size_t slash = name.rfind('/');
    const std::string contender = slash == std::string::npos ? kEngine : name.substr(slash + 1);
    std::string subject = name.substr(0, slash);
    if (!run.run_name.args.empty()) subject += " " + run.run_name.args;

    // Has to come before rows_[subject], which creates the row. The separate list keeps the order
    // of first appearance, where the map would sort by name.
    if (!rows_.contains(subject)) subjects_.push_back(subject);
    Row& row = rows_[subject];
    row.remarks += run.report_label + run.error_message;
    failed_ |= run.error_occurred;
    // A failed run leaves its message in the row but no time.
    if (run.error_occurred) return;
    // Total seconds over iterations, in milliseconds: 2 s for 1,000 iterations gives 2.
    row.milliseconds[contender] =
        1e3 * run.real_accumulated_time / static_cast<double>(run.iterations);
  }

  static void print(const std::string& subject, Row& row) {
    const double engine = row.milliseconds[kEngine];
    std::printf("%-56s %12.4f", subject.c_str(), engine);
    for (const auto& [peer, time] : row.milliseconds) {
      // Below 1 the engine is faster: 2 ms against a peer's 4 ms prints as 0.50.
      if (peer != kEngine) std::printf("   %.2f x %s (%.4f)", engine / time, peer.c_str(), time);
    }
    std::printf("%s%s\n", row.remarks.empty() ? "" : "   ", row.remarks.c_str());
  }

  std::vector<std::string> subjects_;
  std::map<std::string, Row> rows_;
  bool failed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  // Makes OpenCV work on the calling thread alone, so that the peers are compared with the engine
  // on one thread.
  cv::setNumThreads(0);
  RatioTable table;
  benchmark::RunSpecifiedBenchmarks(&table);
  // 1 stands for a benchmark that reported an error, 2 above for a bad argument.
  return table.failed() ? 1 : 0;
}
