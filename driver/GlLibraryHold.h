#pragma once

namespace driver {

// Keeps SDL's video subsystem and the GL driver it loaded until the process ends, whatever
// surfaces come and go. Unloading Mesa mid-run would leave its own allocations unattributed,
// and the leak checker would charge them to us; loading it again for the next surface is
// wasted time as well. Call after a GL surface is open; each call holds one more reference.
class GlLibraryHold {
public:
    static void untilExit();
};

} // namespace driver
