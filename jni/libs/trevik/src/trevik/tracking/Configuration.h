#pragma once

namespace zembrit::tracking {

/// The detector's parameters for one detection mode. The defaults are preset A0.
struct Configuration {
  int cornerThreshold = 15;       ///< In grey levels.
  int maxCorners = 450;           ///< On each level.
  int maxFeaturesPerLevel = 350;  ///< The best corners that get a descriptor.
  int maxDescriptorError = 16;    ///< A match stays below it, except for targets from a picture.
  int minCorners = 40;            ///< A frame with fewer is dropped.
  int minCorrespondences = 40;    ///< For detection to be tried.
  int minDetectionInliers = 28;
  int spareCount = 80;  ///< Unused.
  int minTrackingInliers = 24;
  int maxCorrespondences = 700;     ///< The best that detection estimates from.
  float detectionThreshold = 5.5F;  ///< An inlier's distance, in pixels of the target's picture.
  float trackingThreshold = 4;      ///< The same for the inter-frame tracker, in frame pixels.
  int detectionIterations = 200;
  int trackingIterations = 50;
  float spareScale = 10000;        ///< Unused.
  float prosacParameterA = 0.05F;  ///< PROSAC's beta.
  float prosacParameterB = 0.05F;  ///< PROSAC's eta0.
  float maxMeanInlierError = 20;   ///< In squared pixels of the target's picture.
  bool rejectPoseJumps = true;

  bool operator==(const Configuration&) const = default;
};

const Configuration& configurationPresetA0();  ///< Focused, with several threads.
const Configuration& configurationPresetA1();  ///< Scanning.
const Configuration& configurationPresetA2();  ///< Focused, with one thread.
const Configuration& configurationPresetA3();  ///< Strict detection without tracking.
const Configuration& configurationPresetA4();  ///< Scanning at low power.
const Configuration& configurationPresetA5();  ///< Focused at low power.

// The same with half the descriptor error.
const Configuration& configurationPresetB0();
const Configuration& configurationPresetB1();
const Configuration& configurationPresetB2();
const Configuration& configurationPresetB3();
const Configuration& configurationPresetB4();
const Configuration& configurationPresetB5();

}  // namespace zembrit::tracking
