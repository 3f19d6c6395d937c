#pragma once

#include "engine/base/RefPtr.h"
#include "engine/gfx/BlendFunc.h"
#include "engine/nodes/Node.h"
#include "engine/particles/ParticleEmitter.h"

#include <cstdint>
#include <vector>

namespace eng {

class Texture2D;
struct Quad;

// A gravity particle emitter as a node: the emitter's origin is the node's origin, the
// simulation runs in the node's per-frame update (so it stands still while the node is paused
// or off stage), and all particles are drawn as one batch of quads with the texture.
// With auto-remove on, the node leaves its parent once the emission has ended and the last
// particle has died.
class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const ParticleConfig& config);

    // A system with the default settings.
    bool init() override;
    bool init(const ParticleConfig& config);
    // Two-step construction with a pool size; the presets override it to bring their settings.
    virtual bool initWithTotalParticles(unsigned totalParticles);

    // --- running ---
    // Starts over: emitting again from time zero, every living particle gone.
    void resetSystem();
    // Ends the emission; living particles play out.
    void stopSystem();
    bool isActive() const { return mEmitter.isActive(); }
    std::size_t particleCount() const { return mEmitter.particleCount(); }
    bool isFull() const { return mEmitter.isFull(); }
    unsigned totalParticles() const { return mEmitter.config().totalParticles; }
    void setTotalParticles(unsigned total) { mEmitter.setTotalParticles(total); }
    bool isAutoRemoveOnFinish() const { return mAutoRemoveOnFinish; }
    void setAutoRemoveOnFinish(bool autoRemove) { mAutoRemoveOnFinish = autoRemove; }
    // Replays exactly for a given seed and the same frame times.
    void setRandomSeed(std::uint64_t seed) { mEmitter.reseed(seed); }

    // --- drawing ---
    Texture2D* texture() const { return mTexture.get(); }
    // Retained. Null draws plain coloured squares.
    void setTexture(Texture2D* texture);
    const BlendFunc& blendFunc() const { return mBlendFunc; }
    void setBlendFunc(const BlendFunc& blend) { mBlendFunc = blend; }
    bool isBlendAdditive() const { return mEmitter.config().blendAdditive; }
    void setBlendAdditive(bool additive);

    // --- settings (see ParticleConfig for units); they apply to particles born afterwards ---
    const ParticleConfig& config() const { return mEmitter.config(); }
    float duration() const { return cfg().durationSec; }
    void setDuration(float seconds) { cfg().durationSec = seconds; }
    float emissionRate() const { return cfg().emissionRate; }
    void setEmissionRate(float perSecond) { cfg().emissionRate = perSecond; }
    ParticlePositionType positionType() const { return cfg().positionType; }
    void setPositionType(ParticlePositionType type) { cfg().positionType = type; }
    Point posVar() const { return cfg().positionVar; }
    void setPosVar(const Point& variance) { cfg().positionVar = variance; }
    Point gravity() const { return cfg().gravity; }
    void setGravity(const Point& gravity) { cfg().gravity = gravity; }
    float angle() const { return cfg().angle; }
    void setAngle(float degrees) { cfg().angle = degrees; }
    float angleVar() const { return cfg().angleVar; }
    void setAngleVar(float degrees) { cfg().angleVar = degrees; }
    float speed() const { return cfg().speed; }
    void setSpeed(float speed) { cfg().speed = speed; }
    float speedVar() const { return cfg().speedVar; }
    void setSpeedVar(float variance) { cfg().speedVar = variance; }
    float radialAccel() const { return cfg().radialAccel; }
    void setRadialAccel(float accel) { cfg().radialAccel = accel; }
    float radialAccelVar() const { return cfg().radialAccelVar; }
    void setRadialAccelVar(float variance) { cfg().radialAccelVar = variance; }
    float tangentialAccel() const { return cfg().tangentialAccel; }
    void setTangentialAccel(float accel) { cfg().tangentialAccel = accel; }
    float tangentialAccelVar() const { return cfg().tangentialAccelVar; }
    void setTangentialAccelVar(float variance) { cfg().tangentialAccelVar = variance; }
    float life() const { return cfg().lifeSec; }
    void setLife(float seconds) { cfg().lifeSec = seconds; }
    float lifeVar() const { return cfg().lifeVarSec; }
    void setLifeVar(float seconds) { cfg().lifeVarSec = seconds; }
    float startSize() const { return cfg().startSize; }
    void setStartSize(float size) { cfg().startSize = size; }
    float startSizeVar() const { return cfg().startSizeVar; }
    void setStartSizeVar(float variance) { cfg().startSizeVar = variance; }
    float endSize() const { return cfg().endSize; }
    // ParticleConfig::kEndSizeEqualToStartSize keeps the start size.
    void setEndSize(float size) { cfg().endSize = size; }
    float endSizeVar() const { return cfg().endSizeVar; }
    void setEndSizeVar(float variance) { cfg().endSizeVar = variance; }
    float startSpin() const { return cfg().startSpin; }
    void setStartSpin(float degrees) { cfg().startSpin = degrees; }
    float startSpinVar() const { return cfg().startSpinVar; }
    void setStartSpinVar(float degrees) { cfg().startSpinVar = degrees; }
    float endSpin() const { return cfg().endSpin; }
    void setEndSpin(float degrees) { cfg().endSpin = degrees; }
    float endSpinVar() const { return cfg().endSpinVar; }
    void setEndSpinVar(float degrees) { cfg().endSpinVar = degrees; }
    ColorF startColor() const { return cfg().startColor; }
    void setStartColor(const ColorF& color) { cfg().startColor = color; }
    ColorF startColorVar() const { return cfg().startColorVar; }
    void setStartColorVar(const ColorF& variance) { cfg().startColorVar = variance; }
    ColorF endColor() const { return cfg().endColor; }
    void setEndColor(const ColorF& color) { cfg().endColor = color; }
    ColorF endColorVar() const { return cfg().endColorVar; }
    void setEndColorVar(const ColorF& variance) { cfg().endColorVar = variance; }

    // The simulation, for inspection.
    const ParticleEmitter& emitter() const { return mEmitter; }
    // Where the particles are drawn, relative to the node's origin (node space).
    Point particleOffset(std::size_t index) const;

    void update(float dtSeconds) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    ParticleSystem();

protected:
    ~ParticleSystem() override;

    // The presets start at the middle of the window.
    bool initAtWindowCentre(const ParticleConfig& config);

private:
    ParticleConfig& cfg() { return mEmitter.config(); }
    const ParticleConfig& cfg() const { return mEmitter.config(); }
    // The emitter's origin in the space living particles are pinned to, by position type.
    Point referencePoint() const;
    // From that space to this node's.
    AffineTransform pinnedToNode() const;
    void fillQuads();

    ParticleEmitter mEmitter;
    RefPtr<Texture2D> mTexture;
    BlendFunc mBlendFunc = BlendFunc::premultiplied();
    bool mAutoRemoveOnFinish = false;
    std::vector<Quad> mQuads;
};

} // namespace eng
