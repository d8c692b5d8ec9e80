#pragma once

// What a source of exports includes: all of the bridge, usable without qualification.

#include "viewer/bridge/Arrays.h"
#include "viewer/bridge/Guard.h"
#include "viewer/bridge/Handles.h"
#include "viewer/bridge/ObjectArrays.h"
#include "viewer/bridge/Strings.h"

using namespace util::jni;
