/*
 * Builds a two-line warning strip and hands it to the director as an overlay that takes itself
 * away again. The scene made for it carries the timer, while the strip and labels hang on the
 * notice inside, so a resize can throw them away and rebuild them without touching the countdown.
 * The first build and each resize both go through layOut(), which reads the window size, the font
 * and the stored trouble anew.
 */
#include "menus/SaveTroubleNotice.h"

#include "app/ResourcePath.h"
#include "engine/actions/CallFuncActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"

using Trouble = eng::KeyValueStore::Trouble;

namespace {
// The longest line, as a share of the window's width.
constexpr float kWidestShare = 0.95f;
} // namespace

std::string SaveTroubleNotice::reason(Trouble trouble)
{
    switch (trouble) {
    case Trouble::Full: return "THE STORAGE IS FULL";
    case Trouble::Refused: return "THE BROWSER REFUSES TO STORE IT";
    case Trouble::PrivateWindow: return "A PRIVATE WINDOW KEEPS NOTHING";
    case Trouble::ReadOnly: return "THE SAVE FILE CANNOT BE WRITTEN";
    // Both leave the switch for the general sentence below it, so these kinds get words too.
    case Trouble::Failed:
    case Trouble::None: break;
    }
    return "THE STORAGE FAILED";
}

void SaveTroubleNotice::show(Trouble trouble, const std::string& /*detail: the log has said it*/)
{
    eng::Scene* scene = eng::Scene::create();
    auto* notice = eng::createWith<SaveTroubleNotice>(&SaveTroubleNotice::initWithTrouble, trouble);
    // Without both objects the overlay is left as it was.
    if (!scene || !notice)
        return;
    scene->addChild(notice);
    scene->runAction(eng::Sequence::create({eng::DelayTime::create(kShownSeconds), eng::CallFunc::create([] {
                                                eng::Director::shared().setOverlay(nullptr);
                                            })}));
    eng::Director::shared().setOverlay(scene);
}

bool SaveTroubleNotice::initWithTrouble(Trouble trouble)
{
    if (!eng::Layer::init())
        return false;
    // Stored before layOut(), which picks the second line from it now and after each resize.
    mTrouble = trouble;
    return layOut();
}

void SaveTroubleNotice::onWindowResized()
{
    removeAllChildren(true);
    layOut();
}

bool SaveTroubleNotice::layOut()
{
    const eng::Size win = eng::Director::shared().winSize();
    const std::string font = ResourcePath::get()->fontSmall;
    eng::LabelBitmap* title = eng::LabelBitmap::create(headline(), font);
    eng::LabelBitmap* why = eng::LabelBitmap::create(reason(mTrouble), font);
    // Checked before the strip is added, so a failed build adds no child.
    if (!title || !why)
        return false;
    // A dark strip at the foot of the screen, where it covers the least of a board.
    const float line = title->contentSize().height;
    const float height = 2.8f * line;
    if (eng::LayerColor* strip = eng::LayerColor::create(eng::RgbaColor{0, 0, 0, 210}, win.width, height)) {
        strip->setPosition(0.0f, 0.0f);
        addChild(strip);
    }
    // An upright phone is narrower than the words.
    for (eng::LabelBitmap* label : {title, why})
        if (label->contentSize().width > kWidestShare * win.width)
            label->setScale(kWidestShare * win.width / label->contentSize().width);
    title->setPosition(win.width / 2.0f, height - 0.9f * line);
    why->setPosition(win.width / 2.0f, 0.9f * line);
    why->setColor({255, 200, 80});
    addChild(title);
    addChild(why);
    return true;
}
