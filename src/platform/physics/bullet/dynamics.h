#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/physics/collider.h"
#include "platform/physics/triangle_mesh.h"

/// Bullet, adjusted to the contacts that the game expects. Every collision object's user pointer is its Collider.
namespace Tervane {

inline btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBullet(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform ToBullet(Vec3 position, Quat q) {
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(position));
}

inline const Collider& ColliderOf(const btCollisionObject& object) {
    return *static_cast<const Collider*>(object.getUserPointer());
}

/// Lets Bullet collide with a TriangleMesh through the mesh's own tree. Its object stays at the origin.
class TriangleMeshShape final : public btConcaveShape {
public:
    // Not the "custom concave" type, which Bullet takes for a distance field.
    explicit TriangleMeshShape(const TriangleMesh& mesh) : _mesh(mesh) { m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE; }

    void processAllTriangles(btTriangleCallback* callback, const btVector3& min, const btVector3& max) const override;
    void getAabb(const btTransform&, btVector3& min, btVector3& max) const override;
    void setLocalScaling(const btVector3&) override {}
    const btVector3& getLocalScaling() const override { return _scaling; }
    void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setZero(); }
    const char* getName() const override { return "TriangleMesh"; }

private:
    const TriangleMesh& _mesh;
    btVector3 _scaling{1.0f, 1.0f, 1.0f};
};

/// Undoes an overlap no faster than the bodies' `maxDepenetrationVelocity`.
class GentleSolver final : public btSequentialImpulseConstraintSolver {
    void convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) override;
};

/// What a dynamics world is made of; a base class, so that it outlives the world.
struct DynamicsParts {
    DynamicsParts();

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    GentleSolver solver;
};

/// A world whose contacts follow the colliders' materials and the ground's faces.
class Dynamics final : private DynamicsParts, public btDiscreteDynamicsWorld {
public:
    Dynamics();
};

}  // namespace Tervane
