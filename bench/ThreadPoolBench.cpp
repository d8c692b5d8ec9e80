/*
 * Measures what the thread pool costs when there is no work: the time of a fan-out with an empty
 * body, and the processor time that idle workers use up.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "ostrium/thread/Parallelizer.h"
#include "ostrium/thread/ThreadPool.h"

namespace {

using zembrit::thread::Parallelizer;
using zembrit::thread::ThreadPool;

void fanOutNothing(ThreadPool& pool, bool busyWait) {
  Parallelizer parallelizer(&pool, 2);
  parallelizer.setBusyWait(busyWait);
  parallelizer.run([](unsigned, unsigned, int) {}, 0, 2);
}

void emptyFanOut(benchmark::State& state, bool busyWait) {
  ThreadPool pool(1, "Bench");
  for (auto _ : state) fanOutNothing(pool, busyWait);
}
BENCHMARK_CAPTURE(emptyFanOut, , false)->Name("empty fan-out over 2 threads/engine");
BENCHMARK_CAPTURE(emptyFanOut, , true)->Name("empty fan-out over 2 threads, spinning/engine");

void idlePool(benchmark::State& state) {
  ThreadPool pool(3, "Bench");
  for (auto _ : state) {
    fanOutNothing(pool, true);
    // On POSIX this clock counts the processor time of all threads in the process. The sleeping
    // thread adds next to nothing, so the difference is the workers' share: one that spun
    // throughout would add about 0.1 s.
    const std::clock_t before = std::clock();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    state.SetIterationTime(static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC);
  }
}
BENCHMARK(idlePool)->Name("CPU of 3 idle workers in 100 ms/engine")->UseManualTime()->Iterations(3);

}  // namespace
