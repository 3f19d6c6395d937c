#pragma once

namespace driver {

class DumpRegistry;

// The dump fields every application has:
//   scene      class name of the screen on show (StageInspector::screenName), null without one
//   labels     [{text, x, y}] every visible label on stage, in drawing order, GL space
//   menuItems  [{text, enabled, tag, x, y}] every visible menu item on stage, its centre in GL
//              space (picture items have no text: find them by tag)
//   audio      [{sequence, call, path, loop, volume, id, ok}] the audio journal, oldest first
//   drawCalls  draw calls of the last frame
//   frame      frames run since boot
//   background whether the app is in the background
//   ended      whether the application has quit (the director ended)
//   inTransition  whether a scene change is fading (input is ignored meanwhile)
class EngineDumpFields {
public:
    static void registerAll(DumpRegistry& registry);
};

} // namespace driver
