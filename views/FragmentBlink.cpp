#include "views/FragmentBlink.h"

#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/nodes/Sprite.h"
#include "model/BlockColors.h"

namespace {

const int kBlinkActionTag = 7701;

} // namespace

void FragmentBlink::start(eng::Sprite& sprite, const eng::RgbColor& baseColor)
{
    // The line crosses an old fragment again every pass: the blink under way is replaced.
    sprite.stopActionByTag(kBlinkActionTag);
    eng::Action* blink = eng::RepeatForever::create(
        eng::Sequence::create({eng::TintTo::create(kTintSeconds, eng::RgbColor::white()),
                               eng::TintTo::create(kTintSeconds, BlockColors::screenColor(baseColor))}));
    blink->setTag(kBlinkActionTag);
    sprite.runAction(blink);
}
