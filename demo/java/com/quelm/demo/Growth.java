package com.quelm.demo;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * Judges footprints taken at the same point of each round of phone cycles, where the engine holds
 * the same objects. The first rounds are a warm-up: caches fill, the JIT compiles, the allocator
 * settles. After it, GL names, threads and files must stay where they are; memory may wander within
 * its tolerance, which is far below what one leaked session costs.
 */
final class Growth {
  static final int WARM_UP_ROUNDS = 2;
  /**
   * The allocator keeps freed blocks in its arenas and reuses them unevenly: over 17 rounds with
   * nothing leaking, the native heap at the first pause wandered within 2.5 MB (63.3 to 65.8 MB).
   * A session whose renderer stays alive, as when the peers of its getters are left open, keeps 0.8
   * MB, 3.3 MB a round, so that three rounds after the warm-up exceed this.
   */
  static final long NATIVE_TOLERANCE = 4_000_000;
  /**
   * The Java heap after a collection stayed at 117.4 MB once warm, over 17 rounds with nothing
   * leaking; a session's Java peers that stay reachable would add far less than their native side.
   */
  static final long JAVA_TOLERANCE = 4_000_000;
  /** Those that the JVM starts and ends as it likes are not counted. */
  static final int THREAD_TOLERANCE = 0;

  private final List<Footprint> rounds = new ArrayList<>();

  /**
   * Null when the view's context holds no more GL names at the second pause of a round than at the
   * first, nor the native heap more memory than it wanders by: the context lived on through the
   * cycles in between, and at both the engine had let go of all. A context that never ended a
   * frame kept the storage of the textures deleted meanwhile, 50 MB here, until it was lost.
   */
  static String keptContextFault(Footprint first, Footprint second) {
    for (int kind = 0; kind < first.glNames().length; kind++) {
      if (second.glNames()[kind] > first.glNames()[kind]) {
        return String.format("the view's context kept %d GL %s more over the round's cycles",
            second.glNames()[kind] - first.glNames()[kind], Footprint.GL_KINDS[kind]);
      }
    }
    long nativeGrowth = second.nativeBytes() - first.nativeBytes();
    return nativeGrowth <= NATIVE_TOLERANCE
        ? null
        : String.format(
            "the native heap grew by %.1f MB over the round's cycles", nativeGrowth / 1e6);
  }

  void add(Footprint footprint) {
    rounds.add(footprint);
  }

  int size() {
    return rounds.size();
  }

  /** What grew beyond its tolerance since the warm-up; empty while too few rounds have run. */
  List<String> faults() {
    List<String> faults = new ArrayList<>();
    if (rounds.size() <= WARM_UP_ROUNDS + 1) {
      return faults;
    }
    Footprint base = rounds.get(WARM_UP_ROUNDS);
    for (int round = WARM_UP_ROUNDS + 1; round < rounds.size(); round++) {
      Footprint now = rounds.get(round);
      for (int kind = 0; kind < base.glNames().length; kind++) {
        if (now.glNames()[kind] > base.glNames()[kind]) {
          faults.add(String.format("round %d: %d live GL %s, against %d after the warm-up", round,
              now.glNames()[kind], Footprint.GL_KINDS[kind], base.glNames()[kind]));
        }
      }
      if (now.files() > base.files()) {
        faults.add(
            String.format("round %d: %d open files, against %d", round, now.files(), base.files()));
      }
      if (now.threads() > base.threads() + THREAD_TOLERANCE) {
        faults.add(String.format(
            "round %d: %d threads, against %d", round, now.threads(), base.threads()));
      }
    }
    Footprint last = rounds.get(rounds.size() - 1);
    long nativeGrowth = last.nativeBytes() - lowestNative();
    if (nativeGrowth > NATIVE_TOLERANCE) {
      faults.add(
          String.format("the native heap grew by %.1f MB since the warm-up", nativeGrowth / 1e6));
    }
    long javaGrowth = last.javaBytes() - lowestJava();
    if (javaGrowth > JAVA_TOLERANCE) {
      faults.add(
          String.format("the Java heap grew by %.1f MB since the warm-up", javaGrowth / 1e6));
    }
    return faults;
  }

  private long lowestNative() {
    return afterWarmUp().mapToLong(Footprint::nativeBytes).min().orElse(0);
  }

  private long lowestJava() {
    return afterWarmUp().mapToLong(Footprint::javaBytes).min().orElse(0);
  }

  private java.util.stream.Stream<Footprint> afterWarmUp() {
    return rounds.subList(WARM_UP_ROUNDS, rounds.size()).stream();
  }

  @Override
  public String toString() {
    return Arrays.toString(rounds.toArray());
  }
}
