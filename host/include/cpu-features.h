#pragma once

/// The number of processors of this machine, at least 1.
extern "C" int android_getCpuCount();
