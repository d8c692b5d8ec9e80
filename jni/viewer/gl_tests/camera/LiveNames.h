#pragma once

#include "host/LiveNames.h"

namespace camera {

using host::countLiveNames;
using host::liveFramebuffers;
using host::liveNames;
using host::LiveNames;

}  // namespace camera
