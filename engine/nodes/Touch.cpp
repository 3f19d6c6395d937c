/*
 * Keeps a finger's current and previous locations in step across view and GL space.
 */
#include "engine/nodes/Touch.h"

namespace eng {

Touch::Touch(int id, const Point& viewLocation, const Point& glLocation)
    : mId(id), mViewLocation(viewLocation), mPreviousViewLocation(viewLocation), mLocation(glLocation),
      mPreviousLocation(glLocation), mStartLocation(glLocation)
{}

void Touch::moveTo(const Point& viewLocation, const Point& glLocation)
{
    // Saved before the overwrite below, or previous would equal current.
    mPreviousViewLocation = mViewLocation;
    mPreviousLocation = mLocation;
    mViewLocation = viewLocation;
    mLocation = glLocation;
}

} // namespace eng
