/*
 * Hands each accelerometer delegate to the shared AccelerometerDispatcher through its addDelegate
 * call.
 */
#include "engine/platform/GEAccelerometer.h"

#include "engine/platform/linux/AccelerometerDispatcher.h"

namespace engine {

void GEAccelerometer::setDelegate(GEAccelerometerDelegate* delegate) {
    AccelerometerDispatcher::sharedAccelerometerDispather()->addDelegate(delegate);
}

}  // namespace engine
