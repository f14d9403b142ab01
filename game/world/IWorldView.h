#pragma once

/// The visible x range of the world at a depth, as the terrain, the decoration and the pickups
/// ask for it. The camera rig (ViewController) is the one in play.
class IWorldView {
public:
    virtual ~IWorldView() = default;
    /// The left edge of the visible area at depth z.
    virtual float Left(float z) = 0;
    virtual float Right(float z) = 0;
};
