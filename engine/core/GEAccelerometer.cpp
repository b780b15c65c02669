/*
 * Setting a delegate adds it to the shared accelerometer dispatcher's delegates.
 */
#include "GEAccelerometer.h"

#include "AccelerometerDispatcher.h"

namespace engine {

void GEAccelerometer::setDelegate(GEAccelerometerDelegate* delegate) {
    AccelerometerDispatcher::sharedAccelerometerDispather()->addDelegate(delegate);
}

}  // namespace engine
