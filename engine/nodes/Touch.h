#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

// One finger, from began to ended or cancelled. Locations are in GL space (origin bottom-left);
// the view-space (origin top-left) location the platform reported is kept as well. The director
// owns touches; handlers may retain one to keep it past the event.
class Touch : public Ref {
public:
    Touch(int id, const Point& viewLocation, const Point& glLocation);

    int id() const { return mId; }
    Point location() const { return mLocation; }
    Point previousLocation() const { return mPreviousLocation; }
    Point startLocation() const { return mStartLocation; }
    Point locationInView() const { return mViewLocation; }
    Point previousLocationInView() const { return mPreviousViewLocation; }

    // Moves the finger; the old location becomes the previous one.
    void moveTo(const Point& viewLocation, const Point& glLocation);

private:
    int mId;
    Point mViewLocation;
    Point mPreviousViewLocation;
    Point mLocation;
    Point mPreviousLocation;
    Point mStartLocation;
};

} // namespace eng
