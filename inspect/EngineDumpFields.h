#pragma once

#include "inspect/DumpField.h"

namespace inspect {

// The dump fields of the engine's stage, the same in every host:
//   scene      class name of the screen on show (StageInspector::screenName), null without one
//   labels     [{text, x, y}] every visible label on stage, in drawing order, GL space
//   menuItems  [{text, enabled, tag, x, y}] every visible menu item on stage, its centre in GL
//              space (picture items have no text: find them by tag)
//   audio      [{sequence, call, path, loop, volume, id, ok}] the audio journal, oldest first
//   ended      whether the application has quit (the director ended)
//   inTransition  whether a scene change is fading (input is ignored meanwhile)
class EngineDumpFields {
public:
    static DumpFields fields();
};

} // namespace inspect
