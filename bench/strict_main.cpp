// The main of every bench_* program: Google Benchmark's own, except that the
// program ends non-zero, saying why, when a benchmark reported an error or
// threw, when none ran, or when something ended the program before they were done.
// Google Benchmark alone ends with 0 in all three cases.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool g_finished = false;

void EndedEarly() {
  if (g_finished) return;
  std::fputs("FAIL: the program ended before its benchmarks were done: no figures\n", stderr);
  std::fflush(stdout);
  _exit(1);
}

// The console's report, noting every run that ended in an error.
class StrictReporter : public benchmark::ConsoleReporter {
 public:
  using ConsoleReporter::ConsoleReporter;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.error_occurred) failures.push_back(r.benchmark_name() + ": " + r.error_message);
    ConsoleReporter::ReportRuns(runs);
  }
  std::vector<std::string> failures;
};

}  // namespace

int main(int argc, char** argv) {
  std::atexit(EndedEarly);
  benchmark::Initialize(&argc, argv);
  int code = 0;
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    code = 1;
  } else {
    StrictReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                                  : benchmark::ConsoleReporter::OO_Tabular);
    size_t ran = 0;
    try {
      ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    } catch (...) {
      // The headless backend throws where the game would have ended.
      std::fflush(stdout);
      std::fprintf(stderr, "FAIL: %s: a benchmark ended in an exception: no figures\n", argv[0]);
      g_finished = true;
      return 1;
    }
    std::fflush(stdout);
    for (const std::string& f : reporter.failures) std::fprintf(stderr, "FAIL: %s\n", f.c_str());
    if (ran == 0) std::fprintf(stderr, "FAIL: %s: no benchmark ran\n", argv[0]);
    if (ran == 0 || !reporter.failures.empty()) code = 1;
  }
  benchmark::Shutdown();
  g_finished = true;
  return code;
}
