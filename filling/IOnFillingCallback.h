#pragma once

struct FillBlockBox;

// What the filling reports to the game scene, which implements it. Slot order is fixed:
// onFilledBlockCreated, onFilledBlockRemoved, onRemoveAllFragments. All calls run synchronously
// on the main thread.
class IOnFillingCallback {
public:
    // A filling was created, also when it replaces a smaller one.
    virtual void onFilledBlockCreated(FillBlockBox const& fill) = 0;
    // The walking line removed a filling. Set removedAll to true when handling it reset every
    // filling (the board was cleared and the filling restarted), false otherwise.
    // The fill's pointsLabel and multiplierLabel come out of the filling's label layer with one
    // reference each for the callee: with removedAll false the callee takes them over (hands
    // them to the autorelease pool); with removedAll true the callee leaves them alone and the
    // filling lets go of them.
    virtual void onFilledBlockRemoved(FillBlockBox& fill, bool& removedAll) = 0;
    // An over-aged fragment was found outside every filling.
    virtual void onRemoveAllFragments() = 0;
};
