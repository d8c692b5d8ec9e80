/*
 * Keeps the detector's parameter sets in two constant tables and hands them out by reference. The
 * second table is computed from the first at compile time, so an edit to a row of the first
 * reaches both. Each getter is tied to a fixed row, so reordering the rows changes what its
 * callers get.
 */
#include "trevik/tracking/Configuration.h"

namespace zembrit::tracking {
namespace {

// A row names only what it sets itself, and the rest follows the defaults in Configuration: row 1
// keeps minCorners at 40, while row 3 sets 20. The fields must be named in the order of their
// declaration.
constexpr Configuration kPresetsA[] = {
    {},
    {.maxCorners = 200,
     .maxFeaturesPerLevel = 200,
     .minDetectionInliers = 20,
     .maxCorrespondences = 400,
     .detectionThreshold = 7.5F,
     .detectionIterations = 60,
     .maxMeanInlierError = 6},
    {.maxCorners = 350,
     .maxFeaturesPerLevel = 250,
     .maxCorrespondences = 500,
     .detectionThreshold = 6.5F,
     .detectionIterations = 100},
    {.cornerThreshold = 20,
     .maxCorners = 200,
     .maxFeaturesPerLevel = 200,
     .maxDescriptorError = 13,
     .minCorners = 20,
     .minCorrespondences = 50,
     .minDetectionInliers = 40,
     .minTrackingInliers = 999,
     .maxCorrespondences = 600,
     .detectionThreshold = 5,
     .trackingThreshold = 5,
     .detectionIterations = 75,
     .trackingIterations = 75,
     .rejectPoseJumps = false},
    {.maxCorners = 200,
     .minDetectionInliers = 20,
     .maxCorrespondences = 300,
     .detectionThreshold = 7.5F,
     .detectionIterations = 50,
     .maxMeanInlierError = 6},
    {.maxCorners = 300,
     .maxFeaturesPerLevel = 200,
     .maxCorrespondences = 300,
     .detectionThreshold = 6.5F,
     .detectionIterations = 60},
};

// Integer division rounds down, so 16 becomes 8 and the 13 of row 3 becomes 6. findCorrespondences
// uses a limit of its own for a target whose detectorFlag is 1, so there the halving has no
// effect.
constexpr Configuration stricter(Configuration preset) {
  preset.maxDescriptorError /= 2;
  return preset;
}

constexpr Configuration kPresetsB[] = {stricter(kPresetsA[0]), stricter(kPresetsA[1]),
                                       stricter(kPresetsA[2]), stricter(kPresetsA[3]),
                                       stricter(kPresetsA[4]), stricter(kPresetsA[5])};

}  // namespace

const Configuration& configurationPresetA0() {
  return kPresetsA[0];
}

const Configuration& configurationPresetA1() {
  return kPresetsA[1];
}

const Configuration& configurationPresetA2() {
  return kPresetsA[2];
}

const Configuration& configurationPresetA3() {
  return kPresetsA[3];
}

const Configuration& configurationPresetA4() {
  return kPresetsA[4];
}

const Configuration& configurationPresetA5() {
  return kPresetsA[5];
}

const Configuration& configurationPresetB0() {
  return kPresetsB[0];
}

const Configuration& configurationPresetB1() {
  return kPresetsB[1];
}

const Configuration& configurationPresetB2() {
  return kPresetsB[2];
}

const Configuration& configurationPresetB3() {
  return kPresetsB[3];
}

const Configuration& configurationPresetB4() {
  return kPresetsB[4];
}

const Configuration& configurationPresetB5() {
  return kPresetsB[5];
}

}  // namespace zembrit::tracking
