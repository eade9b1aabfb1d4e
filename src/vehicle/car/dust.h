#pragma once

#include <string>

#include "platform/core/maths.h"

/// The dust behind the rear wheels, which on tarmac is tyre smoke.
namespace Tervane {

class ParticleSystem;
class RallyCarController;
class SceneObject;

/// An emitter that starts idle.
ParticleSystem& CreateDustEmitter(SceneObject& parent, std::string name, Vec3 localPos, bool isTarmac);

/// Particles per second for each emitter.
float DustRate(const RallyCarController& car);
/// `emitter` may be null.
void SetDustRate(ParticleSystem* emitter, float rate);

}  // namespace Tervane
